#include "toolkit/platform/popup_menu.h"

#include "toolkit/platform/cairo/cairo_device.h"
#include "toolkit/platform/x11/back_buffer.h"
#include "toolkit/platform/x11/child_window.h"
#include "toolkit/platform/x11/error_trap.h"
#include "toolkit/platform/x11/menu_layout.h"
#include "toolkit/platform/x11/open_dialogs.h"
#include "toolkit/platform/x11/zoomed_surface.h"

#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace toolkit::x11 {

namespace {

constexpr CColor kMenuFace{242, 242, 242, 255};
constexpr CColor kMenuText{0, 0, 0, 255};
constexpr CColor kMenuGreyText{150, 150, 150, 255};
constexpr CColor kMenuHighlight{51, 102, 204, 255};
constexpr CColor kMenuHighlightText{255, 255, 255, 255};
constexpr CColor kMenuEdge{120, 120, 120, 255};
constexpr FontChoice kMenuFont{"sans-serif", 12, kFontWeightNormal, false, false, 0};
constexpr long kMenuEvents =
    ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
constexpr unsigned int kPointerGrabEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// A pop-up menu in an override-redirect window of its own, holding the pointer and keyboard
// until an entry is chosen or the menu is dismissed. It is fed from the editor's event pump, so
// the host goes on meanwhile, and answers from there. It is laid out and drawn in units of its
// own, which the editor's zoom maps to the window's pixels.
class MenuWindow : public OpenDialog {
public:
    MenuWindow(ChildWindow& owner, const std::vector<platform::MenuItem>& items, CPoint screen,
               Zoom zoom, platform::MenuAnswer answer)
        : OpenDialog(&owner), display_(owner.display()), items_(items), answer_(std::move(answer)),
          zoom_(zoom) {
        cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        {
            cairo::CairoDevice measure(scratch);
            measure.setFont(kMenuFont);
            layout_ = layOutMenu(items_, [&](const std::string& text) {
                return static_cast<std::int32_t>(measure.textAdvance(text.c_str()) + 0.5);
            });
        }
        cairo_surface_destroy(scratch);
        const int screenNumber = DefaultScreen(display_);
        const std::int32_t width = zoom_.toDevice(std::max(layout_.width, 1) + 2);
        const std::int32_t height = zoom_.toDevice(std::max(layout_.height, 1) + 2);
        // Kept on the screen, as far as it fits.
        const std::int32_t left =
            std::max(0, std::min(screen.h, DisplayWidth(display_, screenNumber) - width));
        const std::int32_t top =
            std::max(0, std::min(screen.v, DisplayHeight(display_, screenNumber) - height));
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.save_under = True;
        attributes.background_pixmap = None;
        attributes.event_mask = kMenuEvents;
        window_ = XCreateWindow(display_, RootWindow(display_, screenNumber), left, top,
                                static_cast<unsigned int>(width), static_cast<unsigned int>(height),
                                0, CopyFromParent, InputOutput, CopyFromParent,
                                CWOverrideRedirect | CWSaveUnder | CWBackPixmap | CWEventMask,
                                &attributes);
        buffer_ = std::make_unique<BackBuffer>(
            display_, window_, DefaultVisual(display_, screenNumber), width, height);
        canvas_ = zoomedSurface(buffer_->surface(), zoom_);
        XMapRaised(display_, window_);
        XSync(display_, False);
    }
    ~MenuWindow() override {
        ErrorTrap trap(display_);
        XUngrabPointer(display_, CurrentTime);
        XUngrabKeyboard(display_, CurrentTime);
        cairo_surface_destroy(canvas_);
        buffer_.reset();
        XDestroyWindow(display_, window_);
    }
    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;

    ::Window window() const override { return window_; }

    // Takes the pointer and keyboard and shows the entries; a menu that cannot have them is
    // dismissed at once.
    void start() {
        const bool grabbed =
            XGrabPointer(display_, window_, False, kPointerGrabEvents, GrabModeAsync, GrabModeAsync,
                         None, None, CurrentTime) == GrabSuccess &&
            XGrabKeyboard(display_, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                GrabSuccess;
        if (!grabbed) {
            finish();
            return;
        }
        paint();
    }

    // Dismissed: a menu left on the screen of a hidden editor would keep the host's keyboard and
    // take the user's next click.
    void ownerHidden() override { finish(); }

    void handleEvent(const XEvent& event) override {
        handle(event);
        if (done_) {
            finish();
        }
    }

private:
    void handle(const XEvent& event) {
        switch (event.type) {
        case Expose:
            if (event.xexpose.count == 0) {
                paint();
            }
            break;
        case MotionNotify:
            moved_ = true;
            // Outside, the pointer leaves the entry the keys have reached as it is.
            if (inside(event.xmotion.x, event.xmotion.y)) {
                highlight(layout_.entryAt(inMenu(event.xmotion.x, event.xmotion.y)));
            }
            break;
        case ButtonPress:
            if (!inside(event.xbutton.x, event.xbutton.y)) {
                done_ = true;
            } else {
                pressedInside_ = true;
            }
            break;
        case ButtonRelease:
            // The release of the press that opened the menu chooses only after a move.
            if (inside(event.xbutton.x, event.xbutton.y) && (moved_ || pressedInside_)) {
                choose(layout_.entryAt(inMenu(event.xbutton.x, event.xbutton.y)));
            }
            break;
        case KeyPress:
            key(XLookupKeysym(const_cast<XKeyEvent*>(&event.xkey), 0));
            break;
        default:
            break;
        }
    }

    // A point in the menu window's pixels in the layout's units, inside the frame.
    CPoint inMenu(int x, int y) const {
        const CPoint at = zoom_.toEditor(CPoint(x, y));
        return CPoint(at.h - 1, at.v - 1);
    }

    // Whether a point in the menu window's coordinates is on the menu.
    bool inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < buffer_->width() && y < buffer_->height();
    }

