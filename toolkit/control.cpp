/*
 * Implements the value, dirty logic and press protocol that every control shares. onMouseDown
 * filters a press and hands it to onPress, whose default trackGesture wraps the gesture in
 * beginEdit and endEdit and calls the virtual hooks beginTracking, trackTo, keepsTracking and
 * endTracking that subclasses override. Either trackGesture polls the pointer itself, or the frame
 * drives continueGesture from window events. Redraws need no flag: isDirty compares the atomic
 * value with oldValue_, which setDirty sets either to a value sure to differ or to the value last
 * drawn.
 */
#include "toolkit/control.h"

#include "toolkit/buttons.h"
#include "toolkit/control_listener.h"
#include "toolkit/draw_context.h"
#include "toolkit/frame.h"
#include "toolkit/platform/clock.h"
#include "toolkit/platform/input.h"

#include <algorithm>

namespace toolkit {

namespace {
// Lower bound for the double-click interval: the constructor takes the larger of this and the
// platform's time, so a platform setting of 200 ms gives 250 ms.
constexpr std::uint32_t kShortestDoubleClickMs = 250;
// The pause between two polls of a tracking loop: long enough not to spin the processor,
// short enough that every pointer move a system delivers 5 ms apart is seen.
constexpr std::uint32_t kTrackingPauseMs = 2;
// The value needs only atomic loads and stores; no other data is ordered by it.
constexpr auto kRelaxed = std::memory_order_relaxed;
} // namespace

CControl::CControl(const CRect& size, CControlListener* listener, std::int32_t tag,
                   CBitmap* background)
    : CView(size), listener_(listener), tag_(tag),
      doubleClickInterval_(std::max(kShortestDoubleClickMs, platform::doubleClickTime())) {
    // The control holds its own reference to this bitmap.
    setBackground(background);
    // Forces the first draw, whatever the starting value is.
    setDirty(true);
}

CControl::~CControl() = default;

void CControl::draw(CDrawContext* context) {
    // Takes one snapshot, so drawControl and the setDirty(false) below use the same value even if
    // another thread sets a new one meanwhile.
    drawnValue_ = value_.load(kRelaxed);
    drawControl(context);
    setDirty(false);
}

// Dirty when the value differs from oldValue_ or when the view's own flag is set.
bool CControl::isDirty() const {
    // Unordered comparisons (NaN) count as a change.
    return !(value_.load(kRelaxed) == oldValue_) || isDirtyFlag();
}

void CControl::setDirty(bool dirty) {
    CView::setDirty(dirty);
    if (dirty) {
        // Chooses an oldValue_ that cannot equal the current value: a value of 0.3 gives -1, and a
        // value of -1 gives 0.
        oldValue_ = value_.load(kRelaxed) == -1.0f ? 0.0f : -1.0f;
    } else {
        // Not the current value: one set since the draw began has not reached the screen.
        oldValue_ = drawnValue_;
    }
}

void CControl::onMouseDown(CDrawContext* context, const CPoint& where, std::int32_t buttons) {
    if (!isMouseEnabled()) {
        return;
    }
    // Keeps the control alive until this handler returns, even if a listener or the frame drops
    // it.
    const CReferenceHold hold(this);
    // No button state was passed in, so the handler reads the current state.
    if (buttons == kButtonsUnknown) {
        buttons = CDrawContext::getMouseButtons();
    }
    // A nonzero answer from the listener means it used the modifier click, and the control does
    // nothing more.
    if (listener_ && (buttons & kAnyModifier) &&
        listener_->modifierClicked(context, this, buttons) != 0) {
        return;
    }
    if (!(buttons & kButtonLeft)) {
        return;
    }
    // Subclasses turn this off through resetsOnControlClick; otherwise only Control+left exactly
    // is used up here.
    if (resetsOnControlClick() && resetToDefault(context, buttons)) {
        return;
    }
    onPress(context, where, buttons);
}

void CControl::onPress(CDrawContext* context, const CPoint& where, std::int32_t buttons) {
    trackGesture(context, where, buttons);
}

void CControl::trackGesture(CDrawContext* context, const CPoint& where, std::int32_t buttons) {
    gestureButtons_ = buttons;
    beginEdit();
    beginTracking(context, where, buttons);
    // Taken after beginTracking, so the first followPointer tells the listener only if the press
    // itself moved the value.
    reportedValue_ = getValue();
    followPointer(context, where, buttons);
    // When gestureBegan returns true the frame follows the pointer and calls continueGesture
    // later. Without a frame, only the press is handled.
    if (!getFrame() || getFrame()->gestureBegan(*this)) {
        return;
    }
    while (true) {
        // The point is read before the idle pass and the pause, but the buttons after them, so a
        // release can arrive together with an older position.
        const CPoint point = getMouseLocation(context);
        runIdle();
        // runIdle may close the frame, and the gesture stops without finishing here.
        if (!getFrame()) {
            return;
        }
        platform::sleep(kTrackingPauseMs);
        if (!continueGesture(context, point, CDrawContext::getMouseButtons())) {
            return;
        }
    }
}

bool CControl::continueGesture(CDrawContext* context, const CPoint& where, std::int32_t held) {
    // On release the last move uses the buttons that began the gesture, so trackTo never sees the
    // empty release state.
    if (!keepsTracking(held, gestureButtons_)) {
        // Where the pointer was let go counts: the last move may come with the release itself,
        // or, polled, have been read just before the buttons were found released.
        followPointer(context, where, gestureButtons_);
        finishGesture(context);
        return false;
    }
    followPointer(context, where, held);
    return true;
}

void CControl::followPointer(CDrawContext* context, const CPoint& where, std::int32_t held) {
    // Only a value the listener has not heard yet: a press that does not move the control, or
    // moves between two redraws that land on the same value, tell it nothing.
    if (trackTo(context, where, held) && !(getValue() == reportedValue_)) {
        // Updated only after a report, so a trackTo returning false leaves the listener's last
        // value unchanged.
        reportChange(context);
        reportedValue_ = getValue();
    }
}

// The frame hears first; endTracking then runs before endEdit, so a value that endTracking resets
// still falls inside the edit.
void CControl::finishGesture(CDrawContext* context) {
    if (getFrame()) {
        getFrame()->gestureEnded(*this);
    }
    endTracking(context);
    endEdit();
}

void CControl::beginTracking(CDrawContext*, const CPoint&, std::int32_t) {}

bool CControl::trackTo(CDrawContext*, const CPoint&, std::int32_t) {
    return false;
}

bool CControl::keepsTracking(std::int32_t held, std::int32_t) const {
    return (held & kButtonLeft) != 0;
}

void CControl::endTracking(CDrawContext*) {}

// Because isDirty also counts the view flag, a control flagged dirty reports even when its value
// is unchanged.
void CControl::reportIfChanged(CDrawContext* context) {
    if (isDirty()) {
        reportChange(context);
    }
}

void CControl::reportChange(CDrawContext* context) {
    if (listener_) {
        listener_->valueChanged(context, this);
    }
}

bool CControl::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"CControl", "CView"});
}

