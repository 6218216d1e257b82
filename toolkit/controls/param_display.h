// A control that shows its value as text in a box, with an optional frame, 3-D edges and a
// shadow under the text. It is also the base of the text edit and the option menu, which draw
// their own texts the same way.
#pragma once

#include "toolkit/color.h"
#include "toolkit/control.h"
#include "toolkit/font.h"
#include "toolkit/platform/text_field.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace toolkit {

// Display style bits.
inline constexpr std::int32_t kStyleMultiCheck = 0x1;     // option menu: a check mark per entry
inline constexpr std::int32_t kStyleShadowText = 0x4;     // text drawn over a shadow
inline constexpr std::int32_t kStyle3DIn = 0x80;          // sunken 3-D edges
inline constexpr std::int32_t kStyle3DOut = 0x100;        // raised 3-D edges
inline constexpr std::int32_t kStyleMenuAtTop = 0x200;    // option menu: pops up at the top edge
inline constexpr std::int32_t kStyleCheckCurrent = 0x400; // option menu: current entry checked
inline constexpr std::int32_t kStyleNoText = 0x800;
inline constexpr std::int32_t kStyleNoDraw = 0x1000;
inline constexpr std::int32_t kStyleDoubleClickEdit = 0x2000; // text edit: a double click edits
inline constexpr std::int32_t kStyleNoFrame = 0x4000;

// Format a value into text; the buffer's size bounds what they may write.
using CParamDisplayValueToStringProc = void (*)(float value, std::span<char> text);
using CParamDisplayValueToStringProcWithData = void (*)(float value, std::span<char> text,
                                                        void* userData);

class CParamDisplay : public CControl {
public:
    explicit CParamDisplay(const CRect& size, CBitmap* background = nullptr);

    // The setters of what is drawn mark the display dirty when the setting changes.
    virtual void setFont(std::int32_t fontId);
    virtual void setFontColor(CColor color);
    virtual void setBackColor(CColor color);
    virtual void setFrameColor(CColor color);
    virtual void setShadowColor(CColor color);
    virtual void setHorizontalAlign(std::int32_t align);
    // Takes precedence over the hook without data.
    virtual void setValueToStringWithData(CParamDisplayValueToStringProcWithData proc,
                                          void* userData);
    virtual void setValueToString(CParamDisplayValueToStringProc proc);
    virtual void setStyle(std::int32_t style);
    virtual void setFontStyle(std::int32_t style);
    // Off draws the text on an opaque box of the background colour.
    virtual void setTextTransparency(bool transparent);

    std::int32_t getFont() const { return fontId_; }
    CColor getFontColor() const { return fontColor_; }
    CColor getBackColor() const { return backColor_; }
    CColor getFrameColor() const { return frameColor_; }
    CColor getShadowColor() const { return shadowColor_; }
    std::int32_t getHorizontalAlign() const { return horizontalAlign_; }
    std::int32_t getStyle() const { return style_; }
    std::int32_t getFontStyle() const { return fontStyle_; }
    bool getTextTransparency() const { return textTransparent_; }

    bool isTypeOf(const char* className) const override;

    // Draws the box and text, over background in place of the control's own bitmap when given.
    void drawText(CDrawContext* context, const char* text, CBitmap* background = nullptr);

protected:
    // Room for any text the displays format or show, terminator included.
    static constexpr std::size_t kTextBufferSize = platform::kMaxTextLength + 1;

    CParamDisplay(const CRect& size, CControlListener* listener, std::int32_t tag,
                  CBitmap* background);

    void drawControl(CDrawContext* context) override;
    // Displays have no default to return to.
    bool resetsOnControlClick() const override { return false; }

    // The drawn value as the value-to-text hooks format it; false, writing nothing, without a
    // hook.
    bool formatValueByHook(std::span<char> text) const;
    // The top-left corner of the control's parent in frame coordinates.
    CPoint parentOrigin() const;

    void* userData_ = nullptr;

private:
    void drawEdges(CDrawContext* context) const;
    // Stores value in setting and marks the display dirty when that changed it.
    template <typename T> void change(T& setting, T value);

    CParamDisplayValueToStringProc valueToString_ = nullptr;
    CParamDisplayValueToStringProcWithData valueToStringWithData_ = nullptr;
    std::int32_t horizontalAlign_ = kAlignCenter;
    std::int32_t style_ = 0;
    std::int32_t fontId_ = kFontNormal;
    std::int32_t fontStyle_ = 0;
    CColor fontColor_ = kColorWhite;
    CColor backColor_ = kColorBlack;
    CColor frameColor_ = kColorBlack;
    CColor shadowColor_ = kColorRed;
    bool textTransparent_ = true;
};

} // namespace toolkit
