/*
 * Paints a dark strip with one centred line of small grey text over the controls beneath it, and
 * takes presses meant for them.
 */
#include "editor/controls/unavailable_cover.h"

#include "toolkit/draw_context.h"
#include "toolkit/font.h"

namespace {

// The preset bar's own dark strip, and its printing's muted grey.
constexpr toolkit::CColor kStripColor{38, 34, 31, 255};
constexpr toolkit::CColor kTextColor{150, 146, 140, 255};

} // namespace

CUnavailableCover::CUnavailableCover(const toolkit::CRect& size, const char* text)
    : CView(size), text_(text) {}

void CUnavailableCover::draw(toolkit::CDrawContext* context) {
    context->setFillColor(kStripColor);
    context->fillRect(getViewSize());
    context->setFont(toolkit::kFontSmall);
    context->setFontColor(kTextColor);
    context->drawString(text_, getViewSize());
    // The whole strip is repainted on every draw, so once it is drawn the view is marked clean.
    setDirty(false);
}

// Left empty on purpose: the press ends here and does nothing.
void CUnavailableCover::onMouseDown(toolkit::CDrawContext*, const toolkit::CPoint&, std::int32_t) {}
