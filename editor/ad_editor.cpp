/*
 * Builds and runs the compressor's panel. getRect and open choose a zoom: the size the host asked
 * for, else the stored preference, else one suited to the screen. openAt makes a frame at that
 * zoom and fills it with the size menu, meter, process switch, the knobs from kKnobs and the about
 * screen. Calls from other threads only set atomic flags, and idle later copies the effect's
 * current values into the controls. valueChanged sends control moves to the effect as automated
 * values, then shows whatever value the effect holds. close sets every control pointer to null
 * before the frame goes, so the pointers are valid only while a frame exists.
 */
#include "editor/ad_editor.h"

#include "editor/controls/about.h"
#include "editor/controls/anim_knob3.h"
#include "editor/controls/old_vu_meter2.h"
#include "editor/controls/size_menu.h"
#include "editor/loaded_bitmap.h"
#include "engine/parameter_ids.h"
#include "plugin/auto_comp.h"
#include "presets/editor_size_preference.h"
#include "toolkit/bitmap.h"
#include "toolkit/buttons.h"
#include "toolkit/controls/horizontal_switch.h"
#include "toolkit/draw_context.h"
#include "toolkit/frame.h"
#include "toolkit/platform/screen.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr std::int32_t kBackgroundBitmap = 12128;
constexpr std::int32_t kSwitchBitmap = 12129;
constexpr std::int32_t kMeterFaceBitmap = 12151;
constexpr std::int32_t kAboutBitmap = 12200;
constexpr std::int32_t kSwitchPositions = 3;
// The mode whose switch position is 0, the left end; switchValueForMode measures positions from
// it.
constexpr int kValveMode = 2;
// The knob mode a host finds after every opening: linear dragging.
constexpr int kEditorKnobMode = 2;

constexpr toolkit::CRect kMeterRect{150, 66, 250, 109};
// The pivot sits at the meter's horizontal centre (150..250), 46 pixels below its bottom edge.
constexpr std::int32_t kMeterPivotX = 200;
constexpr std::int32_t kMeterPivotY = 155;
constexpr float kNeedleInnerRadius = 3.0f;
constexpr float kNeedleOuterRadius = 86.0f;
constexpr toolkit::CRect kSwitchRect{262, 46, 368, 124};
// The clickable title lettering, and where the about picture shows.
constexpr toolkit::CRect kAboutRect{96, 22, 304, 46};
constexpr toolkit::CRect kAboutDisplayRect{0, 0, 400, 276};

// index is both the parameter index and the control tag; images is the number of frames in the
// film strip; dragScale multiplies the knob's 1000 pixels per full turn, so 0.5 covers the range
// in 500 pixels of rightward travel, or 250 pixels upward since upward travel counts double.
struct KnobLayout {
    int index;
    toolkit::CRect rect;
    std::int32_t bitmap;
    std::int32_t images;
    float defaultValue;
    double dragScale;
};

// In creation order, which is also the drawing order.
constexpr KnobLayout kKnobs[] = {
    {kTime, {28, 143, 142, 257}, 12173, 21, 0.5f, 0.5},
    {kCompression, {143, 143, 257, 257}, 12171, 41, 0.5f, 0.5},
    {kOutput, {258, 143, 372, 257}, 12177, 61, 0.0f, 0.5},
    {kRatio, {50, 50, 120, 120}, 12181, 7, 0.5f, 0.25},
};

} // namespace

// ERect lists top, left, bottom, right, so the bottom takes the picture's height and the right its
// width; openAt refuses to open if this background did not load.
ADEditor::ADEditor(AutoComp* effect)
    : CPresetSystemEditor(effect), comp_(effect),
      background_(new toolkit::CBitmap(kBackgroundBitmap)) {
    rect_ = ERect{0, 0, static_cast<std::int16_t>(background_->getHeight()),
                  static_cast<std::int16_t>(background_->getWidth())};
}

// The background is given up last, after the frame that drew it has gone.
ADEditor::~ADEditor() {
    // A host may end the effect without closing the window first: the controls must go while
    // their listener still exists.
    setEffectEnding();
    close();
    background_->forget();
}

