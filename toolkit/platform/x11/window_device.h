// A device drawing into a child window's back buffer outside a paint: every operation marks the
// area it may touch, and that area reaches the window when the device goes or the toolkit asks
// for pending paints, whichever comes first.
#pragma once

#include "toolkit/platform/cairo/cairo_device.h"
#include "toolkit/platform/x11/back_buffer.h"

namespace toolkit::x11 {

class WindowDevice : public cairo::CairoDevice {
public:
    explicit WindowDevice(BackBuffer& buffer);
    ~WindowDevice() override;
    WindowDevice(const WindowDevice&) = delete;
    WindowDevice& operator=(const WindowDevice&) = delete;

    void lineTo(CPoint p) override;
    void fillRect(const CRect& rect) override;
    void drawText(const char* text, const CRect& rect, std::int32_t align, bool opaque) override;
    void copyFrom(platform::Device& source, const CRect& dest, CPoint src) override;
    void drawImage(const platform::Image& image, const CRect& dest, CPoint src) override;
    void drawImageKeyed(const platform::Image& image, const CRect& dest, CPoint src,
                        CColor key) override;
    void drawImageBlended(const platform::Image& image, const CRect& dest, CPoint src,
                          std::uint8_t alpha) override;
    void drawImageScaled(const platform::Image& image, const CRect& dest, const CRect& source,
                         const platform::ImageBlend& blend) override;

private:
    BackBuffer& buffer_;
};

} // namespace toolkit::x11
