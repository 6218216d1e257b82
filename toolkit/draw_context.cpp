/*
 * Each setter stores its attribute and pushes it to the device only when it changed. Each
 * primitive adds offset_ to local coordinates, then converts them through the zoom before reaching
 * the device. The device is either the one passed in or one opened from the window and owned here.
 * The constructor sets every attribute while no device is attached and attaches the device last,
 * so attachSystemContext brings the device up to the whole state at once.
 */
#include "toolkit/draw_context.h"

#include "toolkit/buttons.h"
#include "toolkit/frame.h"
#include "toolkit/platform/device.h"
#include "toolkit/platform/input.h"
#include "toolkit/platform/window.h"

namespace toolkit {

CDrawContext::CDrawContext(CFrame* frame, platform::Device* systemContext, platform::Window* window)
    : zoom_(frame ? frame->getZoom() : Zoom()), window_(window), frame_(frame),
      clipRect_(frame ? frame->getViewSize() : CRect(0, 0, 1000, 1000)) {
    if (!systemContext && window) {
        // The opened device is held in ownedDevice_ and goes with the context.
        ownedDevice_ = window->openDevice();
        systemContext = ownedDevice_.get();
    }
    if (window) {
        // The window's screen position is kept so getMouseLocation can turn the screen cursor
        // position into window coordinates.
        screenOffset_ = window->screenRect().topLeft();
    }
    // While device_ is still null these calls only store the attributes.
    setFrameColor(kColorWhite);
    setLineStyle(kLineSolid);
    setLineWidth(1);
    setFillColor(kColorBlack);
    setFontColor(kColorWhite);
    setFont(kFontSystem, 0);
    setDrawMode(kCopyMode);
    attachSystemContext(systemContext);
}

CDrawContext::~CDrawContext() = default;

void CDrawContext::attachSystemContext(platform::Device* device) {
    device_ = device;
    if (!device_) {
        return;
    }
    applyPen();
    applyBrush();
    device_->setTextColor(fontColor_);
    applyFont();
}

void CDrawContext::applyPen() {
    if (device_) {
        // The pen width is scaled by the zoom into device units.
        device_->setPen(frameColor_, zoom_.lengthToDevice(lineWidth_));
    }
}

void CDrawContext::applyBrush() {
    if (device_) {
        // The fill colour serves as the text background as well as the brush.
        device_->setTextBackground(fillColor_);
        device_->setBrush(fillColor_);
    }
}

void CDrawContext::applyFont() {
    if (device_) {
        FontChoice font = fontChoice(fontId_, fontStyle_);
        font.size = zoom_.lengthToDevice(font.size);
        device_->setFont(font);
    }
}

void CDrawContext::moveTo(CPoint p) {
    if (device_) {
        // The point is moved by offset_ and then zoomed into device pixels; lineTo does the same.
        device_->moveTo(zoom_.toDevice(p.offset(offset_.h, offset_.v)));
    }
}

void CDrawContext::lineTo(CPoint p) {
    if (device_) {
        device_->lineTo(zoom_.toDevice(p.offset(offset_.h, offset_.v)));
    }
}

void CDrawContext::drawRect(const CRect& r) {
    // Traces the outline on the pixels inside r: the right and bottom edges sit at right-1 and
    // bottom-1, so r(0,0,10,10) runs from 0 to 9.
    moveTo({r.left, r.top});
    lineTo({r.right - 1, r.top});
    lineTo({r.right - 1, r.bottom - 1});
    lineTo({r.left, r.bottom - 1});
    lineTo({r.left, r.top});
}

void CDrawContext::fillRect(const CRect& r) {
    if (device_) {
        // The fill starts one pixel in at the left and top, so r(0,0,10,10) fills (1,1,10,10)
        // before the offset and zoom.
        device_->fillRect(
            zoom_.toDevice(CRect(r.left + 1, r.top + 1, r.right, r.bottom).offsetBy(offset_)));
    }
}

void CDrawContext::setFrameColor(CColor color) {
    // An unchanged colour skips the device call. This cache is what lets callers set attributes
    // before every primitive.
    if (color == frameColor_) {
        return;
    }
    frameColor_ = color;
    applyPen();
}

void CDrawContext::setFillColor(CColor color) {
    if (color == fillColor_) {
        return;
    }
    fillColor_ = color;
    applyBrush();
}

void CDrawContext::setFontColor(CColor color) {
    // The text colour has no cache check and is pushed on every call.
    fontColor_ = color;
    if (device_) {
        device_->setTextColor(color);
    }
}

void CDrawContext::setLineWidth(std::int32_t width) {
    if (width == lineWidth_) {
        return;
    }
    lineWidth_ = width;
    applyPen();
}

void CDrawContext::setLineStyle(std::int32_t style) {
    if (style == lineStyle_) {
        return;
    }
    // Only solid lines exist; any request ends in a solid pen.
    lineStyle_ = style;
    applyPen();
}

void CDrawContext::setDrawMode(std::int32_t mode) {
    // Copy is the only mode, and it is every device's own.
    drawMode_ = mode;
}

void CDrawContext::setFont(std::int32_t fontId, std::int32_t style) {
    fontId = normalizeFontId(fontId);
    // A repeated request for the same normalized font, size and style does nothing.
    if (fontId == fontId_ && fontSize(fontId) == fontSize_ && style == fontStyle_) {
        return;
    }
    fontId_ = fontId;
    fontSize_ = fontSize(fontId);
    fontStyle_ = style;
    applyFont();
}

void CDrawContext::drawString(const char* text, const CRect& r, bool opaque, std::int32_t align) {
    if (!text || !device_) {
        return;
    }
    CRect rect = r.offsetBy(offset_);
    // Any alignment other than centre or right is treated as left, and left text is moved one
    // pixel in from the rectangle's edge.
    if (align != kAlignCenter && align != kAlignRight) {
        align = kAlignLeft;
        rect.left += 1;
    }
    device_->drawText(text, zoom_.toDevice(rect), align, opaque);
}

void CDrawContext::setClipRect(const CRect& r) {
    // The clip is stored with the offset added; getClipRect subtracts the current offset again.
    const CRect clip = r.offsetBy(offset_);
    if (clip == clipRect_) {
        return;
    }
    clipRect_ = clip;
    if (device_) {
        device_->setClip(zoom_.toDevice(clip));
    }
}

CRect CDrawContext::getClipRect() const {
    return clipRect_.offsetBy({-offset_.h, -offset_.v});
}

std::int32_t CDrawContext::getMouseButtons() {
    return buttonMask(platform::pointerButtons(), platform::buttonsSwapped());
}

std::int32_t buttonMask(const platform::PointerButtons& state, bool swapped) {
    // Swapping exchanges left and right; the middle button and the modifiers map straight through.
    std::int32_t buttons = 0;
    if (state.left) {
        buttons |= swapped ? kButtonRight : kButtonLeft;
    }
    if (state.middle) {
        buttons |= kButtonMiddle;
    }
    if (state.right) {
        buttons |= swapped ? kButtonLeft : kButtonRight;
    }
    if (state.shift) {
        buttons |= kModShift;
    }
    if (state.control) {
        buttons |= kModControl;
    }
    if (state.alt) {
        buttons |= kModAlt;
    }
    return buttons;
}

CPoint CDrawContext::getMouseLocation() const {
    // The cursor moves from screen to window coordinates by screenOffset_, then the zoom turns it
    // back into editor coordinates.
    return zoom_.toEditor(platform::cursorPosition().offset(-screenOffset_.h, -screenOffset_.v));
}

} // namespace toolkit
