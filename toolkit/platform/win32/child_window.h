// The frame's child window inside the host's window, and its window procedure.
#pragma once

#include "toolkit/platform/win32/drag_drop_session.h"
#include "toolkit/platform/win32/win32.h"
#include "toolkit/platform/window.h"

namespace toolkit::win32 {

class Win32ChildWindow : public platform::Window {
public:
    // Check handle() for success.
    Win32ChildWindow(HWND parent, const CRect& size, platform::WindowEvents& events);
    ~Win32ChildWindow() override;
    Win32ChildWindow(const Win32ChildWindow&) = delete;
    Win32ChildWindow& operator=(const Win32ChildWindow&) = delete;

    std::unique_ptr<platform::Device> openDevice() override;
    CRect screenRect() const override;
    void resize(std::int32_t width, std::int32_t height) override;
    bool resizeWithParents(std::int32_t width, std::int32_t height) override;
    CRect parentRect() const override;
    CPoint outerPosition() const override;
    // Windows delivers this window's messages through the host's message loop.
    void pullEvents() override;
    // A gesture polls the pointer: the host idles the editor through its callback meanwhile.
    bool carriesGesturesByEvents() const override { return false; }

    HWND handle() const { return window_; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    // A vertical or horizontal wheel notch: the editor's when a view uses it, else the host's.
    LRESULT wheel(UINT message, WPARAM wParam, LPARAM lParam);

    // Started before the window and ended after it, on the thread that opens and closes the
    // editor: the frame's drop target is registered and revoked within it.
    DragDropSession dragDropSession_;
    platform::WindowEvents& events_;
    HWND window_ = nullptr;
    bool classAcquired_ = false;
};

} // namespace toolkit::win32
