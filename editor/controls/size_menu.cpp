/*
 * Opens a pop-up menu of the toolkit's zoom sizes on a right-click and passes the chosen
 * percentage to the listener. Any other button, or a view with no frame or platform window, does
 * nothing.
 */
#include "editor/controls/size_menu.h"

#include "toolkit/buttons.h"
#include "toolkit/draw_context.h"
#include "toolkit/frame.h"
#include "toolkit/platform/popup_menu.h"

#include <string>
#include <vector>

CSizeMenu::CSizeMenu(const toolkit::CRect& size, SizeMenuListener& listener)
    : CView(size), listener_(listener) {}

void CSizeMenu::onMouseDown(toolkit::CDrawContext* context, const toolkit::CPoint& where,
                            std::int32_t buttons) {
    toolkit::CFrame* frame = getFrame();
    toolkit::platform::Window* window = frame ? frame->getPlatformWindow() : nullptr;
    if (!(buttons & toolkit::kButtonRight) || !window) {
        return;
    }
    const toolkit::Zoom zoom = frame->getZoom();
    std::vector<toolkit::platform::MenuItem> items;
    for (std::int32_t percent : toolkit::kZoomSizes) {
        toolkit::platform::MenuItem item;
        item.text = std::to_string(percent) + " %";
        item.literal = true;
        item.id = percent;
        item.checked = percent == zoom.percent();
        items.push_back(std::move(item));
    }
    // The menu is placed in screen coordinates. The click point is scaled to device pixels by the
    // current zoom, then moved by the context's screen offset, or by the window's top-left when
    // there is no context.
    const toolkit::CPoint screen =
        context ? context->getScreenOffset() : window->screenRect().topLeft();
    const toolkit::CPoint at = zoom.toDevice(where).offset(screen.h, screen.v);
    // The callback captures the listener, not this view, which is why the listener has to outlive
    // the frame.
    SizeMenuListener& listener = listener_;
    toolkit::platform::showPopupMenu(*window, items, at, true, zoom,
                                     [&listener](std::int32_t chosen) {
                                         // Only ids that Zoom::isOffered accepts reach the
                                         // listener, so its percent is always one of the offered
                                         // sizes.
                                         if (toolkit::Zoom::isOffered(chosen)) {
                                             listener.editorSizeChosen(chosen);
                                         }
                                     });
}