// Worked values: mode 2 gives 0 (left), mode 1 gives 0.5 (centre), mode 0 gives 1 (right).
float ADEditor::switchValueForMode(int mode) {
    return static_cast<float>(kValveMode - mode) / static_cast<float>(kValveMode);
}

// The engine's mode is an atomic written elsewhere; a relaxed load is enough to pick a switch
// position.
float ADEditor::switchValue() const {
    return switchValueForMode(
        comp_->parameters().engineValues().processMode.load(std::memory_order_relaxed));
}

// Every index in kKnobs has a slot here, so addControls never writes through a null slot;
// valueChanged also uses a non-null slot to recognise a knob's tag.
CAnimKnob3** ADEditor::knobSlot(int index) {
    switch (index) {
    case kRatio:
        return &ratioKnob_;
    case kTime:
        return &timeKnob_;
    case kCompression:
        return &compressionKnob_;
    case kOutput:
        return &outputKnob_;
    default:
        return nullptr;
    }
}

CAnimKnob3* ADEditor::knobFor(int index) const {
    // knobSlot is not const; the cast is used only to read the slot.
    CAnimKnob3** slot = const_cast<ADEditor*>(this)->knobSlot(index);
    return slot ? *slot : nullptr;
}

// While closed, the zoom is worked out again with no window to ask, so the screen used is that of
// window 0; while open, the current zoom stands.
bool ADEditor::getRect(ERect** rect) {
    if (!getFrame()) {
        zoom_ = sizeToOpen(0);
    }
    return AEffGUIEditor::getRect(rect);
}

toolkit::Zoom ADEditor::sizeToOpen(toolkit::platform::NativeWindow window) {
    if (askedSize_) {
        return *askedSize_;
    }
    const std::optional<std::int32_t> chosen = EditorSizePreference(comp_->settings()).read();
    if (chosen && toolkit::Zoom::isOffered(*chosen)) {
        return toolkit::Zoom(*chosen);
    }
    return toolkit::Zoom::forScreenDpi(toolkit::platform::screenDpi(window));
}

// The request goes out only if the host claims it can size windows; the device size is the
// background's size at the zoom.
bool ADEditor::askHostForSize(toolkit::Zoom zoom) {
    return canHostSizeWindow() && sizeWindow(zoom.toDevice(background_->getWidth()),
                                             zoom.toDevice(background_->getHeight()));
}

bool ADEditor::open(void* parent) {
    if (!parent) {
        return false;
    }
    // The host sized its window as the last effEditGetRect said; the window's own screen may
    // ask for another size, which the host must then agree to.
    toolkit::Zoom zoom = sizeToOpen(reinterpret_cast<toolkit::platform::NativeWindow>(parent));
    // When the host refuses the new size, the window keeps the zoom getRect last reported, which
    // matches the size the host gave it.
    if (zoom != zoom_ && !askHostForSize(zoom)) {
        zoom = zoom_;
    }
    return openAt(parent, zoom);
}

bool ADEditor::openAt(void* parent, toolkit::Zoom zoom) {
    if (!background_->isLoaded() || !parent) {
        return false;
    }
    // A second open replaces the first window rather than adding to it.
    if (getFrame()) {
        close();
    }
    zoom_ = zoom;
    const toolkit::CRect size(rect_.left, rect_.top, rect_.left + background_->getWidth(),
                              rect_.top + background_->getHeight());
    try {
        frame_ = new toolkit::CFrame(size, parent, this, zoom_);
    } catch (const std::bad_alloc&) {
        return false;
    }
    frame_->setBackground(background_);
    setKnobMode(kEditorKnobMode);
    // The new controls start from the effect's current state.
    changedParameters_.store(0, std::memory_order_relaxed);
    meterResetPending_.store(false, std::memory_order_relaxed);
    // Any failure closes again, which removes whatever controls were already added.
    if (!frame_->getPlatformWindow() || !addControls() || !openPresetBar()) {
        close();
        return false;
    }
    return true;
}

