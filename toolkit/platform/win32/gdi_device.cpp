/*
 * Draws through a GDI device context on Windows. A device borrows a painting context, takes a
 * window's own until it is destroyed, or owns a memory context with its own bitmap. Pens, brushes
 * and fonts it creates replace the selected ones and are deleted when replaced or destroyed, after
 * the objects found at creation are selected back. Wide lines, keyed images and scaled images are
 * drawn by hand: squares along Bresenham steps, the colour-key blit or a mask, and area averaging
 * of premultiplied pixels before the alpha blit.
 */
#include "toolkit/platform/win32/gdi_device.h"

#include "toolkit/platform/line_steps.h"
#include "toolkit/platform/win32/blits.h"
#include "toolkit/platform/win32/child_window.h"
#include "toolkit/platform/win32/gdi_color.h"
#include "toolkit/platform/win32/gdi_font.h"
#include "toolkit/platform/win32/gdi_image.h"
#include "toolkit/platform/win32/pixel_surface.h"
#include "toolkit/platform/win32/windows1252.h"

namespace toolkit::win32 {

namespace {

// Selects a bitmap into a temporary memory context for as long as it lives.
class BitmapSource {
public:
    // Remembers the memory context's previous bitmap so the destructor can select it back before
    // deleting the context; the bitmap itself stays the caller's.
    BitmapSource(HDC compatibleWith, HBITMAP bitmap)
        : dc_(CreateCompatibleDC(compatibleWith)), previous_(SelectObject(dc_, bitmap)) {}
    ~BitmapSource() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    BitmapSource(const BitmapSource&) = delete;
    BitmapSource& operator=(const BitmapSource&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Precondition: the image was made by this back end as a GdiImage; the static cast does not check.
HBITMAP bitmapOf(const platform::Image& image) {
    return static_cast<const GdiImage&>(image).bitmap();
}

// Selects created in place of owned and deletes owned; false, changing nothing, when the object
// could not be created.
template <typename Handle> bool replaceSelected(HDC dc, Handle created, Handle& owned) {
    // A failed creation leaves the old object selected and owned, so a failing setPen keeps the
    // previous pen together with its recorded colour and width.
    if (!created) {
        return false;
    }
    // The new object is selected before the old one is deleted, since GDI does not delete an
    // object still selected into a context.
    SelectObject(dc, created);
    if (owned) {
        DeleteObject(owned);
    }
    owned = created;
    return true;
}

// Pixels copied from a bitmap as premultiplied ones: opaque, except those of the key colour when
// keyed, which become wholly transparent.
void premultiply(const PixelRows& rows, const platform::ImageBlend& blend) {
    // The key is built as 0x00RRGGBB to match the low 24 bits of each copied pixel: a key of (255,
    // 0, 255) gives 0xFF00FF, so such a pixel becomes 0 and any other gets alpha 0xFF, which for
    // an opaque pixel is already premultiplied.
    const bool keyed = blend.kind == platform::ImageBlend::Kind::keyed;
    const std::uint32_t key = (std::uint32_t{blend.key.red} << 16) |
                              (std::uint32_t{blend.key.green} << 8) | blend.key.blue;
    for (std::uint32_t& pixel : rows.pixels) {
        const std::uint32_t colour = pixel & 0xFFFFFFu;
        pixel = keyed && colour == key ? 0u : 0xFF000000u | colour;
    }
}

} // namespace

// Records the brush, pen and font selected at creation, which the destructor puts back; text is
// drawn without filling its background unless drawText asks for it.
GdiDevice::GdiDevice(HDC dc)
    : dc_(dc), previousBrush_(GetCurrentObject(dc, OBJ_BRUSH)),
      previousPen_(GetCurrentObject(dc, OBJ_PEN)), previousFont_(GetCurrentObject(dc, OBJ_FONT)) {
    SetBkMode(dc_, TRANSPARENT);
}

// The context stays the caller's: destruction only selects the original objects back and neither
// releases nor deletes it.
std::unique_ptr<GdiDevice> GdiDevice::borrowed(HDC dc) {
    return std::unique_ptr<GdiDevice>(new GdiDevice(dc));
}

// The destructor gives this context back to window with ReleaseDC.
std::unique_ptr<GdiDevice> GdiDevice::ofWindow(HWND window) {
    std::unique_ptr<GdiDevice> device(new GdiDevice(GetDC(window)));
    device->releaseTo_ = window;
    return device;
}

// The context of compatibleWith, or of the whole screen when it is null, is only borrowed to make
// a matching memory context and bitmap, then released at once; the device owns both of those.
std::unique_ptr<GdiDevice> GdiDevice::inMemory(HWND compatibleWith, std::int32_t width,
                                               std::int32_t height) {
    HDC screen = GetDC(compatibleWith);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP surface = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(compatibleWith, screen);
    std::unique_ptr<GdiDevice> device(new GdiDevice(memory));
    device->surface_ = surface;
    // Keeps the memory context's initial bitmap, to select it back before the context is deleted.
    device->previousSurface_ = SelectObject(memory, surface);
    return device;
}

// The originals go back in before the owned objects are deleted, because a selected object would
// not be deleted.
GdiDevice::~GdiDevice() {
    SelectObject(dc_, previousBrush_);
    SelectObject(dc_, previousPen_);
    SelectObject(dc_, previousFont_);
    for (HGDIOBJ own :
         {static_cast<HGDIOBJ>(brush_), static_cast<HGDIOBJ>(pen_), static_cast<HGDIOBJ>(font_)}) {
        if (own) {
            DeleteObject(own);
        }
    }
    // A memory device owns its context and bitmap and deletes them; a window device gives its
    // context back; a borrowed one does neither.
    if (surface_) {
        SelectObject(dc_, previousSurface_);
        DeleteDC(dc_);
        DeleteObject(surface_);
    } else if (releaseTo_) {
        ReleaseDC(releaseTo_, dc_);
    }
}

// Colour and width are kept only when the pen was made, so that the wide path of lineTo draws with
// the pen actually selected.
void GdiDevice::setPen(CColor color, std::int32_t width) {
    LOGPEN description{PS_SOLID, POINT{width, 0}, rgb(color)};
    if (replaceSelected(dc_, CreatePenIndirect(&description), pen_)) {
        penColor_ = rgb(color);
        penWidth_ = width;
    }
}

// False when the brush could not be made; the previous brush stays selected, and fillRect goes on
// using it.
bool GdiDevice::setBrush(CColor color) {
    LOGBRUSH description{BS_SOLID, rgb(color), 0};
    return replaceSelected(dc_, CreateBrushIndirect(&description), brush_);
}

void GdiDevice::setFont(const FontChoice& font) {
    replaceSelected(dc_, createFont(font), font_);
}

void GdiDevice::setTextColor(CColor color) {
    SetTextColor(dc_, rgb(color));
}

void GdiDevice::setTextBackground(CColor color) {
    SetBkColor(dc_, rgb(color));
}

// Replaces any earlier clip with rect; SelectClipRgn copies the region, so it can be deleted at
// once.
void GdiDevice::setClip(const CRect& rect) {
    HRGN region = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    SelectClipRgn(dc_, region);
    DeleteObject(region);
}

void GdiDevice::moveTo(CPoint p) {
    MoveToEx(dc_, p.h, p.v, nullptr);
}

void GdiDevice::lineTo(CPoint p) {
    // Thin lines go to GDI, which leaves out the end point just as forEachLineStep does.
    if (penWidth_ <= 1) {
        LineTo(dc_, p.h, p.v);
        return;
    }
    // GDI's wide pens round both ends and reach past the end point. A wide line here is a square
    // of the pen's width at every step up to, not including, the end point: its ends are as
    // square as its thin lines', and it covers what the other back ends cover.
    POINT from{};
    GetCurrentPositionEx(dc_, &from);
    HBRUSH brush = CreateSolidBrush(penColor_);
    if (brush) {
        // half centres odd widths on the step and puts the extra pixel of even widths right and
        // below: width 3 gives half 1 and a square from at-1 to at+2, width 4 gives half 1 and
        // at-1 to at+3.
        const std::int32_t half = (penWidth_ - 1) / 2;
        platform::forEachLineStep(CPoint(from.x, from.y), p, [&](CPoint at) {
            const RECT square{at.h - half, at.v - half, at.h - half + penWidth_,
                              at.v - half + penWidth_};
            FillRect(dc_, &square, brush);
        });
        DeleteObject(brush);
    }
    // The current position moves to p as LineTo would, so consecutive lineTo calls join up.
    MoveToEx(dc_, p.h, p.v, nullptr);
}

void GdiDevice::fillRect(const CRect& rect) {
    RECT area{rect.left, rect.top, rect.right, rect.bottom};
    // Fills with the brush last selected by setBrush; the null pen is swapped in around the fill
    // and the previous pen put back.
    HGDIOBJ previousPen = SelectObject(dc_, GetStockObject(NULL_PEN));
    FillRect(dc_, &area, static_cast<HBRUSH>(GetCurrentObject(dc_, OBJ_BRUSH)));
    SelectObject(dc_, previousPen);
}

void GdiDevice::drawText(const char* text, const CRect& rect, std::int32_t align, bool opaque) {
    // The background is opaque, in the colour set by setTextBackground, only for this call; the
    // mode goes back to transparent after it.
    SetBkMode(dc_, opaque ? OPAQUE : TRANSPARENT);
    RECT area{rect.left, rect.top, rect.right, rect.bottom};
    // Any align other than centre or right draws left-aligned.
    const UINT horizontal = align == kAlignCenter  ? DT_CENTER
                            : align == kAlignRight ? DT_RIGHT
                                                   : DT_LEFT;
    // The text is Windows-1252 bytes, widened for DrawTextW; DT_NOPREFIX shows "&" as it stands,
    // and DT_SINGLELINE with DT_VCENTER centres one line vertically in rect.
    const std::wstring wide = windows1252ToWide(text);
    DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &area,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | horizontal);
    SetBkMode(dc_, TRANSPARENT);
}

// source must also be a GdiDevice; an area of dest's size is copied from src without scaling.
void GdiDevice::copyFrom(platform::Device& source, const CRect& dest, CPoint src) {
    BitBlt(dc_, dest.left, dest.top, dest.width(), dest.height(),
           static_cast<GdiDevice&>(source).dc_, src.h, src.v, SRCCOPY);
}

void GdiDevice::drawImage(const platform::Image& image, const CRect& dest, CPoint src) {
    const BitmapSource source(dc_, bitmapOf(image));
    BitBlt(dc_, dest.left, dest.top, dest.width(), dest.height(), source.dc(), src.h, src.v,
           SRCCOPY);
}

void GdiDevice::drawImageKeyed(const platform::Image& image, const CRect& dest, CPoint src,
                               CColor key) {
    const BitmapSource source(dc_, bitmapOf(image));
    // Uses the system's colour-key blit when it is available, otherwise the mask-based one.
    if (ColorKeyBlit blit = colorKeyBlit()) {
        blit(dc_, dest.left, dest.top, dest.width(), dest.height(), source.dc(), src.h, src.v,
             dest.width(), dest.height(), rgb(key));
    } else {
        maskedBlit(source.dc(), dest, src, key);
    }
}

// Without the colour-key blit: a one-bit mask of the key-coloured pixels, and the source
// XORed in, masked and XORed again, which leaves the destination wherever the mask is set.
void GdiDevice::maskedBlit(HDC source, const CRect& dest, CPoint src, CColor key) {
    // Copying a colour source into a one-bit bitmap sets a bit wherever the pixel equals the
    // source's background colour, set to key for that copy; then dest ^= src, dest &= mask, dest
    // ^= src, so where the mask is set dest^src^src leaves dest, and where it is clear 0^src gives
    // src.
    const int w = dest.width();
    const int h = dest.height();
    HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
    {
        const BitmapSource maskContext(dc_, mask);
        const COLORREF sourceBackground = SetBkColor(source, rgb(key));
        BitBlt(maskContext.dc(), 0, 0, w, h, source, src.h, src.v, SRCCOPY);
        SetBkColor(source, sourceBackground);

        // A one-bit source blitted onto colour turns set bits into the background colour and clear
        // bits into the text colour, so white and black make the mask all ones where keyed and all
        // zeros elsewhere for SRCAND.
        const COLORREF background = SetBkColor(dc_, RGB(255, 255, 255));
        const COLORREF text = SetTextColor(dc_, RGB(0, 0, 0));
        BitBlt(dc_, dest.left, dest.top, w, h, source, src.h, src.v, SRCINVERT);
        BitBlt(dc_, dest.left, dest.top, w, h, maskContext.dc(), 0, 0, SRCAND);
        BitBlt(dc_, dest.left, dest.top, w, h, source, src.h, src.v, SRCINVERT);
        SetBkColor(dc_, background);
        SetTextColor(dc_, text);
    }
    DeleteObject(mask);
}

void GdiDevice::drawImageBlended(const platform::Image& image, const CRect& dest, CPoint src,
                                 std::uint8_t alpha) {
    // Nothing is drawn when the alpha blit is unavailable.
    AlphaBlit blit = alphaBlit();
    if (!blit) {
        return;
    }
    const BitmapSource source(dc_, bitmapOf(image));
    // Constant alpha only, without per-pixel alpha: alpha 128 lays the image at half strength over
    // the destination.
    blit(dc_, dest.left, dest.top, dest.width(), dest.height(), source.dc(), src.h, src.v,
         dest.width(), dest.height(), BLENDFUNCTION{AC_SRC_OVER, 0, alpha, 0});
}

void GdiDevice::drawImageScaled(const platform::Image& image, const CRect& dest,
                                const CRect& source, const platform::ImageBlend& blend) {
    // Empty or inverted rectangles draw nothing, which also keeps the divisions by size in
    // averageByArea away from zero.
    if (dest.width() <= 0 || dest.height() <= 0 || source.width() <= 0 || source.height() <= 0) {
        return;
    }
    // GDI's own stretching keys or blends pixel by pixel after sampling, which leaves keyed edges
    // jagged: the filtering is done here, on premultiplied pixels.
    PixelSurface original(dc_, source.width(), source.height());
    PixelSurface scaled(dc_, dest.width(), dest.height());
    if (!original.isValid() || !scaled.isValid()) {
        return;
    }
    {
        const BitmapSource bitmap(dc_, bitmapOf(image));
        BitBlt(original.dc(), 0, 0, source.width(), source.height(), bitmap.dc(), source.left,
               source.top, SRCCOPY);
    }
    // GDI may batch the copy; flushing it makes sure the pixels are in the surface before the CPU
    // reads them.
    GdiFlush();
    premultiply(original.rows(), blend);
    averageByArea(original.rows(), scaled.rows());
    // Opaque images copy the averaged pixels straight, ignoring their alpha; keyed ones use a
    // constant of 255 so that only the per-pixel alpha from premultiply counts, and blended ones
    // scale it by blend.alpha; without the alpha blit, keyed and blended images are not drawn.
    if (blend.kind == platform::ImageBlend::Kind::opaque) {
        BitBlt(dc_, dest.left, dest.top, dest.width(), dest.height(), scaled.dc(), 0, 0, SRCCOPY);
    } else if (AlphaBlit blit = alphaBlit()) {
        const BYTE alpha = blend.kind == platform::ImageBlend::Kind::blended ? blend.alpha : 255;
        blit(dc_, dest.left, dest.top, dest.width(), dest.height(), scaled.dc(), 0, 0, dest.width(),
             dest.height(), BLENDFUNCTION{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA});
    }
}

// Reads back the context's colour; GDI gives no alpha here, so the pixel is reported opaque.
CColor GdiDevice::pixel(CPoint p) {
    const COLORREF c = GetPixel(dc_, p.h, p.v);
    return CColor{GetRValue(c), GetGValue(c), GetBValue(c), 255};
}

} // namespace toolkit::win32

namespace toolkit::platform {

// A null compatibleWith makes the memory device match the screen; a window given must be a
// Win32ChildWindow, since the cast does not check.
std::unique_ptr<Device> createMemoryDevice(Window* compatibleWith, std::int32_t width,
                                           std::int32_t height) {
    HWND window =
        compatibleWith ? static_cast<win32::Win32ChildWindow*>(compatibleWith)->handle() : nullptr;
    return win32::GdiDevice::inMemory(window, width, height);
}

} // namespace toolkit::platform
