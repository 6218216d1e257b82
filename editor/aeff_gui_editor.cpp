/*
 * Connects the host-facing editor calls to a toolkit frame. getRect scales the editor's own
 * rectangle by the zoom into a member whose address the host receives. Key and wheel events go to
 * the frame, and edit gestures go to the effect only for valid parameter indices. doIdleStuff
 * limits full idle passes with a tick clock that wraps around, and flags around its calls keep the
 * frame's idle from running again inside the host's idle.
 */
#include "editor/aeff_gui_editor.h"

#include "plugin/audio_effect_x.h"
#include "toolkit/draw_context.h"
#include "toolkit/frame.h"
#include "toolkit/platform/clock.h"
#include "toolkit/platform/window.h"

namespace {

// A poll that comes early pauses this long before it looks at the clock again.
constexpr std::uint32_t kEarlyPollPauseMs = 4;
// A full idle pass asks for the next one no sooner than this...
constexpr std::uint32_t kIdleIntervalMs = 100;
// ...but accepts one this much earlier, so that passes come every 50 ms at most.
constexpr std::uint32_t kIdleEarlinessMs = 50;

// Whether tick lies before limit, on a clock that wraps around.
bool isBefore(std::uint32_t tick, std::uint32_t limit) {
    // Compares by signed difference. Tick 0xFFFFFFF0 against limit 5 gives -21, so it counts as
    // before even though it is numerically larger.
    return static_cast<std::int32_t>(tick - limit) < 0;
}

toolkit::CKeyCode toolkitKey(const VstKeyCode& key) {
    return toolkit::CKeyCode{key.character, key.virt, key.modifier};
}

} // namespace

// One value shared by every editor; setKnobMode from any of them changes it for all.
std::int32_t AEffGUIEditor::knobMode = 0;

AEffGUIEditor::AEffGUIEditor(AudioEffectX* effect)
    : AEffEditor(effect), effectX_(effect), lastTicks_(toolkit::platform::tickCount()) {}

AEffGUIEditor::~AEffGUIEditor() {
    destroyFrame();
}

bool AEffGUIEditor::getRect(ERect** rect) {
    windowRect_ = ERect{static_cast<std::int16_t>(zoom_.toDevice(rect_.top)),
                        static_cast<std::int16_t>(zoom_.toDevice(rect_.left)),
                        static_cast<std::int16_t>(zoom_.toDevice(rect_.bottom)),
                        static_cast<std::int16_t>(zoom_.toDevice(rect_.right))};
    *rect = &windowRect_;
    return true;
}

bool AEffGUIEditor::isOpen() const {
    return frame_ != nullptr;
}

void AEffGUIEditor::idle() {
    if (frame_ && !inIdleStuff_) {
        // Skipped while masterIdle runs from doIdleStuff, in case the host calls idle back from
        // inside it.
        frame_->idle();
    }
}

bool AEffGUIEditor::onKeyDown(VstKeyCode& key) {
    return frame_ && frame_->onKeyDown(toolkitKey(key)) == 1;
}

bool AEffGUIEditor::onKeyUp(VstKeyCode& key) {
    return frame_ && frame_->onKeyUp(toolkitKey(key)) == 1;
}

bool AEffGUIEditor::onWheel(float distance) {
    if (!frame_) {
        return false;
    }
    toolkit::CDrawContext* context = frame_->createDrawContext();
    const bool used = frame_->onWheel(context, frame_->getCurrentLocation(), distance);
    context->forget();
    return used;
}

bool AEffGUIEditor::setKnobMode(int mode) {
    knobMode = mode;
    return true;
}

bool AEffGUIEditor::writeSnapshot(const SnapshotRequest& request) {
    if (!frame_ || !frame_->getPlatformWindow()) {
        return false;
    }
    // The whole window, drawn now: the picture does not wait for the host's next idle call.
    toolkit::CDrawContext* context = frame_->createDrawContext();
    frame_->draw(context);
    context->forget();
    return toolkit::platform::writeWindowPicture(*frame_->getPlatformWindow(), request.path);
}

void AEffGUIEditor::beginEdit(std::int32_t index) {
    if (index >= 0 && index < effectX_->getAeffect()->numParams) {
        effectX_->beginEdit(index);
    }
}

void AEffGUIEditor::endEdit(std::int32_t index) {
    // Once the effect is ending, ends of edits are dropped; beginEdit has no such check.
    if (!effectEnding_ && index >= 0 && index < effectX_->getAeffect()->numParams) {
        effectX_->endEdit(index);
    }
}

void AEffGUIEditor::doIdleStuff() {
    if (closing_) {
        return;
    }
    std::uint32_t now = toolkit::platform::tickCount();
    // Worked example: a pass at T sets the limit to T+100. A call at T+30 pauses and counts as
    // T+34, which is before T+50, so it returns. A call at T+60 counts as T+64 and runs. The pause
    // is added, not read again from the clock.
    if (isBefore(now, lastTicks_)) {
        toolkit::platform::sleep(kEarlyPollPauseMs);
        now += kEarlyPollPauseMs;
        if (isBefore(now, lastTicks_ - kIdleEarlinessMs)) {
            return;
        }
    }
    inTrackingLoop_ = true;
    idle();
    inTrackingLoop_ = false;
    toolkit::platform::dispatchPendingPaints();
    lastTicks_ = now + kIdleIntervalMs;
    // While the host's idle runs, idle skips the frame, so the host cannot start the frame's idle
    // again from inside it.
    inIdleStuff_ = true;
    effectX_->masterIdle();
    inIdleStuff_ = false;
}

std::int32_t AEffGUIEditor::getKnobMode() const {
    return knobMode;
}

bool AEffGUIEditor::canHostSizeWindow() {
    return effectX_->canHostDo("sizeWindow");
}

bool AEffGUIEditor::sizeWindow(std::int32_t width, std::int32_t height) {
    return effectX_->sizeWindow(width, height);
}

void AEffGUIEditor::destroyFrame() {
    toolkit::CFrame* frame = frame_;
    // Cleared before destroy, so anything that runs during the destruction finds the editor
    // closed.
    frame_ = nullptr;
    if (frame) {
        frame->destroy();
    }
}
