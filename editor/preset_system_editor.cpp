/*
 * Builds and runs the editor's preset bar: a program name field, a program menu, step arrows, four
 * bank and preset file buttons and four memory buttons, all placed from the window's bottom edge.
 * Control changes arrive in valueChanged, which turns them into renames, program selections and
 * memory actions on the effect. File button operations are passed on to procedures_. A name being
 * typed is committed before any program change the editor makes, and beginEdit records which
 * program an edit started on. Host renames that arrive off the window thread are recorded under
 * renameMutex_ and applied later, at the latest when the bar closes.
 */
#include "editor/preset_system_editor.h"

#include "editor/controls/save_load_button.h"
#include "editor/controls/tav_on_off_button.h"
#include "editor/controls/tav_rocker_switch.h"
#include "editor/controls/unavailable_cover.h"
#include "editor/loaded_bitmap.h"
#include "presets/factory_programs.h"
#include "presets/preset_system_effect.h"
#include "presets/program.h"
#include "toolkit/controls/option_menu.h"
#include "toolkit/controls/text_edit.h"
#include "toolkit/frame.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <utility>

namespace {

using toolkit::CRect;

constexpr std::int32_t kPanelBitmap = 12128;
constexpr std::int32_t kRockerBitmap = 19997;
// The program menu wraps into a new column after this many entries.
constexpr std::int32_t kEntriesPerColumn = 16;
constexpr toolkit::CColor kNameTextColor{76, 76, 72, 255};
constexpr toolkit::CColor kNameBackColor{207, 222, 235, 255};

// The preset bar sits on the bottom edge: every rectangle is given from the window height h.
struct BottomRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;

    // Converts distances from the bottom into window coordinates. With h = 340, kNameFieldRect
    // {138, 24, 251, 10} becomes left 138, top 316, right 251, bottom 330.
    CRect at(std::int32_t h) const { return CRect(left, h - top, right, h - bottom); }
};

// The dark strip the bar's controls and their printing sit on, inside its bevel and the screws.
constexpr BottomRect kPresetBarRect{14, 31, 386, 0};
constexpr const char* kPresetBarUnavailable =
    "Programs and memories are not available in this host";
constexpr BottomRect kNameFieldRect{138, 24, 251, 10};
constexpr BottomRect kProgramMenuRect{254, 24, 264, 10};
constexpr BottomRect kStepRockerRect{269, 24, 300, 10};

// One button's place, the resource id of its film strip, and the tag it reports with.
struct ButtonLayout {
    BottomRect rect;
    std::int32_t bitmap;
    std::int32_t tag;
};

// In the order of FileOperation, which is also the order they are added in.
constexpr ButtonLayout kFileButtons[] = {
    {{119, 15, 131, 1}, 19993, CPresetSystemEditor::kLoadBankTag},
    {{55, 15, 67, 1}, 19994, CPresetSystemEditor::kSaveBankTag},
    {{119, 31, 131, 17}, 19998, CPresetSystemEditor::kLoadPresetTag},
    {{55, 31, 67, 17}, 19999, CPresetSystemEditor::kSavePresetTag},
};

// Added in this order, filling memoryButtons_ index by index. Each memory action is later found by
// tag, not by place.
constexpr ButtonLayout kMemoryButtons[] = {
    {{327, 31, 339, 17}, 19991, CPresetSystemEditor::kRecallATag},
    {{327, 15, 339, 1}, 19992, CPresetSystemEditor::kRecallBTag},
    {{302, 31, 314, 17}, 19995, CPresetSystemEditor::kStoreATag},
    {{302, 15, 314, 1}, 19996, CPresetSystemEditor::kStoreBTag},
};

} // namespace

CPresetSystemEditor::CPresetSystemEditor(CPresetSystemEffect* effect)
    : AEffGUIEditor(effect), presetEffect_(effect), dialogs_(*this),
      procedures_(effect, dialogs_, *this) {}