void CControl::runIdle() {
    if (getFrame()) {
        getFrame()->runIdle();
    }
}

// No dirty flag is set; the next isDirty sees the new value by comparing it with oldValue_.
void CControl::setValue(float value) {
    value_.store(value, kRelaxed);
}

float CControl::getValue() const {
    return value_.load(kRelaxed);
}

void CControl::setMin(float value) {
    minimum_ = value;
}

float CControl::getMin() const {
    return minimum_;
}

void CControl::setMax(float value) {
    maximum_ = value;
}

float CControl::getMax() const {
    return maximum_;
}

void CControl::setOldValue(float value) {
    oldValue_ = value;
}

float CControl::getOldValue() const {
    return oldValue_;
}

void CControl::setDefaultValue(float value) {
    defaultValue_ = value;
}

float CControl::getDefaultValue() const {
    return defaultValue_;
}

void CControl::setTag(std::int32_t tag) {
    tag_ = tag;
}

std::int32_t CControl::getTag() const {
    return tag_;
}

void CControl::beginEdit() {
    if (getFrame()) {
        // Focus is given before the frame hears that the edit began.
        getFrame()->setFocusView(this);
        getFrame()->beginEdit(tag_);
    }
}

void CControl::endEdit() {
    if (getFrame()) {
        getFrame()->endEdit(tag_);
    }
}

void CControl::setBackOffset(CPoint offset) {
    backOffset_ = offset;
}

CPoint CControl::getBackOffset() const {
    return backOffset_;
}

void CControl::alignBackOffset() {
    // A window-sized background bitmap is then read at the control's own position.
    backOffset_ = size_.topLeft();
}

void CControl::setWheelIncrement(float increment) {
    wheelIncrement_ = increment;
}

float CControl::getWheelIncrement() const {
    return wheelIncrement_;
}

void CControl::clampValue() {
    const float value = getValue();
    if (value > maximum_) {
        setValue(maximum_);
    } else if (value < minimum_) {
        setValue(minimum_);
    }
}

bool CControl::resetToDefault(CDrawContext* context, std::int32_t buttons) {
    // Any other button, or an added modifier such as Shift, leaves the press to onPress.
    if (buttons != (kModControl | kButtonLeft)) {
        return false;
    }
    beginEdit();
    setValue(getDefaultValue());
    // Reports only if the default differs from the value last drawn, or the control is already
    // flagged dirty.
    reportIfChanged(context);
    endEdit();
    return true;
}

bool CControl::isDoubleClick() {
    if (!getFrame() || !getFrame()->getEditor()) {
        return false;
    }
    const std::uint32_t now = getFrame()->getTicks();
    // The difference, unsigned, stays right when the tick count wraps around.
    if (clickArmed_ && now - lastClickTime_ < doubleClickInterval_) {
        // Disarming makes a third quick click start a new pair instead of counting as another
        // double click.
        clickArmed_ = false;
        return true;
    }
    // A single click, or one too late, becomes the first click of a new pair.
    lastClickTime_ = now;
    clickArmed_ = true;
    return false;
}

} // namespace toolkit