    void key(KeySym symbol) {
        switch (symbol) {
        case XK_Escape:
            done_ = true;
            break;
        case XK_Return:
        case XK_KP_Enter:
        case XK_space:
            choose(highlighted_);
            break;
        case XK_Down:
        case XK_KP_Down:
        case XK_Up:
        case XK_KP_Up:
            if (!layout_.entries.empty()) {
                const bool down = symbol == XK_Down || symbol == XK_KP_Down;
                const std::size_t from =
                    highlighted_.value_or(down ? layout_.entries.size() - 1 : 0);
                highlight(layout_.step(from, down));
            }
            break;
        default:
            break;
        }
    }

    // The answer may close the owner or open another menu: this one is gone first.
    void finish() {
        platform::MenuAnswer answer = std::move(answer_);
        const std::int32_t chosen = chosen_;
        takeOutDialog(this).reset();
        answer(chosen);
    }

    void choose(std::optional<std::size_t> entry) {
        if (entry && layout_.entries[*entry].choosable()) {
            chosen_ = layout_.entries[*entry].item->id;
            done_ = true;
        }
    }

    void highlight(std::optional<std::size_t> entry) {
        if (entry && !layout_.entries[*entry].choosable()) {
            entry.reset();
        }
        if (entry != highlighted_) {
            highlighted_ = entry;
            paint();
        }
    }

    void paint() {
        const CRect all(0, 0, layout_.width + 2, layout_.height + 2);
        {
            cairo::CairoDevice device(canvas_);
            device.setBrush(kMenuEdge);
            device.fillRect(all);
            device.setBrush(kMenuFace);
            device.fillRect(CRect(1, 1, all.right - 1, all.bottom - 1));
            device.setFont(kMenuFont);
            for (std::size_t i = 0; i < layout_.entries.size(); ++i) {
                paintEntry(device, layout_.entries[i], highlighted_ == i);
            }
        }
        buffer_->damage(CRect(0, 0, buffer_->width(), buffer_->height()));
        ErrorTrap trap(display_);
        buffer_->present();
    }

    static void paintEntry(cairo::CairoDevice& device, const MenuEntry& entry, bool highlighted) {
        const CRect r = entry.rect.offsetBy(CPoint(1, 1));
        const platform::MenuItem& item = *entry.item;
        if (item.kind == platform::MenuItem::Kind::separator) {
            device.setBrush(kMenuGreyText);
            const std::int32_t middle = (r.top + r.bottom) / 2;
            device.fillRect(CRect(r.left + 4, middle, r.right - 4, middle + 1));
            return;
        }
        if (highlighted) {
            device.setBrush(kMenuHighlight);
            device.fillRect(r);
        }
        const CColor text = highlighted         ? kMenuHighlightText
                            : entry.choosable() ? kMenuText
                                                : kMenuGreyText;
        device.setBrush(text);
        if (item.checked) {
            // A small square marks the current entry.
            const std::int32_t middle = (r.top + r.bottom) / 2;
            device.fillRect(CRect(r.left + 7, middle - 3, r.left + 13, middle + 3));
        }
        device.setTextColor(text);
        device.drawText(entry.shown.c_str(),
                        CRect(r.left + kMenuTextLeft, r.top, r.right - kMenuTextRightPad, r.bottom),
                        kAlignLeft, false);
    }

    Display* display_;
    // The layout points into the menu's own copy of the items.
    std::vector<platform::MenuItem> items_;
    platform::MenuAnswer answer_;
    MenuLayout layout_;
    Zoom zoom_;
    ::Window window_ = 0;
    std::unique_ptr<BackBuffer> buffer_;
    // Draws onto the buffer in the layout's units.
    cairo_surface_t* canvas_ = nullptr;
    std::optional<std::size_t> highlighted_;
    std::int32_t chosen_ = 0;
    bool done_ = false;
    bool moved_ = false;
    bool pressedInside_ = false;
};

} // namespace

} // namespace toolkit::x11

namespace toolkit::platform {

void showPopupMenu(Window& owner, const std::vector<MenuItem>& items, CPoint screen, bool,
                   Zoom zoom, MenuAnswer answer) {
    auto& window = static_cast<x11::ChildWindow&>(owner);
    if (items.empty() || !window.events()) {
        answer(0);
        return;
    }
    x11::ErrorTrap trap(window.display());
    auto menu = std::make_unique<x11::MenuWindow>(window, items, screen, zoom, std::move(answer));
    x11::MenuWindow* shown = menu.get();
    x11::openDialog(std::move(menu));
    shown->start();
}

} // namespace toolkit::platform
