#include "toolkit/platform/text_field.h"

namespace toolkit::platform {

std::unique_ptr<TextField> createTextField(Window&, const CRect&, std::string_view,
                                           const TextFieldLook&, TextFieldEvents&) {
    return nullptr;
}

} // namespace toolkit::platform
