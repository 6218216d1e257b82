#include "toolkit/offscreen_context.h"

#include "toolkit/frame.h"
#include "toolkit/platform/device.h"

#include <algorithm>

namespace toolkit {

// Draws into an in-memory device of width by height, first filled with a background colour, and
// later copies any part of it into another context's device. The device comes from the frame's
// window when there is a frame.
COffscreenContext::COffscreenContext(CFrame* frame, std::int32_t width, std::int32_t height,
                                     CColor background)
    : CDrawContext(frame, nullptr, nullptr), height_(height), width_(width),
      background_(background) {
    // Negative sizes are clamped: a width of -20 gives a clip from -20 to 0 and a device 0 pixels
    // wide.
    setClipStored(
        CRect(std::min(0, width), std::min(0, height), std::max(0, width), std::max(0, height)));
    surface_ = platform::createMemoryDevice(frame ? frame->getPlatformWindow() : nullptr,
                                            getZoom().toDevice(std::max(0, width)),
                                            getZoom().toDevice(std::max(0, height)));
    attachSystemContext(surface_.get());
    setFillColor(background);
    // Fill and frame share the background colour, so the border is the same colour as the inside.
    setFrameColor(background);
    const CRect all(0, 0, width, height);
    fillRect(all);
    drawRect(all);
}

COffscreenContext::~COffscreenContext() = default;

void COffscreenContext::copyTo(CDrawContext* destination, const CRect& dest, CPoint src) {
    // Nothing is copied when the destination has no device or the memory device failed.
    if (!destination || !destination->getSystemContext() || !surface_) {
        return;
    }
    // Both share the frame's zoom.
    const Zoom zoom = destination->getZoom();
    destination->getSystemContext()->copyFrom(
        *surface_, zoom.toDevice(dest.offsetBy(destination->getOffset())), zoom.toDevice(src));
}

} // namespace toolkit
