// A plain strip laid over controls that cannot work where the editor is shown, saying so: it
// hides them and takes every click meant for them, so that nothing looks usable and does nothing.
// The LV2 UI lays one over the preset bar in a host that gives it no way to the plug-in itself.
#pragma once

#include "toolkit/view.h"

class CUnavailableCover : public toolkit::CView {
public:
    // text: one short line, centred on the strip.
    CUnavailableCover(const toolkit::CRect& size, const char* text);

    void draw(toolkit::CDrawContext* context) override;
    void onMouseDown(toolkit::CDrawContext* context, const toolkit::CPoint& where,
                     std::int32_t buttons) override;

private:
    const char* text_;
};
