#include "toolkit/platform/screen.h"

#include "toolkit/platform/x11/connection.h"

#include <X11/Xresource.h>

#include <cstdlib>
#include <cstring>

namespace toolkit::platform {

// Desktops tell X applications the density they scale for through the Xft.dpi resource, which
// the server's resource string carries (the screen's own millimetres are often made up).
std::int32_t screenDpi(NativeWindow) {
    constexpr std::int32_t kUnscaled = 96;
    x11::Connection* connection = x11::Connection::get();
    const char* resources = connection ? XResourceManagerString(connection->display()) : nullptr;
    if (!resources) {
        return kUnscaled;
    }
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    std::int32_t dpi = kUnscaled;
    char* type = nullptr;
    XrmValue value{};
    if (database && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr &&
        type && std::strcmp(type, "String") == 0) {
        const double read = std::strtod(value.addr, nullptr);
        if (read >= 24.0 && read <= 1200.0) {
            dpi = static_cast<std::int32_t>(read + 0.5);
        }
    }
    if (database) {
        XrmDestroyDatabase(database);
    }
    return dpi;
}

} // namespace toolkit::platform
