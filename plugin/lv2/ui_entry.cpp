// The LV2 binary's second entry point: the descriptor of the editor's UI, whose functions lead to
// an EditorUi. The UI lives in the plug-in's own binary, so that with instance-access the handle
// the host passes is an Lv2Compressor of this very code.
#include "plugin/lv2/editor_ui.h"
#include "plugin/lv2/feature_data.h"
#include "plugin/lv2/plugin_uris.h"

#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <cstring>

namespace {

using amberlow::lv2::EditorUi;
using amberlow::lv2::featureData;

EditorUi* uiOf(LV2UI_Handle handle) {
    return static_cast<EditorUi*>(handle);
}

LV2UI_Handle instantiateUi(const LV2UI_Descriptor*, const char* pluginUri, const char*,
                           LV2UI_Write_Function write, LV2UI_Controller controller,
                           LV2UI_Widget* widget, const LV2_Feature* const* features) {
    if (!pluginUri || std::strcmp(pluginUri, amberlow::lv2::kPluginUri) != 0 || !widget) {
        return nullptr;
    }
    EditorUi::HostServices host;
    host.write = write;
    host.controller = controller;
    host.touch = static_cast<const LV2UI_Touch*>(featureData(features, LV2_UI__touch));
    host.resize = static_cast<const LV2UI_Resize*>(featureData(features, LV2_UI__resize));
    const auto parent =
        reinterpret_cast<toolkit::platform::NativeWindow>(featureData(features, LV2_UI__parent));
    auto* instance =
        static_cast<amberlow::lv2::Lv2Compressor*>(featureData(features, LV2_INSTANCE_ACCESS_URI));
    // Nothing may escape into the host: a UI that cannot be made is none.
    try {
        std::unique_ptr<EditorUi> ui = EditorUi::open(parent, instance, host);
        if (!ui) {
            return nullptr;
        }
        *widget = reinterpret_cast<LV2UI_Widget>(ui->widget());
        return ui.release();
    } catch (...) {
        return nullptr;
    }
}

void cleanupUi(LV2UI_Handle handle) {
    delete uiOf(handle);
}

// jalv delivers port updates it still holds after it has let the UI go, with a null handle: there
// is nothing left to show them on.
void portEventUi(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format,
                 const void* buffer) {
    if (handle && format == 0 && size == sizeof(float) && buffer) {
        float value;
        std::memcpy(&value, buffer, sizeof(value));
        uiOf(handle)->portEvent(port, value);
    }
}

// The editor lives in the host's window and is never closed by the user apart from it: the host
// may always call again.
int idleUi(LV2UI_Handle handle) {
    if (handle) {
        uiOf(handle)->idle();
    }
    return 0;
}

const void* uiExtensionData(const char* uri) {
    static const LV2UI_Idle_Interface idleInterface = {idleUi};
    return std::strcmp(uri, LV2_UI__idleInterface) == 0 ? &idleInterface : nullptr;
}

const LV2UI_Descriptor kUiDescriptor = {
    amberlow::lv2::kUiUri, instantiateUi, cleanupUi, portEventUi, uiExtensionData,
};

} // namespace

extern "C" __attribute__((visibility("default"))) const LV2UI_Descriptor*
lv2ui_descriptor(uint32_t index) {
    return index == 0 ? &kUiDescriptor : nullptr;
}
