/*
 * Drives the plugin's editor in a headless window from fuzzer bytes, as a host and a user would.
 * runEditorEvents builds one EditorSession per input, reads a step kind, lets step read that
 * kind's fields and act on the editor, the host record or the scripted menus and dialogs, then
 * checks that parameters and the current program name stay in range. Pointer input is set as the
 * current state and queued, so the editor's polling sees the described sequence. The session's
 * destructor closes the editor and clears scripted headless state for the next input.
 */
#include "editor/ad_editor.h"
#include "editor_script.h"
#include "fuzz_audio.h"
#include "fuzz_check.h"
#include "fuzz_host.h"
#include "fuzz_targets.h"
#include "memory_settings_store.h"
#include "plugin/snapshot_request.h"
#include "presets/preset_system_effect.h"
#include "temporary_directory.h"
#include "toolkit/frame.h"
#include "toolkit/platform/headless/headless.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace amberlow::fuzz {

namespace {

namespace fs = std::filesystem;
namespace headless = toolkit::headless;
using toolkit::CPoint;
using toolkit::CRect;

// Room for the editor at its largest size, with some margin around it.
constexpr CRect kHostWindow(100, 50, 1000, 750);
// Caps keep a single step from consuming a large share of the input.
constexpr std::size_t kMaxMoves = 8;
constexpr std::size_t kMaxTyped = 40;
constexpr std::size_t kMaxChosenFile = 5000;
// Opening decodes and draws every bitmap, by far the slowest step: a few openings an input find
// what more would, many times faster.
constexpr int kMaxOpenings = 3;

class EditorSession {
public:
    // The effect is made with the session's own memory settings store, so no input sees another's
    // settings.
    EditorSession(FuzzBytes& bytes, const fs::path& folder)
        : bytes_(bytes), folder_(folder), effect_(makeEffect(settings_)) {
        require(effect_ != nullptr, "the effect is created");
        record_ = effect_->getAeffect();
    }
    // The editor is closed through the dispatcher before the effect goes, and the scripted menu,
    // dialog and pointer state is cleared afterwards, so nothing carries into the next input.
    ~EditorSession() {
        dispatch(effEditClose);
        effect_.reset();
        headless::scriptNextMenu({});
        headless::scriptNextFileDialog({});
        headless::forgetShownMenu();
        headless::forgetShownDialogs();
        headless::resetInput();
    }
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    void step(EditorStep kind);
    void requireSoundState();

private:
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.0f) {
        return record_->dispatcher(record_, opcode, index, value, ptr, opt);
    }
    ADEditor& editor() { return *static_cast<ADEditor*>(effect_->getEditor()); }
    // Returns null while the editor is closed or has no frame, which step uses to skip window
    // events.
    headless::ChildWindow* window() {
        toolkit::CFrame* frame = editor().getFrame();
        return frame ? headless::childWindow(frame->getPlatformWindow()) : nullptr;
    }

    // Wraps each coordinate into the window's size; with a width of 900, a raw 1000 becomes 100.
    CPoint takePoint() {
        return CPoint(bytes_.take<std::uint16_t>() % kHostWindow.width(),
                      bytes_.take<std::uint16_t>() % kHostWindow.height());
    }
    // The low six bits give the buttons and modifiers; higher bits are ignored.
    toolkit::platform::PointerButtons takeButtons() {
        const auto bits = bytes_.take<std::uint8_t>();
        toolkit::platform::PointerButtons buttons;
        buttons.left = bits & 1;
        buttons.right = bits & 2;
        buttons.middle = bits & 4;
        buttons.shift = bits & 8;
        buttons.control = bits & 16;
        buttons.alt = bits & 32;
        return buttons;
    }
    headless::PointerState onScreen(CPoint where, toolkit::platform::PointerButtons buttons) {
        // Window coordinates are shifted by the host window's origin to give screen coordinates.
        return {CPoint(kHostWindow.left + where.h, kHostWindow.top + where.v), buttons};
    }

    void press(headless::ChildWindow& target);
    void openOrClose();
    void type();
    void scriptFileDialog();

