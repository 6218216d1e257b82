// The size an editor is shown at. Views, controls and their rectangles stay in the editor's own
// coordinates at every size; the drawing context and the frame map between those and the window's
// device pixels, so that no control learns about pixels.
#pragma once

#include "toolkit/rect.h"

#include <cstdint>

namespace toolkit {

// The sizes offered, in percent of the editor's own.
inline constexpr std::int32_t kZoomSizes[] = {100, 150, 200};

class Zoom {
public:
    constexpr Zoom() = default;
    // A size that is not offered is the editor's own.
    constexpr explicit Zoom(std::int32_t percent) : percent_(isOffered(percent) ? percent : 100) {}

    static constexpr bool isOffered(std::int32_t percent) {
        for (std::int32_t offered : kZoomSizes) {
            if (offered == percent) {
                return true;
            }
        }
        return false;
    }

    // The size that suits a screen of dpi dots per inch: 150 % from 144, 200 % from 192.
    static constexpr Zoom forScreenDpi(std::int32_t dpi) {
        return Zoom(dpi >= 192 ? 200 : dpi >= 144 ? 150 : 100);
    }

    constexpr std::int32_t percent() const { return percent_; }
    constexpr bool isIdentity() const { return percent_ == 100; }

    // A coordinate in device pixels, to the nearest (halves up), so that rectangles sharing an
    // edge still share it and a 309-pixel side becomes 464 at 150 %.
    constexpr std::int32_t toDevice(std::int32_t v) const {
        return floorDivide(2 * v * percent_ + 100, 200);
    }
    constexpr CPoint toDevice(CPoint p) const { return {toDevice(p.h), toDevice(p.v)}; }
    constexpr CRect toDevice(const CRect& r) const {
        return {toDevice(r.left), toDevice(r.top), toDevice(r.right), toDevice(r.bottom)};
    }
    // A length (a line width, a font's height): never less than one pixel when it was one.
    constexpr std::int32_t lengthToDevice(std::int32_t length) const {
        return length > 0 ? (toDevice(length) > 0 ? toDevice(length) : 1) : length;
    }

    // The editor pixel a device pixel lies in.
    constexpr std::int32_t toEditor(std::int32_t v) const { return floorDivide(v * 100, percent_); }
    constexpr CPoint toEditor(CPoint p) const { return {toEditor(p.h), toEditor(p.v)}; }
    // The editor rectangle covering a device rectangle: edges outwards.
    constexpr CRect coveringToEditor(const CRect& r) const {
        return {toEditor(r.left), toEditor(r.top), -toEditor(-r.right), -toEditor(-r.bottom)};
    }

    constexpr bool operator==(const Zoom&) const = default;

private:
    static constexpr std::int32_t floorDivide(std::int32_t a, std::int32_t b) {
        return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
    }

    std::int32_t percent_ = 100;
};

} // namespace toolkit
