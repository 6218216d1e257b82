// The panel's background under the controls: a right-click there offers the editor's sizes
// ("100 %", "150 %", "200 %", the one shown checked); the chosen one goes to the listener.
#pragma once

#include "toolkit/view.h"

#include <cstdint>

class SizeMenuListener {
public:
    // percent is one of the sizes offered; the menu has closed by now.
    virtual void editorSizeChosen(std::int32_t percent) = 0;

protected:
    ~SizeMenuListener() = default;
};

class CSizeMenu : public toolkit::CView {
public:
    // listener outlives the frame the view is in.
    CSizeMenu(const toolkit::CRect& size, SizeMenuListener& listener);

    void onMouseDown(toolkit::CDrawContext* context, const toolkit::CPoint& where,
                     std::int32_t buttons) override;

private:
    SizeMenuListener& listener_;
};
