// The root of the view tree. It owns the native child window inside the host's window, turns
// its messages into calls on the tree, redraws dirty views when the editor idles, and keeps the
// modal view and the focus view. The editor ends a frame with destroy.
#pragma once

#include "toolkit/platform/cursor.h"
#include "toolkit/platform/window.h"
#include "toolkit/view_container.h"
#include "toolkit/zoom.h"

#include <memory>
#include <vector>

namespace toolkit {

namespace platform {
class BlitLibrary;
}

class CControl;
class CDropTarget;
class FrameEditor;

enum CCursorType : std::int32_t {
    kCursorDefault = 0,
    kCursorWait,
    kCursorHSize,
    kCursorVSize,
    kCursorSizeAll,
    kCursorNESWSize,
    kCursorNWSESize,
    kCursorCopy,
    kCursorNotAllowed,
    kCursorHand
};

class CFrame : public CViewContainer, private platform::WindowEvents {
public:
    // With a parent window, the frame's child window is created at once, size shown at zoom.
    CFrame(const CRect& size, void* parentWindow, FrameEditor* editor, Zoom zoom = Zoom());
    ~CFrame() override;

    // The editor's close. A host may close the editor from inside a call the frame's own
    // handlers made (a control telling the host of a gesture, an idle pass asking the host for
    // time): then the frame only lets go of its editor and its views at once and deletes itself
    // when the outermost handler has returned. Otherwise it is deleted now.
    void destroy();

    virtual bool openStandalone();
    virtual bool closeStandalone();
    virtual bool isWindowOpen() const;
    // Redraws dirty views; nothing before the window's first paint.
    virtual void idle();
    // The editor's idle pass, run from inside tracking loops; without an editor, the frame's
    // own redraw of dirty views.
    virtual void runIdle();
    virtual std::uint32_t getTicks() const;
    virtual std::int32_t getKnobMode() const;
    virtual bool setPosition(std::int32_t x, std::int32_t y);
    virtual bool getPosition(std::int32_t& x, std::int32_t& y) const;
    virtual bool setSize(std::int32_t width, std::int32_t height);
    virtual bool getParentRect(CRect& rect) const;
    // Refused while another modal view is set; a refused view stays its caller's to release.
    // Clearing the modal view hands it back to whoever set it (removed without forget); a
    // frame destroyed while it is still set releases it fully, creator's reference included.
    virtual bool setModalView(CView* view);
    virtual CView* getModalView() const;
    // Relayed to the editor. The frame keeps count: closing it ends every edit still open, so
    // a host hears an end for each begin even when it closes the editor mid-gesture.
    virtual void beginEdit(std::int32_t tag);
    virtual void endEdit(std::int32_t tag);
    // The cursor position in frame coordinates.
    virtual CPoint getCurrentLocation() const;
    virtual void setCursor(std::int32_t kind);
    virtual void setFocusView(CView* view);
    virtual CView* getFocusView() const;
    // Registers or revokes the window's drop target; false without a window, or when the
    // platform refuses the registration (drop then stays inactive).
    virtual bool setDropActive(bool active);
    virtual bool isDropActive() const;
    virtual void setOpenFlag(bool open);
    virtual bool isOpen() const;
    // Marks every direct child touching rect dirty.
    virtual void invalidate(const CRect& rect);
    // Returns the previous setting.
    virtual bool setUpdatesDisabled(bool disabled);
    virtual bool areUpdatesDisabled() const;
    virtual void drawView(CView* view);

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& update) override;
    void onMouseDown(CDrawContext* context, const CPoint& where,
                     std::int32_t buttons = kButtonsUnknown) override;
    std::int32_t onKeyDown(const CKeyCode& key) override;
    std::int32_t onKeyUp(const CKeyCode& key) override;
    bool onWheelAxis(CDrawContext* context, const CPoint& where, std::int32_t axis,
                     float distance) override;
    void setViewSize(const CRect& size) override;
    void update(CDrawContext* context) override;
    CView* getCurrentView() const override;
    bool advanceFocus(CView* oldFocus, bool reverse) override;
    FrameEditor* getEditor() const override;
    bool isTypeOf(const char* className) const override;

    // A control's press became a gesture: until gestureEnded, no other press or wheel reaches
    // the views. True when the window carries the gesture on through its pointer events (the
    // control then returns at once); false when the control polls the pointer itself.
    bool gestureBegan(CControl& control);
    void gestureEnded(CControl& control);
    bool isGestureRunning() const { return gesture_ != nullptr; }

    // How the frame's own coordinates map to its window's pixels.
    Zoom getZoom() const { return zoom_; }

    // A context for the frame's window; the caller releases it with forget.
    CDrawContext* createDrawContext();
    platform::Window* getPlatformWindow() const { return window_.get(); }
    // Told by a container of the frame's tree before it releases view: the focus and modal
    // views must not outlive it when they are that view or inside it.
    void viewRemoving(CView* view);
    void* getParentWindow() const { return parentWindow_; }

private:
    // A screen position in frame coordinates.
    CPoint screenToFrame(CPoint screen) const;
    // Carries a gesture on to where, in frame coordinates.
    void pointerMoved(CPoint where, const platform::PointerButtons& held);
    void handlePaint(platform::Device& device, const CRect& update) override;
    void handleButtonDown(CPoint where, const platform::PointerButtons& buttons) override;
    void handlePointer(CPoint where, const platform::PointerButtons& held) override;
    bool handleWheel(CPoint screen, float distance) override;
    void handleDestroyed() override;
    bool textFieldColors(CColor& text, CColor& background) override;
    // Releases the gesture, the modal view (creator's reference included) and every child.
    void releaseViews();
    // Tells the editor of the end of every edit begun and not yet ended.
    void endOpenEdits();

    // Marks one of the frame's handlers as running for as long as it lives. The drop target
    // runs handlers of the frame's too: a view taking a drop may have the host close the editor.
    class HandlerScope {
    public:
        explicit HandlerScope(CFrame& frame);
        // Deletes the frame when it was destroyed meanwhile and no other handler runs.
        ~HandlerScope();
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        CFrame& frame_;
    };
    friend class CDropTarget;

    FrameEditor* editor_;
    void* parentWindow_;
    Zoom zoom_;
    CView* modalView_ = nullptr;
    CView* focusView_ = nullptr;
    CControl* gesture_ = nullptr;
    std::vector<std::int32_t> openEdits_;
    bool firstDrawPending_ = true;
    bool open_ = true;
    bool updatesDisabled_ = false;
    std::unique_ptr<platform::BlitLibrary> blitLibrary_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<CDropTarget> dropTarget_;
    bool cursorSaved_ = false;
    platform::CursorHandle savedCursor_ = nullptr;
    std::int32_t handlersRunning_ = 0;
    bool deletionPending_ = false;
};

} // namespace toolkit