void CPresetSystemEditor::valueChanged(toolkit::CDrawContext*, toolkit::CControl* control) {
    if (!presetEffect_) {
        return;
    }
    const std::int32_t tag = control->getTag();
    // nameEditProgram_ is cleared whatever happens next, so the start of one edit cannot carry
    // into the next.
    if (tag == kNameFieldTag && control->isTypeOf("CTextEdit")) {
        const std::optional<int> began = std::exchange(nameEditProgram_, std::nullopt);
        // Zero-filled and one byte longer than the platform's text limit.
        std::array<char, toolkit::platform::kMaxTextLength + 1> text{};
        static_cast<toolkit::CTextEdit*>(control)->getText(text);
        const int current = presetEffect_->getCurrentProgramIndex();
        // The usual case: no recorded start, or an edit that ends on the program it began on.
        // Either way it renames the current program.
        if (!began || *began == current) {
            changeProgramName(text.data());
            return;
        }
        // The program changed on a path that did not commit the edit first: the name still
        // goes to the program it was typed for. The working program is the exception: it has
        // become a copy of the current one, whose name it carries.
        if (*began != 0) {
            // Renames the program by its index without touching the current program, then keeps
            // that program's menu entry in step.
            presetEffect_->renameProgram(*began, text.data());
            if (programMenu_) {
                programMenu_->setEntry(menuEntryOf(*began), presetEffect_->program(*began).name());
            }
        }
        // The field goes back to the current program's own name, since the typed text was not
        // meant for it.
        showName(presetEffect_->program(current).name());
    } else if (tag == kProgramMenuTag && control->isTypeOf("COptionMenu")) {
        // Entries map to programs by their place, whatever the names in them say.
        const int program =
            programOfMenuEntry(static_cast<toolkit::COptionMenu*>(control)->getCurrent());
        // A negative program means the chosen entry stands for no program, such as the separator,
        // and nothing changes.
        if (program >= 0) {
            chooseProgram(program, presetEffect_->program(program).name());
        }
    }
    struct MemoryAction {
        std::int32_t tag;
        void (CPresetSystemEffect::*act)();
    };
    // Reached for every tag except a name edit that returns early above. Only the four memory tags
    // match.
    static constexpr MemoryAction kMemoryActions[] = {
        {kRecallATag, &CPresetSystemEffect::recallMemoA},
        {kRecallBTag, &CPresetSystemEffect::recallMemoB},
        {kStoreATag, &CPresetSystemEffect::storeMemoA},
        {kStoreBTag, &CPresetSystemEffect::storeMemoB},
    };
    for (const MemoryAction& action : kMemoryActions) {
        if (action.tag == tag) {
            (presetEffect_->*action.act)();
        }
    }
}

std::int32_t CPresetSystemEditor::modifierClicked(toolkit::CDrawContext*, toolkit::CControl*,
                                                  std::int32_t) {
    return 0;
}

// Records the program at the start of a name edit so that valueChanged can tell whether the
// program changed before the edit ended. The base class still gets every beginEdit.
void CPresetSystemEditor::beginEdit(std::int32_t index) {
    if (index == kNameFieldTag && presetEffect_) {
        nameEditProgram_ = presetEffect_->getCurrentProgramIndex();
    }
    AEffGUIEditor::beginEdit(index);
}

// The four file operations go straight to procedures_, which was built with the effect, dialogs_
// and this editor.
void CPresetSystemEditor::loadBank() {
    procedures_.loadBank();
}

void CPresetSystemEditor::saveBank() {
    procedures_.saveBank();
}

void CPresetSystemEditor::loadPreset() {
    procedures_.loadPreset();
}

void CPresetSystemEditor::savePreset() {
    procedures_.savePreset();
}

// Entry 0 is the working program's entry, and it carries the name shown. Either control may be
// missing, and only the ones that exist are updated.
void CPresetSystemEditor::showName(const char* name) {
    if (nameField_) {
        nameField_->setText(name);
    }
    if (programMenu_) {
        programMenu_->setEntry(0, name);
    }
}

// Updates the current program's own menu entry, then the field and entry 0 through showName.
void CPresetSystemEditor::programNameChanged(const char* name) {
    if (programMenu_ && presetEffect_) {
        programMenu_->setEntry(menuEntryOf(presetEffect_->getCurrentProgramIndex()), name);
    }
    showName(name);
}

// A rename has to wait only when the window thread is known (nonzero) and the caller is on another
// thread. While the bar is closed it never waits.
bool CPresetSystemEditor::renameWaits() const {
    const toolkit::platform::ThreadIdentity window = windowThread_.load(std::memory_order_relaxed);
    return window != 0 && window != toolkit::platform::currentThread();
}

bool CPresetSystemEditor::takeHostRename(const char* name) {
    if (!presetEffect_) {
        return false;
    }
    // The lock orders this call against closePresetBar. A rename is either recorded before the bar
    // closes and applied there, or applied directly once windowThread_ is 0.
    const std::lock_guard lock(renameMutex_);
    if (renameWaits()) {
        // Only the newest recorded rename is kept, cut to a program name's length; emplace
        // replaces any earlier one.
        recordedRename_.emplace(name, programNameLength(name));
        return true;
    }
    // This one is newer than any recorded.
    recordedRename_.reset();
    presetEffect_->setCurrentProgramName(name);
    return true;
}