    FuzzBytes& bytes_;
    const fs::path& folder_;
    MemorySettingsStore settings_;
    headless::HostWindow hostWindow_{kHostWindow};
    EffectHandle effect_;
    AEffect* record_ = nullptr;
    int openings_ = 0;
};

// A press, a few moves with the buttons held and the release where the last move left the
// pointer, each state polled once, as the system reports them.
void EditorSession::press(headless::ChildWindow& target) {
    const CPoint where = takePoint();
    const auto buttons = takeButtons();
    headless::setPointer(onScreen(where, buttons));
    CPoint at = where;
    // Zero to kMaxMoves moves, each offset by a signed byte in both directions.
    for (std::size_t moves = bytes_.choose(kMaxMoves + 1); moves > 0; --moves) {
        at.h += bytes_.take<std::int8_t>();
        at.v += bytes_.take<std::int8_t>();
        headless::queuePointer(onScreen(at, buttons));
    }
    headless::queuePointer(onScreen(at, {}));
    // The press itself is reported at the starting point; the queued states supply the drag and
    // the release.
    target.press(where, buttons);
}

void EditorSession::openOrClose() {
    if (window()) {
        dispatch(effEditClose);
        return;
    }
    // Once the cap is reached, the step does nothing, consuming no further bytes.
    if (openings_ == kMaxOpenings) {
        return;
    }
    ++openings_;
    headless::setGesturesByEvents(bytes_.choose(2) == 1);
    constexpr std::int32_t kDpis[] = {96, 144, 192};
    headless::setScreenDpi(kDpis[bytes_.choose(std::size(kDpis))]);
    // Painting happens only when opening reports success, since window() would be null otherwise.
    if (dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(hostWindow_.handle())) == 1) {
        window()->paint(CRect(0, 0, kHostWindow.width(), kHostWindow.height()));
    }
}

void EditorSession::type() {
    // The text and the ending are read before checking for a field, so the stream stays aligned
    // whether or not a field is shown.
    const auto typed = bytes_.takeBytes(bytes_.choose(kMaxTyped + 1));
    // Endings 0 to 2 commit, cancel or drop focus; 3 leaves the field open.
    const std::size_t ending = bytes_.choose(4);
    headless::ScriptedTextField* field = headless::shownTextField();
    if (!field) {
        return;
    }
    field->type({reinterpret_cast<const char*>(typed.data()), typed.size()});
    switch (ending) {
    case 0:
        field->pressReturn();
        break;
    case 1:
        field->pressEscape();
        break;
    case 2:
        field->loseKeyboardFocus();
        break;
    default:
        break;
    }
}

// The next dialog is cancelled or answers a file holding bytes of the input; a file saved there
// stays in the fuzzer's own folder.
void EditorSession::scriptFileDialog() {
    if (bytes_.choose(2) == 0) {
        headless::scriptNextFileDialog({});
        return;
    }
    const fs::path chosen = folder_ / "chosen";
    // The file holds from 0 to kMaxChosenFile - 1 bytes, fewer at the end of the input.
    const auto content = bytes_.takeBytes(bytes_.take<std::uint16_t>() % kMaxChosenFile);
    std::ofstream(chosen, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(content.data()),
               static_cast<std::streamsize>(content.size()));
    // Overwriting the same path on each use keeps the folder to one file.
    headless::scriptNextFileDialog({chosen, {}});
}

