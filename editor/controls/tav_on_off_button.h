// A memory store or recall button: it acts at the press (the listener hears of it at once) and
// shows its pressed image until the release, its pointer-over image while the pointer rests on
// it. The film strip holds four images: normal, pointer over, pressed, unused.
#pragma once

#include "toolkit/controls/on_off_button.h"

class CTavOnOffButton : public toolkit::COnOffButton {
public:
    CTavOnOffButton(const toolkit::CRect& size, toolkit::CControlListener* listener,
                    std::int32_t tag, toolkit::CBitmap* filmStrip);

    void setHighlight(bool on);
    bool isPressed() const { return pressed_; }

protected:
    void drawControl(toolkit::CDrawContext* context) override;
    // The value never changes: the press is the action.
    void beginTracking(toolkit::CDrawContext* context, const toolkit::CPoint& where,
                       std::int32_t buttons) override;
    void endTracking(toolkit::CDrawContext* context) override;

private:
    bool highlighted_ = false;
    bool pressed_ = false;
};