// The caller must hold renameMutex_. Applies the recorded rename, if any, to the current program,
// and always clears it.
void CPresetSystemEditor::applyRecordedRenameLocked() {
    if (recordedRename_ && presetEffect_) {
        presetEffect_->setCurrentProgramName(recordedRename_->c_str());
    }
    recordedRename_.reset();
}

void CPresetSystemEditor::applyRecordedRename() {
    const std::lock_guard lock(renameMutex_);
    applyRecordedRenameLocked();
}

void CPresetSystemEditor::hostLoadsProgram() {
    // Acts only on the window thread, where the name field may be touched. A load reported from
    // another thread leaves any edit open.
    if (windowThread_.load(std::memory_order_relaxed) != toolkit::platform::currentThread()) {
        return;
    }
    // The name typed so far belongs to the program being left; a rename the host sends with
    // the program it loads comes after it.
    commitNameEdit();
}

void CPresetSystemEditor::commitNameEdit() {
    if (nameField_ && nameField_->isEditing()) {
        nameField_->loseFocus();
    }
}

void CPresetSystemEditor::changeProgramName(const char* text) {
    if (!presetEffect_) {
        return;
    }
    // The text is cut to a program name's length once, so the controls and the effect all get the
    // same name.
    const std::string name(text, programNameLength(text));
    // While the editor is closing, only the effect is renamed and the controls are left alone.
    if (isClosing()) {
        presetEffect_->setCurrentProgramName(name.c_str());
        return;
    }
    programNameChanged(name.c_str());
    presetEffect_->renameCurrentProgram(name.c_str());
}

void CPresetSystemEditor::chooseProgram(int index, const char* name) {
    if (!presetEffect_) {
        return;
    }
    // Commits a name being typed before the switch, so that it lands on the program it was typed
    // for.
    commitNameEdit();
    showName(name);
    presetEffect_->selectProgram(index);
}

void CPresetSystemEditor::stepProgram(bool up) {
    if (!presetEffect_) {
        return;
    }
    commitNameEdit();
    // Clamped rather than wrapped: down from 0 stays at 0, and up from kNumPrograms - 1 stays
    // there.
    const int next =
        std::clamp(presetEffect_->getCurrentProgramIndex() + (up ? 1 : -1), 0, kNumPrograms - 1);
    // The menu, the field and entry 0 are updated before the effect selects the program.
    if (programMenu_) {
        programMenu_->setCurrent(menuEntryOf(next));
    }
    showName(presetEffect_->program(next).name());
    presetEffect_->selectProgram(next);
}

void CPresetSystemEditor::renameMenuEntry(int entry, const char* name) {
    if (programMenu_) {
        programMenu_->setEntry(entry, name);
    }
}

// Makes menu entry 0 current and shows name in the field. The text of entry 0 is left as it is.
void CPresetSystemEditor::showWorkingProgram(const char* name) {
    if (programMenu_) {
        programMenu_->setCurrent(0);
    }
    if (nameField_) {
        nameField_->setText(name);
    }
}

