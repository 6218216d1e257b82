// Test-facing controls of the headless back end: a scripted pointer, a controllable clock, a
// stand-in for the host's parent window, access to what a child window shows, and a scripted
// drag source.
//
// The clock: sleeping moves it on by the time slept, and it wraps around like the system's.
//
// The pointer: each queued state is used up once both its position and its buttons have been
// read; reading either again moves on to the next queued state. With the queue empty the last
// state stays. A tracking loop that polls position and buttons once per pass therefore sees one
// queued state per pass, whichever it reads first.
#pragma once

#include "toolkit/platform/drop_target.h"
#include "toolkit/platform/file_dialog.h"
#include "toolkit/platform/input.h"
#include "toolkit/platform/popup_menu.h"
#include "toolkit/platform/text_field.h"
#include "toolkit/platform/window.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit::headless {

struct PointerState {
    CPoint screen;
    platform::PointerButtons buttons;
};

// Makes state the current one, keeping whatever is queued.
void setPointer(const PointerState& state);
void queuePointer(const PointerState& state);
// Back to the pointer at (0, 0) with nothing held, nothing queued, buttons not swapped, the
// clock at 0, a double-click time of 500 ms, gestures carried by polling and a screen of 96 dpi.
void resetInput();
// The density the virtual screen reports.
void setScreenDpi(std::int32_t dpi);
void setButtonsSwapped(bool swapped);
void setTicks(std::uint32_t ticks);
void advanceTicks(std::uint32_t milliseconds);
void setDoubleClickTime(std::uint32_t milliseconds);
// Whether windows created from now on carry gestures by pointer events (as X11 does) rather
// than by a polling loop (as Win32 does, and the default here).
void setGesturesByEvents(bool byEvents);

// The kind of the cursor shown last (0 for the arrow the pointer starts with), and the window
// it was shown over.
std::int32_t shownCursorKind();
const platform::Window* shownCursorWindow();

// What a frame is given as its parent window: the host's window on a virtual screen. A parent
// handle that is no HostWindow (a real host's window) gets a window of its own at the origin.
class HostWindow {
public:
    explicit HostWindow(const CRect& screenRect);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    static bool exists(platform::NativeWindow handle);
    platform::NativeWindow handle() const { return reinterpret_cast<platform::NativeWindow>(this); }

    CRect screenRect;
};

// The child window a frame creates; frames hand it out through getPlatformWindow.
class ChildWindow : public platform::Window {
public:
    virtual void paint(const CRect& update) = 0;
    // Marks update as needing a paint, delivered by pullEvents or dispatchPendingPaints.
    virtual void invalidate(const CRect& update) = 0;
    // Presses at where (window coordinates) with buttons, as the system would deliver it.
    virtual void press(CPoint where, platform::PointerButtons buttons) = 0;
    // The pointer at where (window coordinates) with held down, delivered as the window's own
    // event to a frame that carries gestures by events.
    virtual void pointer(CPoint where, platform::PointerButtons held) = 0;
    // True when the frame's view used it.
    virtual bool wheel(CPoint where, float notches) = 0;
    virtual void destroyFromOutside() = 0;
    virtual CColor pixel(CPoint where) const = 0;
    virtual bool writePng(const std::string& path) const = 0;
};

ChildWindow* childWindow(platform::Window* window);

// A drag from another application, carrying text or a list of files and offering copy and move
// as a file manager does unless told otherwise. It moves the pointer with the left button held
// and delivers each step to the drop target of the window it is over; each step answers the
// effect the target reported, none where the window has no target (any more).
class DragSource {
public:
    static DragSource withText(std::string text);
    static DragSource withFiles(std::vector<std::string> paths);
    // Data in a form the toolkit does not read.
    static DragSource withOtherData();
    DragSource& offering(std::uint32_t effects);

    // where is in the window's coordinates.
    std::uint32_t enter(ChildWindow& window, CPoint where);
    std::uint32_t over(CPoint where);
    void leave();
    std::uint32_t drop(CPoint where);

    // Whether the drop target's side still holds the data.
    bool dataHeld() const;

    struct Payload {
        platform::DragKind kind;
        std::vector<std::string> items;
    };

private:
    explicit DragSource(Payload payload);
    // The drop target of the window the drag is over, if it has one.
    platform::DropEvents* target() const;
    // The target, with the pointer moved to where.
    platform::DropEvents* pointAt(CPoint where) const;

    std::shared_ptr<const Payload> payload_;
    std::uint32_t offered_ = platform::kDropCopy | platform::kDropMove;
    ChildWindow* window_ = nullptr;
};

// A text field as the user sees it: tests type into it and end the edit as the user would.
class ScriptedTextField : public platform::TextField {
public:
    virtual CRect rect() const = 0;
    virtual const platform::TextFieldLook& look() const = 0;
    // The whole text starts selected, so the first typing replaces it; later typing appends.
    // The field takes no more than kMaxTextLength bytes.
    virtual void type(std::string_view bytes) = 0;
    // These report to the field's owner, which usually destroys the field meanwhile.
    virtual void pressReturn() = 0;
    virtual void pressEscape() = 0;
    virtual void loseKeyboardFocus() = 0;
};

// The field shown now, null while there is none.
ScriptedTextField* shownTextField();

struct ShownMenu {
    std::vector<platform::MenuItem> items;
    CPoint screen;
    bool rightButton = false;
    Zoom zoom;
};

// What the next pop-up menu does: choose the item at path (an index into the items, then into
// that item's sub-menu, and so on), or be dismissed for an empty path or an item that cannot be
// chosen; meanwhile, if set, runs while the menu is shown. Each pop-up uses up the script, and
// an unscripted one is dismissed. A menu that answers later (as X11's do) stays open after
// showing it returns, until answerOpenMenu.
struct MenuScript {
    std::vector<std::size_t> path;
    std::function<void()> meanwhile;
    bool answersLater = false;
};
void scriptNextMenu(MenuScript script);
// Answers the menu left open by its script; false when none is open.
bool answerOpenMenu();
// The last pop-up shown, if any since the last call of forgetShownMenu, which also closes an
// open menu unanswered, as its owner window going away does.
const std::optional<ShownMenu>& lastShownMenu();
void forgetShownMenu();

// What the next file dialog answers: the chosen path, or nothing to cancel it; meanwhile, if set,
// runs while the dialog is shown. Each dialog uses up the script, and an unscripted one is
// cancelled.
struct FileDialogScript {
    std::optional<std::filesystem::path> answer;
    std::function<void()> meanwhile;
};
void scriptNextFileDialog(FileDialogScript script);

struct ShownFileDialog {
    const platform::Window* owner = nullptr;
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters;
    std::size_t initialFilter = 0;
    std::string defaultExtension;
    bool saving = false;
    std::filesystem::path directory;
    std::filesystem::path fileName;
    Zoom zoom;
};
// The last file dialog shown, if any since the last call of forgetShownDialogs.
const std::optional<ShownFileDialog>& lastFileDialog();

struct ShownMessage {
    const platform::Window* owner = nullptr;
    std::string caption;
    std::string message;
    Zoom zoom;
};
// The messages shown since the last call of forgetShownDialogs, in order.
const std::vector<ShownMessage>& shownMessages();
void forgetShownDialogs();

// Writes what a device holds to a PNG file; false on failure.
bool writePng(platform::Device& device, const std::string& path);

} // namespace toolkit::headless
