/*
 * Draws a bank or preset file button from a film strip of 14-pixel images and runs one of the
 * preset listener's four file operations when a press begins. onPress passes the press to
 * trackGesture only when there is a frame, a context and a listener. beginTracking sets value 1
 * and calls the operation, trackTo holds the press whatever the pointer does, and endTracking sets
 * value 0 and asks for a redraw. The highlight flag is set from outside and only changes the
 * picture.
 */
#include "editor/controls/save_load_button.h"

#include "editor/controls/button_images.h"
#include "editor/preset_system_listener.h"
#include "toolkit/frame.h"

#include <functional>

namespace {
constexpr std::int32_t kImageHeight = 14;
} // namespace

CSaveLoadButton::CSaveLoadButton(const toolkit::CRect& size, CPresetSystemListener* listener,
                                 std::int32_t tag, FileOperation kind, toolkit::CBitmap* filmStrip)
    : CKickButton(size, listener, tag, kImageHeight, filmStrip, toolkit::CPoint()),
      presetListener_(listener), kind_(kind) {}

void CSaveLoadButton::setHighlight(bool on) {
    if (on != highlighted_) {
        highlighted_ = on;
        setDirty(true);
    }
}

void CSaveLoadButton::drawControl(toolkit::CDrawContext* context) {
    const float value = drawnValue();
    // A value above 0.5 picks the pressed image. The pointer-over image needs both a value below
    // 0.5 and the highlight, so exactly 0.5 with the highlight falls to image 0. For example,
    // value 1 gives image 2, drawn 2 * imageHeight_ pixels below offset_.
    const std::int32_t image = value > 0.5f                   ? button_images::kPressed
                               : value < 0.5f && highlighted_ ? button_images::kPointerOver
                                                              : 0;
    drawBackgroundPiece(context, size_, toolkit::CPoint(offset_).offset(0, image * imageHeight_));
}

void CSaveLoadButton::onPress(toolkit::CDrawContext* context, const toolkit::CPoint& where,
                              std::int32_t buttons) {
    // Without a frame, a context or a preset listener the press does nothing, so the file
    // operation is not reached from here.
    if (getFrame() && context && presetListener_) {
        trackGesture(context, where, buttons);
    }
}

void CSaveLoadButton::beginTracking(toolkit::CDrawContext*, const toolkit::CPoint&, std::int32_t) {
    setValue(1.0f);
    // In the order of FileOperation.
    static constexpr void (CPresetSystemListener::*kOperations[])() = {
        &CPresetSystemListener::loadBank, &CPresetSystemListener::saveBank,
        &CPresetSystemListener::loadPreset, &CPresetSystemListener::savePreset};
    // kind_ must be one of the four enumerators: their values 0 to 3 index the table, so the table
    // and FileOperation have to keep the same order.
    std::invoke(kOperations[static_cast<std::size_t>(kind_)], presetListener_);
}

bool CSaveLoadButton::trackTo(toolkit::CDrawContext*, const toolkit::CPoint&, std::int32_t) {
    return false;
}

void CSaveLoadButton::endTracking(toolkit::CDrawContext*) {
    // Value 0 brings back the resting or pointer-over image, and setDirty asks for that redraw.
    setValue(0.0f);
    setDirty(true);
}
