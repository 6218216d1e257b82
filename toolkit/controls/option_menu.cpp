/*
 * Keeps an ordered list of entries, each a text with an optional marker, a check flag and a
 * counted sub-menu reference, and turns it into a platform pop-up when pressed. onMouseDown begins
 * an edit and calls takeFocus. takeFocus builds the item tree and a flat command table through
 * menuItems, then hands both to showPopupMenu. The answer reaches answered, possibly later.
 * answered maps the chosen id back to a menu and entry index, sets that menu's value, tells the
 * listener and ends the edit. current_ indexes entries_ or is -1 when there is none, and setValue
 * and setCurrent move it through select.
 */
#include "toolkit/controls/option_menu.h"

#include "toolkit/buttons.h"
#include "toolkit/control_listener.h"
#include "toolkit/controls/text_copy.h"
#include "toolkit/draw_context.h"
#include "toolkit/frame.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <new>

namespace toolkit {

namespace {

// Menus this long get no column breaks.
constexpr std::size_t kEntriesWithoutColumns = 160;

// Compares only the first two characters of marker, so a marker needs at least two characters; the
// lone "-" separator is tested by equality in kindOf instead.
bool startsWith(const std::string& text, const char* marker) {
    return text.size() >= 2 && text[0] == marker[0] && text[1] == marker[1];
}

// The text an entry shows in the pop-up: without its marker.
std::string shownText(const std::string& text, bool literal) {
    // A literal entry keeps any leading "-M", "-G" or "-T" as part of its visible text.
    const bool marked =
        !literal && (startsWith(text, "-M") || startsWith(text, "-G") || startsWith(text, "-T"));
    return marked ? text.substr(2) : text;
}

} // namespace

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, std::int32_t tag)
    : CParamDisplay(size, listener, tag, nullptr) {}

COptionMenu::~COptionMenu() {
    removeAllEntries();
}

// Order matters: a held sub-menu wins over everything, and the literal flag beats every marker, so
// a literal "-" is a normal entry. A "-M" text with no sub-menu is still subMenu kind.
COptionMenu::Kind COptionMenu::kindOf(const Entry& entry) {
    if (entry.subMenu) {
        return Kind::subMenu;
    }
    if (entry.literal) {
        return Kind::normal;
    }
    if (entry.text == "-") {
        return Kind::separator;
    }
    if (startsWith(entry.text, "-M")) {
        return Kind::subMenu;
    }
    if (startsWith(entry.text, "-G")) {
        return Kind::greyed;
    }
    return startsWith(entry.text, "-T") ? Kind::title : Kind::normal;
}

bool COptionMenu::isChoosable(const Entry& entry) {
    const Kind kind = kindOf(entry);
    return kind != Kind::separator && kind != Kind::title;
}

bool COptionMenu::inRange(std::int32_t index) const {
    return index >= 0 && index < getEntryCount();
}

// Prefixes the number with 1, 2 or 3 digits and a blank when prefixNumbers_ is 2, 3 or 4; with 3,
// number 7 and "Saw" this gives "07 Saw". The prefix length thus equals prefixNumbers_, which
// drawControl relies on.
std::string COptionMenu::numbered(const char* text, std::int32_t number) const {
    static constexpr std::array<const char*, 3> kFormats{"%1d %.*s", "%02d %.*s", "%03d %.*s"};
    const std::string_view bounded = boundedText(text);
    if (prefixNumbers_ < 2 || prefixNumbers_ > 4) {
        return std::string(bounded);
    }
    // snprintf truncates into the fixed buffer, so the prefixed text also stays within
    // kTextBufferSize.
    std::array<char, kTextBufferSize> formatted{};
    std::snprintf(formatted.data(), formatted.size(), kFormats[prefixNumbers_ - 2], number,
                  static_cast<int>(bounded.size()), bounded.data());
    return formatted.data();
}