void EditorSession::step(EditorStep kind) {
    headless::ChildWindow* shown = window();
    switch (kind) {
    case EditorStep::Press:
        if (shown) {
            press(*shown);
        }
        break;
    case EditorStep::Pointer: {
        // Fields are read even when no window is shown, keeping later steps aligned with the
        // bytes.
        const CPoint where = takePoint();
        const auto buttons = takeButtons();
        if (shown) {
            headless::setPointer(onScreen(where, buttons));
            shown->pointer(where, buttons);
        }
        break;
    }
    case EditorStep::Wheel: {
        const CPoint where = takePoint();
        const float notches = bytes_.take<std::int8_t>() / 4.0f;
        if (shown) {
            shown->wheel(where, notches);
        }
        break;
    }
    case EditorStep::Key: {
        const VstInt32 opcode = bytes_.choose(2) == 0 ? effEditKeyDown : effEditKeyUp;
        const VstInt32 character = bytes_.take<std::uint8_t>();
        // Virtual keys run from 0 through VKEY_PAGEDOWN; the modifier mask goes in the float
        // argument.
        const VstIntPtr virtualKey = static_cast<VstIntPtr>(bytes_.choose(VKEY_PAGEDOWN + 1));
        const float modifiers = static_cast<float>(bytes_.choose(16));
        dispatch(opcode, character, virtualKey, nullptr, modifiers);
        break;
    }
    case EditorStep::Type:
        type();
        break;
    case EditorStep::ScriptMenu: {
        headless::MenuScript script;
        // A path one or two levels deep, each level an item index from 0 to 39.
        for (std::size_t depth = 1 + bytes_.choose(2); depth > 0; --depth) {
            script.path.push_back(bytes_.choose(40));
        }
        script.answersLater = bytes_.choose(2) == 1;
        headless::scriptNextMenu(std::move(script));
        break;
    }
    case EditorStep::ScriptFileDialog:
        scriptFileDialog();
        break;
    case EditorStep::Idle:
        // Advances at most 255 * 8 = 2040 ticks before the idle call.
        headless::advanceTicks(bytes_.take<std::uint8_t>() * 8u);
        dispatch(effEditIdle);
        break;
    case EditorStep::OpenOrClose:
        openOrClose();
        break;
    case EditorStep::HostParameter: {
        // Indices run from -1 to kNumParams, so one below and one past the valid range are tried
        // too.
        const auto index = static_cast<VstInt32>(bytes_.choose(kNumParams + 2)) - 1;
        record_->setParameter(record_, index, takeControlValue(bytes_));
        break;
    }
    case EditorStep::HostProgram:
        dispatch(effSetProgram, 0, static_cast<VstIntPtr>(bytes_.choose(kNumPrograms + 2)) - 1);
        break;
    case EditorStep::HostRename: {
        // The buffer is one longer than the bytes taken and zero-filled, so the name always ends
        // in a zero.
        char name[kVstMaxProgNameLen + 1] = {};
        const auto taken = bytes_.takeBytes(kVstMaxProgNameLen);
        std::copy(taken.begin(), taken.end(), name);
        dispatch(effSetProgramName, 0, 0, name);
        break;
    }
    case EditorStep::AnswerMenu:
        headless::answerOpenMenu();
        break;
    // The only kind left is EditorSize; the sizes include zero and a negative one.
    default: {
        constexpr VstIntPtr kSizes[] = {100, 150, 200, 0, 175, -100};
        const VstIntPtr size = kSizes[bytes_.choose(std::size(kSizes))];
        // An open editor opens again at the new size.
        if (!shown || openings_ < kMaxOpenings) {
            // Resizing a shown editor counts as an opening, so it falls under kMaxOpenings.
            openings_ += shown ? 1 : 0;
            dispatch(effVendorSpecific, kEditorSizeRequest, size);
        }
        break;
    }
    }
}

// Runs after every step: each parameter must read within [0, 1], and the current program's name
// must fit CProgram::kMaxNameLength.
void EditorSession::requireSoundState() {
    auto& effect = static_cast<CPresetSystemEffect&>(*effect_);
    for (int i = 0; i < kNumParams; ++i) {
        const float value = effect.getParameter(i);
        require(value >= 0.0f && value <= 1.0f, "a parameter lies in [0, 1]");
    }
    require(std::strlen(effect.program(effect.getCurrentProgramIndex()).name()) <=
                CProgram::kMaxNameLength,
            "a program name is at most 24 bytes");
}

} // namespace

void runEditorEvents(Input input) {
    // Static, so the directory is made once per process and shared by every input.
    static const TemporaryDirectory folder;
    headless::resetInput();
    FuzzBytes bytes(input);
    EditorSession session(bytes, folder.path());
    // The loop stops once the bytes run out; a last step may still read zeros for its trailing
    // fields.
    while (!bytes.empty()) {
        session.step(
            static_cast<EditorStep>(bytes.choose(static_cast<std::size_t>(EditorStep::Count))));
        session.requireSoundState();
    }
}

} // namespace amberlow::fuzz
