/*
 * Loads a bitmap resource by finding its embedded bytes by id, decoding them into a surface and
 * wrapping that surface as an image. The image takes over the decoder's reference. A missing id or
 * undecodable data yields null.
 */
#include "toolkit/platform/cairo/cairo_image.h"

#include "toolkit/platform/cairo/bmp_decoder.h"
#include "toolkit/platform/cairo/embedded_bitmaps.h"

namespace toolkit::platform {

std::unique_ptr<Image> loadImage(std::int32_t resourceId) {
    const cairo::EmbeddedBitmap* bitmap = cairo::findEmbeddedBitmap(resourceId);
    if (!bitmap) {
        return nullptr;
    }
    cairo_surface_t* surface = cairo::decodeBmp(bitmap->data, bitmap->size);
    if (!surface) {
        return nullptr;
    }
    return std::make_unique<cairo::CairoImage>(surface);
}

} // namespace toolkit::platform
