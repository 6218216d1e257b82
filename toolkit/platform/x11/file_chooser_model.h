// What the built-in file chooser shows and does, without a window: the current folder with its
// sub-folders and the files the selected filter lets through, a selection moved by keys or
// clicks, the name field, and the checks before a path is answered (an existing file only when
// opening, a question before a file is replaced when saving). Unreadable or vanished folders are
// shown as such; nothing here throws.
#pragma once

#include "toolkit/platform/file_dialog.h"
#include "toolkit/platform/x11/line_edit.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace toolkit::x11 {

struct ChooserEntry {
    std::filesystem::path path;
    // The name as Windows-1252, as the toolkit draws text; ".." for the parent folder.
    std::string label;
    bool folder = false;
};

struct ChooserFilter {
    std::string name;
    std::vector<std::string> patterns;
};

enum class ChooserKey : std::uint8_t {
    up,
    down,
    pageUp,
    pageDown,
    home,
    end,
    left,
    right,
    backSpace,
    deleteKey,
    enter,
    tab,
    escape,
};

// Which part takes typing and the keys both parts know (Home, End, BackSpace).
enum class ChooserFocus : std::uint8_t { list, name };

enum class ChooserState : std::uint8_t {
    browsing,
    // Saving over an existing file: waiting for answerOverwrite.
    confirmingOverwrite,
    accepted,
    cancelled,
};

class FileChooserModel {
public:
    explicit FileChooserModel(const platform::FileDialogRequest& request);

    bool saving() const { return saving_; }
    ChooserState state() const { return state_; }
    bool finished() const;
    // The path answered, once accepted.
    const std::optional<std::filesystem::path>& chosen() const { return chosen_; }
    // What the user is told about the last step (a folder that cannot be read, a file not
    // found, the question before replacing), as Windows-1252; empty when all is well.
    const std::string& notice() const { return notice_; }

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<ChooserEntry>& entries() const { return entries_; }
    std::optional<std::size_t> selected() const { return selected_; }

    const std::vector<ChooserFilter>& filters() const { return filters_; }
    std::size_t filter() const { return filter_; }
    void selectFilter(std::size_t index);

    const LineEdit& name() const { return name_; }
    ChooserFocus focus() const { return focus_; }
    void setFocus(ChooserFocus focus) { focus_ = focus; }

    // The rows the list shows at once, for paging and scrolling; the first of them.
    void setVisibleRows(std::size_t rows);
    std::size_t topRow() const { return topRow_; }
    void scroll(std::ptrdiff_t rows);

    // A click on a row, and a double click (opens a folder, accepts a file).
    void select(std::size_t row);
    void activate(std::size_t row);
    // A click in the name field: the caret goes to at, focus to the field.
    void placeNameCaret(std::size_t at, bool extend);
    void press(ChooserKey key, bool shift);
    // Printable text goes to the name field, which takes the focus; control characters with
    // the Control key held mean nothing but select-all.
    void type(std::string_view text);
    void selectAllOfName();
    // The OK button: the name field's file, or the selected folder opened when the field is
    // empty.
    void accept();
    void cancel();
    void answerOverwrite(bool replace);

private:
    // Both by value: callers pass the current folder, which this replaces.
    void enter(std::filesystem::path folder, std::filesystem::path reselect = {});
    void list();
    void moveSelection(std::ptrdiff_t by);
    void showSelected();
    void choose(const std::filesystem::path& path);
    std::optional<std::filesystem::path> typedPath() const;
    bool matches(const std::filesystem::path& name) const;

    bool saving_;
    std::string defaultExtension_;
    std::vector<ChooserFilter> filters_;
    std::size_t filter_ = 0;
    std::filesystem::path folder_;
    std::vector<ChooserEntry> entries_;
    std::optional<std::size_t> selected_;
    std::size_t topRow_ = 0;
    std::size_t visibleRows_ = 1;
    LineEdit name_;
    // The file whose name the field shows after it was selected, so that a name with no
    // Windows-1252 spelling is still answered as it stands on disk.
    std::optional<ChooserEntry> nameSource_;
    ChooserFocus focus_;
    ChooserState state_ = ChooserState::browsing;
    std::optional<std::filesystem::path> pending_;
    std::optional<std::filesystem::path> chosen_;
    std::string notice_;
};

} // namespace toolkit::x11
