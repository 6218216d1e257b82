#include "plugin/lv2/editor_ui.h"

#include "editor/ad_editor.h"
#include "plugin/auto_comp.h"
#include "plugin/lv2/lv2_compressor.h"
#include "plugin/lv2/port_values.h"
#include "presets/settings_store.h"

namespace amberlow::lv2 {

namespace {

// The local effect processes nothing; its filters are designed for some rate all the same.
constexpr double kLocalSampleRateHz = 48000.0;

} // namespace

EditorUi::EditorUi(Lv2Compressor* instance, const HostServices& host) : host_(host) {
    if (!instance) {
        local_ = std::make_unique<Lv2Compressor>(kLocalSampleRateHz, Lv2Compressor::HostFeatures{},
                                                 platformSettingsStore());
    }
    instance_ = instance ? instance : local_.get();
}

std::unique_ptr<EditorUi> EditorUi::open(toolkit::platform::NativeWindow parent,
                                         Lv2Compressor* instance, const HostServices& host) {
    if (!parent || !host.write) {
        return nullptr;
    }
    std::unique_ptr<EditorUi> ui(new EditorUi(instance, host));
    ERect* rect = nullptr;
    if (!ui->effect().dispatcher(effEditGetRect, 0, 0, &rect, 0.0f) || !rect) {
        return nullptr;
    }
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    ui->holder_ = toolkit::platform::createHolderWindow(parent, width, height);
    if (!ui->holder_) {
        return nullptr;
    }
    // Before the editor opens: opening may already ask the host for another size.
    ui->opened_ = true;
    ui->instance_->setEditListener(ui.get());
    // The program store, the files and the memory slots of an effect of the UI's own would act on
    // nothing the host keeps.
    ui->editor().offerPresetBar(instance != nullptr);
    void* holder = reinterpret_cast<void*>(ui->holder_->id());
    if (!ui->effect().dispatcher(effEditOpen, 0, 0, holder, 0.0f)) {
        return nullptr;
    }
    // The needle shows what the host reports of the meter port, from the port events.
    ui->editor().feedMeter(1.0);
    if (host.resize) {
        host.resize->ui_resize(host.resize->handle, width, height);
    }
    return ui;
}

EditorUi::~EditorUi() {
    if (opened_) {
        // The host may have destroyed its window, and the editor's with it, already: closing
        // then only lets go of what is left.
        effect().dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
        instance_->setEditListener(nullptr);
    }
    holder_.reset();
    local_.reset();
}

AutoComp& EditorUi::effect() {
    return instance_->effect();
}

ADEditor& EditorUi::editor() {
    // The effect always has its editor.
    return *static_cast<ADEditor*>(effect().getEditor());
}

void EditorUi::idle() {
    effect().dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
}

void EditorUi::portEvent(std::uint32_t port, float value) {
    const Port* row = portAt(port);
    if (!row || row->kind != PortKind::Control) {
        return;
    }
    if (row->direction == PortDirection::Output) {
        editor().feedMeter(meterGainOf(value));
    } else if (!(heldPorts_ & (1u << port))) {
        instance_->takePortEvent(*row, value);
    }
}

void EditorUi::touch(std::uint32_t port, bool grabbed) {
    if (grabbed) {
        heldPorts_ |= 1u << port;
    } else {
        heldPorts_ &= ~(1u << port);
    }
    if (host_.touch) {
        host_.touch->touch(host_.touch->handle, port, grabbed);
    }
}

void EditorUi::portEdited(std::uint32_t port, float value) {
    host_.write(host_.controller, port, sizeof(value), 0, &value);
}

bool EditorUi::resizeWindow(int width, int height) {
    if (!host_.resize || !holder_ ||
        host_.resize->ui_resize(host_.resize->handle, width, height) != 0) {
        return false;
    }
    holder_->resize(width, height);
    return true;
}

} // namespace amberlow::lv2
