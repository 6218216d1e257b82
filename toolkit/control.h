// The base of every interactive view: a value with range, default and tag, a listener told of
// user changes, edit-begin and edit-end around each gesture, the press handling every control
// shares, and the dirty logic that redraws a control by itself whenever its value changes, by
// whatever means.
//
// Threads: everything runs on the user-interface thread except setValue and getValue, which a
// host may call from any thread (the value is a relaxed atomic). A value set while the control
// draws is never lost: the control remembers the value it actually drew, so a later one still
// differs from it and makes the control dirty.
#pragma once

#include "toolkit/view.h"

#include <atomic>
#include <cstdint>

namespace toolkit {

class CControlListener;

class CControl : public CView {
public:
    // The control takes its own reference of the background bitmap.
    CControl(const CRect& size, CControlListener* listener, std::int32_t tag,
             CBitmap* background = nullptr);
    ~CControl() override;

    // Takes the value to draw, has drawControl draw it and remembers it as drawn.
    void draw(CDrawContext* context) final;
    // The press protocol: ignored when the mouse is disabled; a press with a modifier is
    // offered to the listener first; without the left button nothing happens; Control+left-click
    // restores the default where the control has one; anything else goes to onPress. The control
    // stays alive until the press is handled, even if the editor closes meanwhile.
    void onMouseDown(CDrawContext* context, const CPoint& where,
                     std::int32_t buttons = kButtonsUnknown) override;
    bool isDirty() const override;
    // Clean means: the screen shows the value last drawn.
    void setDirty(bool dirty = true) override;
    bool isTypeOf(const char* className) const override;

    virtual void runIdle();
    // No clamping and no dirty flag: the dirty logic notices the change.
    virtual void setValue(float value);
    virtual float getValue() const;
    virtual void setMin(float value);
    virtual float getMin() const;
    virtual void setMax(float value);
    virtual float getMax() const;
    virtual void setOldValue(float value);
    virtual float getOldValue() const;
    virtual void setDefaultValue(float value);
    virtual float getDefaultValue() const;
    virtual void setTag(std::int32_t tag);
    virtual std::int32_t getTag() const;
    // Makes the control the frame's focus view and relays the start of a gesture.
    virtual void beginEdit();
    virtual void endEdit();
    virtual void setBackOffset(CPoint offset);
    virtual CPoint getBackOffset() const;
    // Lets the control draw its background from a bitmap that covers the whole window.
    virtual void alignBackOffset();
    virtual void setWheelIncrement(float increment);
    virtual float getWheelIncrement() const;
    virtual void clampValue();
    // Control+left-click alone restores the default value; true when it consumed the press.
    virtual bool resetToDefault(CDrawContext* context, std::int32_t buttons);

    // True for the second of two clicks within the double-click interval, and never for a
    // third one right after. Without a frame in an editor there is no clock and no double click.
    bool isDoubleClick();
    CControlListener* getListener() const { return listener_; }

    // One step of a gesture the frame carries on from its window's pointer events: the pointer
    // at where (the parent's coordinates) with held down. Ends the gesture, and returns false,
    // once keepsTracking no longer holds.
    bool continueGesture(CDrawContext* context, const CPoint& where, std::int32_t held);

protected:
    // Draws the control showing drawnValue(); the base marks it clean afterwards.
    virtual void drawControl(CDrawContext* context) = 0;
    // The value the current (or last) draw shows.
    float drawnValue() const { return drawnValue_; }

    // What a press does once the protocol's checks passed: by default a tracked gesture.
    virtual void onPress(CDrawContext* context, const CPoint& where, std::int32_t buttons);
    // Whether Control+left-click restores the default value.
    virtual bool resetsOnControlClick() const { return true; }

    // The tracked gesture: beginEdit, beginTracking and trackTo for the press itself; then, for
    // each pointer position while keepsTracking holds, trackTo (the listener hears of a change
    // it reports); then endTracking and endEdit. The frame says who follows the pointer: this
    // control, polling it with a pass of the editor's idle and a short pause each time, or the
    // frame, from its window's events, after this returns at once. Points are in the parent's
    // coordinates, like the control's size. A frame closed during the gesture (the host may
    // close it from inside the idle pass) ends the edit itself; the gesture stops there.
    void trackGesture(CDrawContext* context, const CPoint& where, std::int32_t buttons);
    virtual void beginTracking(CDrawContext* context, const CPoint& where, std::int32_t buttons);
    // Sets the value for the pointer at where with held buttons; true when the listener should
    // be told if the value differs from the one it heard last.
    virtual bool trackTo(CDrawContext* context, const CPoint& where, std::int32_t held);
    // By default the gesture lasts while the left button is held.
    virtual bool keepsTracking(std::int32_t held, std::int32_t pressed) const;
    virtual void endTracking(CDrawContext* context);

    // Tells the listener, if any, that the value changed when the control is dirty.
    void reportIfChanged(CDrawContext* context);
    void reportChange(CDrawContext* context);

    CControlListener* listener_;
    std::int32_t tag_;
    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
    float wheelIncrement_ = 0.1f;
    CPoint backOffset_;

private:
    std::atomic<float> value_{0.0f};
    float oldValue_ = 1.0f;
    float drawnValue_ = 0.0f;
    float defaultValue_ = 0.5f;
    std::uint32_t lastClickTime_ = 0;
    bool clickArmed_ = false;
    std::uint32_t doubleClickInterval_;
    // The buttons that started the gesture in progress.
    std::int32_t gestureButtons_ = 0;
    // The value the listener heard last in the gesture in progress, as it left it.
    float reportedValue_ = 0.0f;

    void followPointer(CDrawContext* context, const CPoint& where, std::int32_t held);
    void finishGesture(CDrawContext* context);
};

} // namespace toolkit