bool CPresetSystemEditor::openPresetBar() {
    if (!getFrame() || !presetEffect_) {
        return false;
    }
    {
        // The window thread is recorded under the lock before any control exists. From here on,
        // renames arriving from other threads are recorded instead of applied.
        const std::lock_guard lock(renameMutex_);
        windowThread_.store(toolkit::platform::currentThread(), std::memory_order_relaxed);
    }
    // An allocation failure while building the controls returns false instead of throwing to the
    // caller.
    try {
        return addPresetBarControls();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CPresetSystemEditor::addPresetBarControls() {
    toolkit::CFrame* frame = getFrame();
    // Every rectangle is measured up from the bottom of rect_.
    const std::int32_t h = rect_.bottom;
    // Where the bar is not offered, a cover takes the strip's place and no other bar control is
    // created.
    if (!presetBarOffered_) {
        frame->addView(new CUnavailableCover(kPresetBarRect.at(h), kPresetBarUnavailable));
        return true;
    }
    const int current = presetEffect_->getCurrentProgramIndex();

    // The holder keeps the panel bitmap only for this function, and the controls made with it take
    // their own references.
    const LoadedBitmap panel(kPanelBitmap);
    const CRect nameRect = kNameFieldRect.at(h);
    nameField_ = new toolkit::CTextEdit(nameRect, this, kNameFieldTag,
                                        presetEffect_->program(current).name(), panel.get());
    // The back offset is the field's own position, which lines up the part of the panel bitmap
    // behind the field with the field itself.
    nameField_->setBackOffset(nameRect.topLeft());
    nameField_->setBackColor(kNameBackColor);
    nameField_->setFont(toolkit::kFontSmall);
    nameField_->setFontColor(kNameTextColor);
    nameField_->setFrameColor(kNameTextColor);
    nameField_->setHorizontalAlign(toolkit::kAlignCenter);
    frame->addView(nameField_);

    // Program names are the user's own text: added literally, so that no name reads as a
    // separator, a marker or a mnemonic.
    programMenu_ = new toolkit::COptionMenu(kProgramMenuRect.at(h), this, kProgramMenuTag);
    // Program 0 comes first, then a separator, then programs 1 to kNumPrograms - 1. A program's
    // place in the menu is therefore not its index.
    programMenu_->addEntry(presetEffect_->program(0).name(), -1, toolkit::CMenuText::literal);
    programMenu_->addEntry("-");
    for (int program = 1; program < kNumPrograms; ++program) {
        programMenu_->addEntry(presetEffect_->program(program).name(), -1,
                               toolkit::CMenuText::literal);
    }
    programMenu_->setEntriesPerColumn(kEntriesPerColumn);
    // The menu draws nothing of its own over the panel and marks the current entry.
    programMenu_->setStyle(toolkit::kStyleNoDraw | toolkit::kStyleCheckCurrent);
    programMenu_->setCurrent(menuEntryOf(current));
    frame->addView(programMenu_);

    {
        // The inner block releases the arrows holder right after the rocker is added.
        const LoadedBitmap arrows(kRockerBitmap);
        stepRocker_ =
            new CTavRockerSwitch(kStepRockerRect.at(h), this, kStepRockerTag, arrows.get());
        frame->addView(stepRocker_);
    }
    // i is both the index in fileButtons_ and the FileOperation, which is why kFileButtons follows
    // that enum's order.
    for (std::size_t i = 0; i < std::size(kFileButtons); ++i) {
        const ButtonLayout& layout = kFileButtons[i];
        const LoadedBitmap strip(layout.bitmap);
        fileButtons_[i] = new CSaveLoadButton(layout.rect.at(h), this, layout.tag,
                                              static_cast<FileOperation>(i), strip.get());
        frame->addView(fileButtons_[i]);
    }
    for (std::size_t i = 0; i < std::size(kMemoryButtons); ++i) {
        const ButtonLayout& layout = kMemoryButtons[i];
        const LoadedBitmap strip(layout.bitmap);
        memoryButtons_[i] = new CTavOnOffButton(layout.rect.at(h), this, layout.tag, strip.get());
        frame->addView(memoryButtons_[i]);
    }
    return true;
}

void CPresetSystemEditor::closePresetBar() {
    // The host's earlier rename first, then the user's: what was typed is not lost to it.
    applyRecordedRename();
    commitNameEdit();
    // Only the pointers are cleared here. With stepRocker_ null, presetBarIdle does nothing from
    // now on.
    nameField_ = nullptr;
    programMenu_ = nullptr;
    stepRocker_ = nullptr;
    std::ranges::fill(fileButtons_, nullptr);
    std::ranges::fill(memoryButtons_, nullptr);
    // Under the lock, windowThread_ becomes 0 so that later host renames apply directly. Any
    // rename recorded since the first apply is applied now.
    const std::lock_guard lock(renameMutex_);
    windowThread_.store(0, std::memory_order_relaxed);
    applyRecordedRenameLocked();
}

void CPresetSystemEditor::presetBarIdle() {
    toolkit::CFrame* frame = getFrame();
    // While a control follows a press, no other control lights up under the pointer.
    if (!presetEffect_ || !frame || !stepRocker_ || inTrackingLoop()) {
        return;
    }
    // Each button lights up only while it is the frame's current view. The rocker also gets the
    // pointer position so that it can choose an arrow.
    const toolkit::CView* view = frame->getCurrentView();
    const toolkit::CPoint where = frame->getCurrentLocation();
    for (CSaveLoadButton* button : fileButtons_) {
        button->setHighlight(view == button);
    }
    stepRocker_->setHover(view == stepRocker_, where.h, where.v);
    for (CTavOnOffButton* button : memoryButtons_) {
        button->setHighlight(view == button);
    }
}
