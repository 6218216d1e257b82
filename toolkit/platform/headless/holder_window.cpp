/*
 * Makes a holder window as a HostWindow on the virtual screen, so the handle it hands out is
 * recognised by HostWindow::exists and a child window opened inside attaches to it. Resizing keeps
 * its top-left corner.
 */
#include "toolkit/platform/holder_window.h"
#include "toolkit/platform/headless/headless.h"

namespace toolkit::headless {

namespace {

// A host window on the virtual screen, at the parent's corner where the parent is one.
class HeadlessHolderWindow : public platform::HolderWindow {
public:
    // A registered HostWindow parent at (40, 30) with 300 x 200 gives (40, 30, 340, 230); any
    // other parent gives (0, 0, 300, 200).
    HeadlessHolderWindow(platform::NativeWindow parent, std::int32_t width, std::int32_t height)
        : window_(CRect(0, 0, width, height)
                      .offsetBy(HostWindow::exists(parent)
                                    ? reinterpret_cast<HostWindow*>(parent)->screenRect.topLeft()
                                    : CPoint())) {}

    platform::NativeWindow id() const override { return window_.handle(); }

    void resize(std::int32_t width, std::int32_t height) override {
        const CPoint corner = window_.screenRect.topLeft();
        window_.screenRect = CRect(corner.h, corner.v, corner.h + width, corner.v + height);
    }

private:
    HostWindow window_;
};

} // namespace

} // namespace toolkit::headless

namespace toolkit::platform {

std::unique_ptr<HolderWindow> createHolderWindow(NativeWindow parent, std::int32_t width,
                                                 std::int32_t height) {
    // A null parent or a non-positive width or height gives no window.
    if (!parent || width <= 0 || height <= 0) {
        return nullptr;
    }
    return std::make_unique<headless::HeadlessHolderWindow>(parent, width, height);
}

} // namespace toolkit::platform
