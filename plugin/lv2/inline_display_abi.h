// Ardour's inline-display extension: a small picture of the plug-in that the host shows in its
// mixer strip. No standard header describes it, so the plug-in declares what it uses here, in
// the layouts the host expects (C structs, natural alignment).
#pragma once

#include <lv2/core/lv2.h>

#include <cstdint>

namespace amberlow::lv2 {

#define AMBERLOW_INLINE_DISPLAY_URI "http://harrisonconsoles.com/lv2/inlinedisplay"
// The plug-in's extension data.
inline constexpr const char* kInlineDisplayInterfaceUri = AMBERLOW_INLINE_DISPLAY_URI "#interface";
// The host's feature, passed to instantiate.
inline constexpr const char* kInlineDisplayQueueDrawUri = AMBERLOW_INLINE_DISPLAY_URI "#queue_draw";
#undef AMBERLOW_INLINE_DISPLAY_URI

// A picture the plug-in owns: cairo ARGB32 pixels (premultiplied alpha, native byte order), valid
// from the first render until the instance is cleaned up.
struct InlineDisplayImage {
    unsigned char* data;
    int width;
    int height;
    // Bytes per row.
    int stride;
};

// The host's feature: queue_draw(handle) asks the host to call render later. Real-time safe.
struct InlineDisplayQueueDraw {
    void* handle;
    void (*queue_draw)(void* handle);
};

// The plug-in's interface: render is called outside the audio thread, after queue_draw, with the
// largest size the host shows; it answers a picture of that size or smaller, or null.
struct InlineDisplayInterface {
    InlineDisplayImage* (*render)(LV2_Handle instance, std::uint32_t maxWidth,
                                  std::uint32_t maxHeight);
};

} // namespace amberlow::lv2