bool COptionMenu::insertEntry(Entry entry, std::int32_t index) {
    const std::int32_t count = getEntryCount();
    if (count >= kMaxEntries) {
        return false;
    }
    // A negative index appends; any index past the end is clamped to the end.
    const std::int32_t position = index < 0 ? count : std::min(index, count);
    try {
        entries_.insert(entries_.begin() + position, std::move(entry));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Keeps current_ on the same entry when one is inserted at or before it: inserting at 2 with
    // current 3 makes current 4.
    if (index >= 0 && current_ >= index) {
        ++current_;
    }
    // The first entry added to an empty menu becomes current.
    if (current_ < 0) {
        current_ = 0;
    }
    return true;
}

bool COptionMenu::addEntry(const char* text, std::int32_t index, CMenuText kind) {
    if (getEntryCount() >= kMaxEntries) {
        return false;
    }
    Entry entry;
    // The number is the entry's 1-based position at insertion; later insertions do not renumber
    // earlier texts.
    entry.text = numbered(text, (index < 0 ? getEntryCount() : index) + 1);
    entry.literal = kind == CMenuText::literal;
    return insertEntry(std::move(entry), index);
}

bool COptionMenu::addSubMenu(COptionMenu* subMenu, const char* text) {
    if (!subMenu || subMenu == this || !text || getEntryCount() >= kMaxEntries) {
        return false;
    }
    Entry entry;
    // The marker goes in front of the number, so a numbered sub-menu reads "-M01 Name". Adding the
    // marker may push the text past the limit, so it is cut again.
    entry.text = "-M" + numbered(text, getEntryCount() + 1);
    entry.text.resize(std::min(entry.text.size(), platform::kMaxTextLength));
    entry.subMenu = subMenu;
    if (!insertEntry(std::move(entry), -1)) {
        return false;
    }
    // The reference is taken only after a successful insert, so a failed add leaves the sub-menu's
    // count untouched; removeEntry and removeAllEntries give it back through forget.
    subMenu->remember();
    return true;
}

std::int32_t COptionMenu::getCurrent(std::span<char> text, bool countSeparators) const {
    if (!inRange(current_)) {
        return -1;
    }
    copyText(entries_[current_].text, text);
    if (countSeparators) {
        return current_;
    }
    // Counts the choosable entries before current_: with A, a separator, a title and then B
    // current, this returns 1.
    return static_cast<std::int32_t>(
        std::count_if(entries_.begin(), entries_.begin() + current_, isChoosable));
}

bool COptionMenu::setCurrent(std::int32_t index, bool countSeparators) {
    if (!inRange(index)) {
        return false;
    }
    std::int32_t position = index;
    if (countSeparators) {
        // Counting separators, a title can still be made current, but a separator cannot.
        if (kindOf(entries_[index]) == Kind::separator) {
            return false;
        }
    } else {
        // The entry at which index + 1 choosable entries have been passed, or the last one.
        position = getEntryCount() - 1;
        std::int32_t passed = 0;
        for (std::int32_t i = 0; i < getEntryCount(); ++i) {
            // For index 1 over A, a separator, B and C, passed reaches 2 at B, so position is 2.
            // An index beyond the choosable count falls back to the last entry.
            if (isChoosable(entries_[i]) && ++passed == index + 1) {
                position = i;
                break;
            }
        }
    }
    select(position);
    setDirty(true);
    return true;
}

void COptionMenu::select(std::int32_t index) {
    current_ = index;
    // Under kStyleMultiCheck each selection flips that entry's mark, so selecting the same entry
    // twice clears it again.
    if (getStyle() & kStyleMultiCheck) {
        entries_[index].checked = !entries_[index].checked;
    }
}

bool COptionMenu::getEntry(std::int32_t index, std::span<char> text) const {
    if (!inRange(index)) {
        return false;
    }
    copyText(entries_[index].text, text);
    return true;
}

bool COptionMenu::setEntry(std::int32_t index, const char* text) {
    if (!inRange(index)) {
        return false;
    }
    if (text) {
        // A null text leaves the entry as it is but still reports success.
        entries_[index].text = boundedText(text);
    }
    return true;
}

bool COptionMenu::removeEntry(std::int32_t index) {
    if (!inRange(index)) {
        return false;
    }
    COptionMenu* subMenu = entries_[index].subMenu;
    entries_.erase(entries_.begin() + index);
    // Removing an entry at or before current_ shifts it back by one. Removing the current entry
    // makes the previous one current, or none when it was the first.
    if (current_ >= index) {
        --current_;
    }
    if (entries_.empty()) {
        current_ = -1;
    }
    // The sub-menu reference is dropped only after the entry has left entries_.
    if (subMenu) {
        subMenu->forget();
    }
    return true;
}

void COptionMenu::removeAllEntries() {
    std::vector<Entry> removed;
    // entries_ is already empty and current_ -1 while the sub-menus' references are dropped below.
    removed.swap(entries_);
    current_ = -1;
    for (const Entry& entry : removed) {
        if (entry.subMenu) {
            entry.subMenu->forget();
        }
    }
}

std::int32_t COptionMenu::getEntryCount() const {
    return static_cast<std::int32_t>(entries_.size());
}

std::int32_t COptionMenu::getIndex(const char* text) const {
    if (!text) {
        return -1;
    }
    // The query is bounded the same way stored texts are before the exact comparison.
    const std::string_view wanted = boundedText(text);
    for (std::int32_t i = 0; i < getEntryCount(); ++i) {
        if (entries_[i].text == wanted) {
            return i;
        }
    }
    return -1;
}

bool COptionMenu::checkEntry(std::int32_t index, bool checked) {
    if (!inRange(index)) {
        return false;
    }
    entries_[index].checked = checked;
    return true;
}

bool COptionMenu::checkEntryAlone(std::int32_t index) {
    for (Entry& entry : entries_) {
        entry.checked = false;
    }
    // Every mark is cleared first, so an out-of-range index still clears them all and returns
    // false.
    return checkEntry(index, true);
}

bool COptionMenu::isCheckEntry(std::int32_t index) const {
    return inRange(index) && entries_[index].checked;
}

void COptionMenu::setEntriesPerColumn(std::int32_t count) {
    entriesPerColumn_ = count;
}

std::int32_t COptionMenu::getEntriesPerColumn() const {
    return entriesPerColumn_;
}

void COptionMenu::setPrefixNumbers(std::int32_t digitsAndBlank) {
    prefixNumbers_ = digitsAndBlank;
}

void COptionMenu::setValue(float value) {
    // Compared as a float first: a value out of range (or NaN) never reaches the conversion.
    if (!(value > -1.0f && value < static_cast<float>(getEntryCount()))) {
        return;
    }
    // The cast truncates toward zero: 2.7 selects entry 2 and -0.5 selects entry 0.
    select(static_cast<std::int32_t>(value));
    CParamDisplay::setValue(value);
    setDirty(true);
}

void COptionMenu::drawControl(CDrawContext* context) {
    if (!inRange(current_)) {
        drawText(context, "");
        return;
    }
    // The number prefix is not shown on the closed menu.
    const std::string& text = entries_[current_].text;
    // Skips as many characters as prefixNumbers_, which matches the prefix length for settings 2
    // to 4; a negative setting skips none, and a shorter text yields an empty string.
    const std::size_t skipped = std::min<std::size_t>(std::max(prefixNumbers_, 0), text.size());
    drawText(context, text.c_str() + skipped);
}

void COptionMenu::onMouseDown(CDrawContext* context, const CPoint&, std::int32_t buttons) {
    if (!isMouseEnabled() || !getFrame() || !context) {
        return;
    }
    // kButtonsUnknown means the caller had no button state, so the current state is read from the
    // platform.
    lastButtons_ = buttons == kButtonsUnknown ? CDrawContext::getMouseButtons() : buttons;
    if (listener_ && (lastButtons_ & kAnyModifier) &&
        listener_->modifierClicked(context, this, lastButtons_)) {
        return;
    }
    // Only a left, right or command press opens the pop-up; any other press is ignored.
    if (!(lastButtons_ & (kButtonLeft | kButtonRight | kModCommand))) {
        return;
    }
    beginEdit();
    takeFocus(context);
}

std::vector<platform::MenuItem> COptionMenu::menuItems(std::vector<Command>& commands) {
    using platform::MenuItem;
    // Every entry owns an id, separators included, before any sub-menu takes its own.
    const auto first = static_cast<std::int32_t>(commands.size());
    // Each entry gets id first + i + 1, so id 1 maps to commands[0]. A nested menu appends its
    // commands after this menu's block, so each menu owns a contiguous range of ids.
    for (std::int32_t i = 0; i < getEntryCount(); ++i) {
        commands.push_back({this, i});
    }
    // Breaks apply only with a positive count per column and fewer than kEntriesWithoutColumns
    // entries.
    const bool columns = entries_.size() < kEntriesWithoutColumns && entriesPerColumn_ > 0;
    std::vector<MenuItem> items;
    for (std::int32_t i = 0; i < getEntryCount(); ++i) {
        const Entry& entry = entries_[i];
        const Kind kind = kindOf(entry);
        MenuItem item;
        if (kind == Kind::separator) {
            item.kind = MenuItem::Kind::separator;
            items.push_back(std::move(item));
            continue;
        }
        // A "-M" entry without a held sub-menu yields no item, yet its command slot stays
        // reserved, so later ids still line up.
        if (kind == Kind::subMenu && !entry.subMenu) {
            continue;
        }
        const auto appended = static_cast<std::int32_t>(items.size());
        // Counts the items already appended, separators included: with 3 per column, the 4th and
        // 7th items start new columns.
        item.columnBreak = columns && appended != 0 && appended % entriesPerColumn_ == 0;
        item.text = shownText(entry.text, entry.literal);
        item.literal = entry.literal;
        item.id = first + i + 1;
        switch (kind) {
        case Kind::subMenu:
            item.kind = MenuItem::Kind::subMenu;
            // The recursion appends the sub-menu's commands to the same table, after all of this
            // menu's.
            item.subMenu = entry.subMenu->menuItems(commands);
            break;
        case Kind::greyed:
            item.state = MenuItem::State::greyed;
            break;
        case Kind::title:
            item.state = MenuItem::State::disabled;
            break;
        default:
            // Multi-check shows each entry's own mark, check-current marks the current entry, and
            // both may apply at once.
            item.checked = ((getStyle() & kStyleMultiCheck) && entry.checked) ||
                           ((getStyle() & kStyleCheckCurrent) && i == current_);
            break;
        }
        items.push_back(std::move(item));
    }
    return items;
}

void COptionMenu::takeFocus(CDrawContext* context) {
    CFrame* frame = getFrame();
    if (!frame) {
        return;
    }
    // Reset first, so a dismissed or failed pop-up reads as no choice.
    lastResult_ = -1;
    lastMenu_ = nullptr;
    platform::Window* window = frame->getPlatformWindow();
    if (!window) {
        // Without a platform window the menu answers 0 at once, which still ends the edit begun in
        // onMouseDown.
        answered(0, {});
        return;
    }
    // Without a context the pop-up is placed relative to the window's top-left on screen.
    const CPoint screen = context ? context->getScreenOffset() : window->screenRect().topLeft();
    const CPoint origin = parentOrigin();
    // The anchor is the control's left edge at its bottom, or at its top under kStyleMenuAtTop.
    // The frame zoom scales it to device pixels, then the screen offset is added.
    const CPoint at =
        frame->getZoom()
            .toDevice(
                CPoint(origin.h + size_.left,
                       origin.v + ((getStyle() & kStyleMenuAtTop) ? size_.top : size_.bottom)))
            .offset(screen.h, screen.v);
    std::vector<Command> commands;
    const std::vector<platform::MenuItem> items = menuItems(commands);
    // The menu stays alive until its answer has come, or the pop-up was closed unanswered.
    remember();
    // The deleter drops the reference taken just above once the callback that holds the pointer is
    // destroyed, whether the callback ran or not.
    const std::shared_ptr<COptionMenu> self(this, [](COptionMenu* menu) { menu->forget(); });
    platform::showPopupMenu(*window, items, at, (lastButtons_ & kButtonRight) != 0,
                            frame->getZoom(),
                            [self, commands = std::move(commands)](std::int32_t chosen) {
                                self->answered(chosen, commands);
                            });
}

// Searches held sub-menus recursively, so a command whose menu has since left this tree is not
// acted on.
bool COptionMenu::holdsMenu(const COptionMenu* menu) const {
    return menu == this || std::ranges::any_of(entries_, [menu](const Entry& entry) {
               return entry.subMenu && entry.subMenu->holdsMenu(menu);
           });
}

void COptionMenu::answered(std::int32_t chosen, const std::vector<Command>& commands) {
    // The answer may come long after the pop-up opened: the host may have closed the window
    // meanwhile, so the frame is read afresh, and a sub-menu taken out since is not touched.
    if (chosen > 0 && chosen <= static_cast<std::int32_t>(commands.size()) &&
        holdsMenu(commands[chosen - 1].menu)) {
        const Command command = commands[chosen - 1];
        // lastResult_ is the 0-based command index: id 5 gives 4.
        lastResult_ = chosen - 1;
        lastMenu_ = command.menu;
        // The value set on the chosen (sub-)menu is the entry index, which selects that entry
        // there.
        command.menu->setValue(static_cast<float>(command.index));
        if (listener_) {
            // A fresh draw context is made for the listener and released afterwards; the listener
            // gets none when the frame is gone.
            CDrawContext* own = getFrame() ? getFrame()->createDrawContext() : nullptr;
            listener_->valueChanged(own, command.menu);
            if (own) {
                own->forget();
            }
        }
    }
    // Focus is released only if this menu still holds it, while the edit begun on press is ended
    // on every answer, chosen or not.
    if (getFrame() && getFrame()->getFocusView() == this) {
        getFrame()->setFocusView(nullptr);
    }
    endEdit();
}

bool COptionMenu::isTypeOf(const char* className) const {
    return nameIsOneOf(className, {"COptionMenu", "CParamDisplay", "CControl", "CView"});
}

} // namespace toolkit