// When the editor is closed, the size is only stored; sizeToOpen prefers it at the next opening.
// When open, the frame is rebuilt at that size in the same parent window.
bool ADEditor::showAtSize(std::int32_t percent) {
    if (!toolkit::Zoom::isOffered(percent)) {
        return false;
    }
    askedSize_ = toolkit::Zoom(percent);
    zoom_ = *askedSize_;
    if (frame_ && frame_->getParentWindow()) {
        return openAt(frame_->getParentWindow(), zoom_);
    }
    return true;
}

void ADEditor::editorSizeChosen(std::int32_t percent) {
    // Remembered even when the host cannot follow now: the next editor opens at it.
    EditorSizePreference(comp_->settings()).write(percent);
    // Cleared so that the preference just written now wins over a size the host asked for earlier.
    askedSize_.reset();
    const toolkit::Zoom chosen(percent);
    // A refusal leaves the window at its current zoom, but the stored preference still applies at
    // the next opening.
    if (!frame_ || chosen == zoom_ || !askHostForSize(chosen)) {
        return;
    }
    openAt(frame_->getParentWindow(), chosen);
}

bool ADEditor::addControls() {
    try {
        // Added first and covering the whole panel; the controls after it follow kKnobs'
        // creation-order rule.
        frame_->addView(new CSizeMenu(
            toolkit::CRect(0, 0, background_->getWidth(), background_->getHeight()), *this));

        const LoadedBitmap face(kMeterFaceBitmap);
        meter_ = new COldVuMeter2(kMeterRect, this, face.get(), kMeterPivotX, kMeterPivotY,
                                  kNeedleInnerRadius, kNeedleOuterRadius);
        // Starts at 1, what needleValueFor gives for a gain of 0, until the first idle pass sets
        // the needle.
        meter_->setValue(1.0f);
        frame_->addView(meter_);

        const LoadedBitmap lever(kSwitchBitmap);
        // The lever bitmap holds the three positions stacked, so each frame is a third of its
        // height.
        processSwitch_ = new toolkit::CHorizontalSwitch(kSwitchRect, this, kProcess,
                                                        lever.get()->getHeight() / kSwitchPositions,
                                                        lever.get(), toolkit::CPoint());
        processSwitch_->setValue(switchValue());
        frame_->addView(processSwitch_);

        for (const KnobLayout& layout : kKnobs) {
            const LoadedBitmap strip(layout.bitmap);
            auto* knob = new CAnimKnob3(layout.rect, this, layout.index, layout.images,
                                        strip.get()->getHeight() / layout.images, strip.get());
            knob->setDefaultValue(layout.defaultValue);
            knob->setValue(comp_->getParameter(layout.index));
            knob->setDragScale(layout.dragScale);
            frame_->addView(knob);
            *knobSlot(layout.index) = knob;
        }

        // Made last, after the knobs.
        const LoadedBitmap picture(kAboutBitmap);
        aboutScreen_ = new CAbout(kAboutRect, this, picture.get(), kAboutDisplayRect);
        frame_->addView(aboutScreen_);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void ADEditor::close() {
    // Inside the host's own close: the host hears nothing from here but the end of an edit
    // still open.
    const bool wasClosing = isClosing();
    // The closing flag makes doIdleStuff return at once during teardown; the earlier value is put
    // back afterwards, so a close nested inside another close leaves the flag as it found it.
    setClosing(true);
    closePresetBar();
    // The pointers are cleared before the frame goes, so idle and applyRecordedChanges skip the
    // controls even if destroyFrame finishes the frame later.
    processSwitch_ = nullptr;
    ratioKnob_ = nullptr;
    outputKnob_ = nullptr;
    compressionKnob_ = nullptr;
    timeKnob_ = nullptr;
    meter_ = nullptr;
    aboutScreen_ = nullptr;
    destroyFrame();
    setClosing(wasClosing);
}

void ADEditor::idle() {
    if (!getFrame()) {
        return;
    }
    // Recorded changes are applied before the frame's own idle, so they are drawn in the same
    // pass.
    applyRecordedChanges();
    applyRecordedRename();
    // Before the redraw, so that a highlight shows in the same pass.
    presetBarIdle();
    AEffGUIEditor::idle();
    // The host may have closed the window from inside a handler the frame ran.
    if (!getFrame()) {
        return;
    }
    // The needle moves only while the about picture is closed (value 0); a fed gain takes the
    // place of the engine's.
    if (meter_ && aboutScreen_ && aboutScreen_->getValue() == 0.0f) {
        meter_->setValue(needleValueFor(fedMeterGain_.value_or(comp_->engine().meterGain())));
    }
}

void ADEditor::applyRecordedChanges() {
    // exchange reads and clears in one step, so a change recorded during this pass waits for the
    // next one instead of being lost.
    if (meterResetPending_.exchange(false, std::memory_order_relaxed) && meter_) {
        meter_->setValue(0.0f);
    }
    const std::uint32_t changed = changedParameters_.exchange(0, std::memory_order_relaxed);
    if (changed == 0) {
        return;
    }
    // The values shown are read from the effect now, not taken from the calls that set the bits.
    if (changed & (1u << kProcess) && processSwitch_) {
        processSwitch_->setValue(switchValue());
    }
    for (const KnobLayout& layout : kKnobs) {
        CAnimKnob3* knob = knobFor(layout.index);
        if (changed & (1u << layout.index) && knob) {
            knob->setValue(comp_->getParameter(layout.index));
        }
    }
    // A program change sets every parameter: one full redraw shows them all.
    frame_->setDirty(true);
}

// Worked values: a gain of 0.25 gives 0.75; 1.5 gives -0.5, clamped to 0; NaN or infinity gives 0.
float ADEditor::needleValueFor(double gain) {
    if (!std::isfinite(gain)) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(1.0 - gain), 0.0f, 1.0f);
}

// Only indices that pass isParameterIndex set a bit. The value is ignored and read again at idle,
// so several changes before one pass come down to one bit.
void ADEditor::setParameter(int index, float) {
    if (isParameterIndex(index)) {
        changedParameters_.fetch_or(1u << index, std::memory_order_relaxed);
    }
}

void ADEditor::resetMeter() {
    meterResetPending_.store(true, std::memory_order_relaxed);
}

void ADEditor::valueChanged(toolkit::CDrawContext* context, toolkit::CControl* control) {
    // The base class sees the control first; tags it has no use for fall through to the cases
    // below.
    CPresetSystemEditor::valueChanged(context, control);
    const int tag = control->getTag();
    if (tag == kProcess) {
        // The parameter is the inverse of the switch position. The switch then shows the mode the
        // engine reports, not the point it was dragged to.
        comp_->setParameterAutomated(kProcess, 1.0f - control->getValue());
        control->setValue(switchValue());
    } else if (knobSlot(tag)) {
        auto* knob = static_cast<CAnimKnob3*>(control);
        // Quantised to the strip's images. With 21 images the step is 0.05: 0.52 gives image
        // trunc(20 × 0.52 + 0.5) = 10, which is 0.5.
        const float value = knob->quantise(knob->getValue());
        // Only a new value reaches the host: moves within one step write no automation points.
        if (value != comp_->getParameter(tag)) {
            comp_->setParameterAutomated(tag, value);
        }
        knob->setValue(comp_->getParameter(tag));
    } else {
        // Other tags, such as the about screen's, are neither sent to the effect nor marked for
        // redraw here.
        return;
    }
    control->setDirty(true);
}

bool ADEditor::writeSnapshot(const SnapshotRequest& request) {
    if (!getFrame()) {
        return false;
    }
    if (request.about && aboutScreen_ && aboutScreen_->getValue() == 0.0f) {
        toolkit::CDrawContext* context = getFrame()->createDrawContext();
        // A closed about picture is opened with a simulated left click at its top-left corner.
        aboutScreen_->onMouseDown(context, kAboutRect.topLeft(), toolkit::kButtonLeft);
        context->forget();
    }
    if (request.meterGain && meter_) {
        meter_->setValue(needleValueFor(*request.meterGain));
    }
    // The base class draws the window at once, so the needle and the about picture set above
    // appear in the picture without an idle pass.
    return AEffGUIEditor::writeSnapshot(request);
}
