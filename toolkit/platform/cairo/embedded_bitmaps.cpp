/*
 * Keeps the bitmap tables registered at start-up in one function-local vector, created on first
 * use. Entries copy only the pointers, so the bytes must stay alive. Lookup is linear, and the
 * first matching id wins.
 */
#include "toolkit/platform/cairo/embedded_bitmaps.h"

#include <vector>

namespace toolkit::cairo {

namespace {
std::vector<EmbeddedBitmap>& registry() {
    static std::vector<EmbeddedBitmap> bitmaps;
    return bitmaps;
}
} // namespace

void registerEmbeddedBitmaps(const EmbeddedBitmap* table, std::size_t count) {
    registry().insert(registry().end(), table, table + count);
}

const EmbeddedBitmap* findEmbeddedBitmap(std::int32_t id) {
    for (const EmbeddedBitmap& bitmap : registry()) {
        if (bitmap.id == id) {
            return &bitmap;
        }
    }
    return nullptr;
}

} // namespace toolkit::cairo
