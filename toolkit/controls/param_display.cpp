/*
 * Draws a control's value as text in a box. formatValueByHook, or a two-decimal default, produces
 * the text. drawText then lays down the bitmap or the filled box, the optional frame and 3-D
 * edges, and finally the shadow and main text under a narrowed clip. Most setters route through
 * change, which marks the display dirty only when a setting really differs, so setting the same
 * value again asks for no redraw. Derived controls call drawText with their own strings.
 */
#include "toolkit/controls/param_display.h"

#include "toolkit/bitmap.h"
#include "toolkit/draw_context.h"

#include <array>
#include <cstdio>

namespace toolkit {

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background)
    : CParamDisplay(size, nullptr, 0, background) {}

CParamDisplay::CParamDisplay(const CRect& size, CControlListener* listener, std::int32_t tag,
                             CBitmap* background)
    : CControl(size, listener, tag, background) {}

// Needs only operator==, so one template serves colours as well as integers.
template <typename T> void CParamDisplay::change(T& setting, T value) {
    if (!(setting == value)) {
        setting = value;
        setDirty(true);
    }
}

void CParamDisplay::setFont(std::int32_t fontId) {
    change(fontId_, fontId);
}

void CParamDisplay::setFontColor(CColor color) {
    change(fontColor_, color);
}

void CParamDisplay::setBackColor(CColor color) {
    change(backColor_, color);
}

void CParamDisplay::setFrameColor(CColor color) {
    change(frameColor_, color);
}

void CParamDisplay::setShadowColor(CColor color) {
    change(shadowColor_, color);
}

void CParamDisplay::setHorizontalAlign(std::int32_t align) {
    change(horizontalAlign_, align);
}

void CParamDisplay::setValueToStringWithData(CParamDisplayValueToStringProcWithData proc,
                                             void* userData) {
    valueToStringWithData_ = proc;
    // The data pointer is stored with its hook and handed back unchanged on every formatting call.
    userData_ = userData;
}

void CParamDisplay::setValueToString(CParamDisplayValueToStringProc proc) {
    valueToString_ = proc;
}

void CParamDisplay::setStyle(std::int32_t style) {
    change(style_, style);
}

void CParamDisplay::setFontStyle(std::int32_t style) {
    change(fontStyle_, style);
}

void CParamDisplay::setTextTransparency(bool transparent) {
    // Stored without marking the display dirty, so the change shows at the next redraw caused by
    // something else.
    textTransparent_ = transparent;
}

bool CParamDisplay::formatValueByHook(std::span<char> text) const {
    // The data hook is tried first, so with both set the plain one is never called.
    if (valueToStringWithData_) {
        valueToStringWithData_(drawnValue(), text, userData_);
    } else if (valueToString_) {
        valueToString_(drawnValue(), text);
    } else {
        return false;
    }
    return true;
}

CPoint CParamDisplay::parentOrigin() const {
    return localToFrame(CPoint());
}

void CParamDisplay::drawControl(CDrawContext* context) {
    std::array<char, kTextBufferSize> text{};
    if (!formatValueByHook(text)) {
        // Two decimals with a minimum width of 2: 0.5 becomes "0.50" and 12.345 becomes "12.35".
        std::snprintf(text.data(), text.size(), "%2.2f", static_cast<double>(drawnValue()));
    }
    // A hook may have left its buffer unterminated.
    text.back() = '\0';
    drawText(context, text.data());
}

void CParamDisplay::drawText(CDrawContext* context, const char* text, CBitmap* background) {
    // kStyleNoDraw skips everything, box and text alike.
    if (style_ & kStyleNoDraw) {
        return;
    }
    if (!background) {
        background = getBackground();
    }
    // A bitmap is drawn at the control's back offset. Without one, an opaque display fills the box
    // with the back colour and frames it unless a no-frame or 3-D style is set.
    if (background) {
        if (getTransparency()) {
            background->drawTransparent(context, size_, getBackOffset());
        } else {
            background->draw(context, size_, getBackOffset());
        }
    } else if (!getTransparency()) {
        context->setFillColor(backColor_);
        context->fillRect(size_);
        if (!(style_ & (kStyleNoFrame | kStyle3DIn | kStyle3DOut))) {
            context->setFrameColor(frameColor_);
            context->drawRect(size_);
        }
    }
    drawEdges(context);
    // The box and edges are drawn even when there is no text.
    if ((style_ & kStyleNoText) || !text || !*text) {
        return;
    }
    // The clip is narrowed to the control and restored afterwards, so the text cannot spill
    // outside it.
    const CRect previousClip = context->getClipRect();
    context->setClipRect(size_.clippedTo(previousClip));
    context->setFont(fontId_, fontStyle_);
    // The shadow is the same string one pixel right and down, drawn first so the main text lies on
    // top.
    if (style_ & kStyleShadowText) {
        context->setFontColor(shadowColor_);
        context->drawString(text, CRect(size_).offset(1, 1), !textTransparent_, horizontalAlign_);
    }
    context->setFontColor(fontColor_);
    context->drawString(text, size_, !textTransparent_, horizontalAlign_);
    context->setClipRect(previousClip);
}

void CParamDisplay::drawEdges(CDrawContext* context) const {
    if (!(style_ & (kStyle3DIn | kStyle3DOut))) {
        return;
    }
    const bool sunken = (style_ & kStyle3DIn) != 0;
    context->setLineWidth(1);
    // Sunken edges draw the left and top in the back colour and the right and bottom in the frame
    // colour; raised edges swap them. The lines stay one pixel inside the right and bottom edges.
    context->setFrameColor(sunken ? backColor_ : frameColor_);
    context->moveTo({size_.left, size_.bottom - 1});
    context->lineTo({size_.left, size_.top + 1});
    context->lineTo({size_.right - 1, size_.top + 1});
    context->setFrameColor(sunken ? frameColor_ : backColor_);
    context->moveTo({size_.right - 1, size_.top + 1});
    context->lineTo({size_.right - 1, size_.bottom - 1});
    context->lineTo({size_.left, size_.bottom - 1});
}

bool CParamDisplay::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"CParamDisplay", "CControl", "CView"});
}

} // namespace toolkit
