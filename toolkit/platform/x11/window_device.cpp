/*
 * A drawing device over a child window's back buffer. Each drawing call first marks the area it
 * may change with BackBuffer::damage and then hands the call to the Cairo device unchanged. The
 * destructor presents the buffer, so the damage gathered over the device's life reaches the window
 * at once.
 */
#include "toolkit/platform/x11/window_device.h"

#include <algorithm>

namespace toolkit::x11 {

WindowDevice::WindowDevice(BackBuffer& buffer)
    : cairo::CairoDevice(buffer.surface()), buffer_(buffer) {}

// Presenting here means the buffer is shown after the last drawing call, whatever order the calls
// came in.
WindowDevice::~WindowDevice() {
    buffer_.present();
}

void WindowDevice::lineTo(CPoint p) {
    // The pen's square around each end covers every pixel the line touches.
    const CPoint from = penPosition();
    // The pen position is read before CairoDevice::lineTo runs, so from is the start of the line.
    const std::int32_t width = penWidth();
    // Example: from (10,5) to (20,8) with pen width 2 damages (8,3,23,11). The +1 reaches one
    // pixel past the far end of the line.
    buffer_.damage(CRect(std::min(from.h, p.h) - width, std::min(from.v, p.v) - width,
                         std::max(from.h, p.h) + width + 1, std::max(from.v, p.v) + width + 1));
    CairoDevice::lineTo(p);
}

void WindowDevice::fillRect(const CRect& rect) {
    buffer_.damage(rect);
    CairoDevice::fillRect(rect);
}

void WindowDevice::drawText(const char* text, const CRect& rect, std::int32_t align, bool opaque) {
    buffer_.damage(rect);
    CairoDevice::drawText(text, rect, align, opaque);
}

// Only dest is marked, because source is read and not changed.
void WindowDevice::copyFrom(platform::Device& source, const CRect& dest, CPoint src) {
    buffer_.damage(dest);
    CairoDevice::copyFrom(source, dest, src);
}

void WindowDevice::drawImage(const platform::Image& image, const CRect& dest, CPoint src) {
    buffer_.damage(dest);
    CairoDevice::drawImage(image, dest, src);
}

void WindowDevice::drawImageKeyed(const platform::Image& image, const CRect& dest, CPoint src,
                                  CColor key) {
    buffer_.damage(dest);
    CairoDevice::drawImageKeyed(image, dest, src, key);
}

void WindowDevice::drawImageBlended(const platform::Image& image, const CRect& dest, CPoint src,
                                    std::uint8_t alpha) {
    buffer_.damage(dest);
    CairoDevice::drawImageBlended(image, dest, src, alpha);
}

void WindowDevice::drawImageScaled(const platform::Image& image, const CRect& dest,
                                   const CRect& source, const platform::ImageBlend& blend) {
    buffer_.damage(dest);
    CairoDevice::drawImageScaled(image, dest, source, blend);
}

} // namespace toolkit::x11
