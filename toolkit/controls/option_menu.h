// A text display showing the current entry of a list, which pops up as a menu when pressed and
// reports the chosen entry. Entry texts may carry markers: exactly "-" is a separator, "-M"
// starts a sub-menu entry, "-G" a greyed entry and "-T" a title; "&" marks a mnemonic. An entry
// added as literal text (a program name, say) carries none of these and is shown as it stands.
#pragma once

#include "toolkit/controls/param_display.h"
#include "toolkit/platform/popup_menu.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace toolkit {

enum class CMenuText : std::uint8_t { withMarkers, literal };

class COptionMenu : public CParamDisplay {
public:
    static constexpr std::int32_t kMaxEntries = 1024;

    COptionMenu(const CRect& size, CControlListener* listener, std::int32_t tag);
    ~COptionMenu() override;

    // Inserts before index, or appends for a negative one; texts are cut to kMaxTextLength.
    // False, adding nothing, when the menu is full or out of memory.
    virtual bool addEntry(const char* text, std::int32_t index = -1,
                          CMenuText kind = CMenuText::withMarkers);
    // The menu takes its own reference of subMenu.
    virtual bool addSubMenu(COptionMenu* subMenu, const char* text);
    // -1 when there is no current entry; else its index, counting separators or else only
    // the entries that are neither separators nor titles. Copies its text into text.
    virtual std::int32_t getCurrent(std::span<char> text = {}, bool countSeparators = true) const;
    virtual bool setCurrent(std::int32_t index, bool countSeparators = true);
    virtual bool getEntry(std::int32_t index, std::span<char> text) const;
    // Replaces the text and keeps whether the entry is literal.
    virtual bool setEntry(std::int32_t index, const char* text);
    virtual bool removeEntry(std::int32_t index);
    virtual void removeAllEntries();
    virtual std::int32_t getEntryCount() const;
    // The first entry whose text is exactly text, or -1.
    virtual std::int32_t getIndex(const char* text) const;
    virtual bool checkEntry(std::int32_t index, bool checked);
    virtual bool checkEntryAlone(std::int32_t index);
    virtual bool isCheckEntry(std::int32_t index) const;
    // Entries per column of the pop-up; 0 or less makes one column.
    virtual void setEntriesPerColumn(std::int32_t count);
    virtual std::int32_t getEntriesPerColumn() const;
    // 2, 3 or 4 numbers new entries with 1, 2 or 3 digits; anything else not at all.
    virtual void setPrefixNumbers(std::int32_t digitsAndBlank);

    // Pops up for the left or the right button; a modifier press goes to the listener first.
    void onMouseDown(CDrawContext* context, const CPoint& where,
                     std::int32_t buttons = kButtonsUnknown) override;
    // Selects the entry at the value's whole part, when there is one.
    void setValue(float value) override;
    // Pops the menu up; the user's choice is acted on when the pop-up answers, which may be
    // after this returns (see showPopupMenu).
    void takeFocus(CDrawContext* context = nullptr) override;
    bool isTypeOf(const char* className) const override;

    // The command chosen in the last pop-up answered (counted from 0 across the menu and its
    // sub-menus), -1 when it was dismissed, and the (sub-)menu that holds it.
    std::int32_t getLastResult() const { return lastResult_; }
    COptionMenu* getLastItemMenu() const { return lastMenu_; }

protected:
    void drawControl(CDrawContext* context) override;

private:
    struct Entry {
        std::string text;
        bool literal = false;
        bool checked = false;
        // Counted reference; only for sub-menu entries.
        COptionMenu* subMenu = nullptr;
    };
    enum class Kind : std::uint8_t { normal, separator, subMenu, greyed, title };
    // A command of the pop-up: the menu that holds it and the entry's index there.
    struct Command {
        COptionMenu* menu;
        std::int32_t index;
    };

    static Kind kindOf(const Entry& entry);
    // Separators and titles cannot be chosen, and are not counted among the choices.
    static bool isChoosable(const Entry& entry);
    bool insertEntry(Entry entry, std::int32_t index);
    std::string numbered(const char* text, std::int32_t number) const;
    bool inRange(std::int32_t index) const;
    // Makes index current, toggling its check mark under kStyleMultiCheck.
    void select(std::int32_t index);
    // The pop-up's items for this menu; its commands, and then its sub-menus', get the ids
    // from commands.size() + 1 on.
    std::vector<platform::MenuItem> menuItems(std::vector<Command>& commands);
    // Whether menu is this one or one of its sub-menus, at any depth.
    bool holdsMenu(const COptionMenu* menu) const;
    // Acts on the pop-up's answer: the chosen id among commands, or 0.
    void answered(std::int32_t chosen, const std::vector<Command>& commands);

    std::vector<Entry> entries_;
    std::int32_t current_ = -1;
    std::int32_t lastButtons_ = kButtonRight;
    std::int32_t entriesPerColumn_ = -1;
    std::int32_t lastResult_ = -1;
    std::int32_t prefixNumbers_ = 0;
    COptionMenu* lastMenu_ = nullptr;
};

} // namespace toolkit
