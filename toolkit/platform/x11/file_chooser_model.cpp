/*
 * Holds the file chooser's state apart from any drawing: the folder shown and its sorted entries,
 * the selection and scroll, the name being typed, the filters, and whether it is browsing,
 * confirming an overwrite, accepted or cancelled. enter() lists a folder through list(), which
 * applies the current filter; selection and key calls move within that list, and accept() or
 * activate() turn the name or a row into a path through choose(), which asks before replacing an
 * existing file when saving. Most calls act only while browsing, and once accepted or cancelled
 * the state no longer changes.
 */
#include "toolkit/platform/x11/file_chooser_model.h"

#include "toolkit/platform/cairo/windows1252.h"
#include "toolkit/platform/text_field.h"
#include "toolkit/platform/x11/utf8_to_1252.h"

#include <algorithm>
#include <cctype>
#include <fnmatch.h>
#include <system_error>
#include <utility>

namespace toolkit::x11 {

namespace fs = std::filesystem;

namespace {

// Splits a list such as "*.txt; *.md;" into "*.txt" and "*.md", trimming spaces and dropping empty
// pieces.
std::vector<std::string> splitPatterns(std::string_view patterns) {
    std::vector<std::string> out;
    while (!patterns.empty()) {
        // find gives npos for the last piece, so the min makes it run to the end.
        const std::size_t end = std::min(patterns.find(';'), patterns.size());
        std::string_view pattern = patterns.substr(0, end);
        while (!pattern.empty() && pattern.front() == ' ') {
            pattern.remove_prefix(1);
        }
        while (!pattern.empty() && pattern.back() == ' ') {
            pattern.remove_suffix(1);
        }
        if (!pattern.empty()) {
            out.emplace_back(pattern);
        }
        // Skips the separator, or the rest when there was none, without stepping past the end.
        patterns.remove_prefix(std::min(end + 1, patterns.size()));
    }
    return out;
}

bool isDirectory(const fs::path& path) {
    // The error_code overloads answer false instead of throwing when the path cannot be examined.
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The folder a dialog opens in: the one asked for, else the nearest folder above it that
// still exists, else the working directory.
fs::path startFolder(const fs::path& asked) {
    std::error_code error;
    // An empty request starts from the working directory.
    fs::path folder = fs::absolute(asked.empty() ? fs::path(".") : asked, error);
    if (error) {
        folder = fs::current_path(error);
    }
    folder = folder.lexically_normal();
    // Climbs until a folder exists or the root is reached; has_relative_path is false only for a
    // bare root.
    while (!isDirectory(folder) && folder.has_relative_path()) {
        folder = folder.parent_path();
    }
    // Drops a trailing separator: "/home/a/" has an empty filename, and its parent_path is
    // "/home/a".
    if (folder.has_relative_path() && !folder.has_filename()) {
        folder = folder.parent_path();
    }
    return folder;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Folders first, then by name regardless of case.
bool listedBefore(const ChooserEntry& a, const ChooserEntry& b) {
    if (a.folder != b.folder) {
        return a.folder;
    }
    const std::string la = lowered(a.label);
    const std::string lb = lowered(b.label);
    // Names equal apart from case fall back to byte order, so "A" sorts before "a" and the order
    // stays strict.
    return la != lb ? la < lb : a.label < b.label;
}

std::string quoted(const fs::path& path) {
    // Only the last component, converted to Windows-1252 for the notice line.
    return "\"" + utf8ToWindows1252(path.filename().string()) + "\"";
}

} // namespace

FileChooserModel::FileChooserModel(const platform::FileDialogRequest& request)
    : saving_(request.saving), defaultExtension_(request.defaultExtension),
      name_(platform::kMaxTextLength),
      focus_(request.saving ? ChooserFocus::name : ChooserFocus::list) {
    for (const platform::FileFilter& filter : request.filters) {
        filters_.push_back({std::string(filter.name), splitPatterns(filter.pattern)});
    }
    // An initial filter past the end selects the last one; with no filters it is 0 and never read.
    filter_ = std::min(request.initialFilter, filters_.empty() ? 0 : filters_.size() - 1);
    name_.setText(utf8ToWindows1252(request.fileName.string()));
    // Listed last, once the filters exist, since listing applies them.
    enter(startFolder(request.directory));
}

bool FileChooserModel::finished() const {
    return state_ == ChooserState::accepted || state_ == ChooserState::cancelled;
}

bool FileChooserModel::matches(const fs::path& name) const {
    // No filters lets every file through.
    if (filters_.empty()) {
        return true;
    }
    const std::string text = name.string();
    return std::any_of(filters_[filter_].patterns.begin(), filters_[filter_].patterns.end(),
                       [&](const std::string& pattern) {
                           // As on Windows, "*.*" takes names without a dot too.
                           return pattern == "*.*" ||
                                  fnmatch(pattern.c_str(), text.c_str(), FNM_CASEFOLD) == 0;
                       });
}

void FileChooserModel::list() {
    // Every listing starts with no selection, no notice and the first row at the top.
    entries_.clear();
    notice_.clear();
    selected_.reset();
    topRow_ = 0;
    if (folder_.has_relative_path()) {
        // Below the root the first entry is "..", leading to the parent; the sort below starts
        // after it so it stays first.
        entries_.push_back({folder_.parent_path(), "..", true});
    }
    std::error_code error;
    fs::directory_iterator it(folder_, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path name = it->path().filename();
        // Names starting with a dot are hidden.
        if (name.string().starts_with('.')) {
            continue;
        }
        std::error_code kindError;
        const bool folder = it->is_directory(kindError);
        // An entry whose type cannot be read counts as neither folder nor file and is left out.
        if (folder || (it->is_regular_file(kindError) && matches(name))) {
            entries_.push_back({it->path(), utf8ToWindows1252(name.string()), folder});
        }
    }
    // A failure opening or reading the folder keeps whatever was listed so far and says so in the
    // notice.
    if (error) {
        notice_ = "This folder cannot be read.";
    }
    const auto first = entries_.begin() + (folder_.has_relative_path() ? 1 : 0);
    std::sort(first, entries_.end(), listedBefore);
}

void FileChooserModel::enter(fs::path folder, fs::path reselect) {
    folder_ = std::move(folder);
    // A name kept from a file of another folder now means that name in this one.
    if (nameSource_ && nameSource_->path.parent_path() != folder_) {
        nameSource_.reset();
    }
    list();
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const ChooserEntry& e) { return e.path == reselect; });
    // Selects and scrolls to reselect when it is listed, as when going up selects the folder just
    // left.
    if (!reselect.empty() && found != entries_.end()) {
        selected_ = static_cast<std::size_t>(found - entries_.begin());
        showSelected();
    }
}

void FileChooserModel::selectFilter(std::size_t index) {
    if (index >= filters_.size() || state_ != ChooserState::browsing) {
        return;
    }
    filter_ = index;
    // The selected entry's path is kept so the same entry is selected again once the list is
    // rebuilt under the new filter.
    const fs::path reselect = selected_ ? entries_[*selected_].path : fs::path();
    enter(folder_, reselect);
}

void FileChooserModel::setVisibleRows(std::size_t rows) {
    // At least one row, so scrolling and paging always have a page; scroll(0) pulls topRow_ back
    // into range.
    visibleRows_ = std::max<std::size_t>(rows, 1);
    scroll(0);
}

void FileChooserModel::scroll(std::ptrdiff_t rows) {
    // The last top row that still fills the view: 20 entries in 12 rows allow 0 to 8; fewer
    // entries than rows allow only 0.
    const auto last = static_cast<std::ptrdiff_t>(
        entries_.size() > visibleRows_ ? entries_.size() - visibleRows_ : 0);
    topRow_ = static_cast<std::size_t>(
        std::clamp(static_cast<std::ptrdiff_t>(topRow_) + rows, std::ptrdiff_t{0}, last));
}

void FileChooserModel::showSelected() {
    const std::size_t row = *selected_;
    // Scrolls just enough: row 15 below a view of 12 starting at 0 makes row 4 the top.
    if (row < topRow_) {
        topRow_ = row;
    } else if (row >= topRow_ + visibleRows_) {
        topRow_ = row + 1 - visibleRows_;
    }
    const ChooserEntry& entry = entries_[row];
    if (!entry.folder) {
        // Picking a file puts its label in the name and remembers the entry, so typedPath returns
        // the entry's own path while the text is unchanged.
        name_.setText(entry.label);
        nameSource_ = entry;
    }
}

void FileChooserModel::select(std::size_t row) {
    // Rows past the end, as from a click below the last entry, are ignored.
    if (row >= entries_.size() || state_ != ChooserState::browsing) {
        return;
    }
    selected_ = row;
    focus_ = ChooserFocus::list;
    showSelected();
}

void FileChooserModel::moveSelection(std::ptrdiff_t by) {
    if (entries_.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(entries_.size());
    // With nothing selected, moving down starts at the first row and moving up at the last.
    const std::ptrdiff_t from =
        selected_ ? static_cast<std::ptrdiff_t>(*selected_) : (by > 0 ? -1 : count);
    // Clamped to the list, so Home (-all) and End (all) land on the first and last rows.
    selected_ = static_cast<std::size_t>(std::clamp(from + by, std::ptrdiff_t{0}, count - 1));
    showSelected();
}

void FileChooserModel::activate(std::size_t row) {
    if (row >= entries_.size() || state_ != ChooserState::browsing) {
        return;
    }
    // Copied because enter() rebuilds entries_, which would leave a reference dangling.
    const ChooserEntry entry = entries_[row];
    if (!entry.folder) {
        choose(entry.path);
    } else if (entry.label == "..") {
        // Going up selects the folder left behind.
        enter(entry.path, folder_);
    } else {
        enter(entry.path);
    }
}

void FileChooserModel::placeNameCaret(std::size_t at, bool extend) {
    if (state_ == ChooserState::browsing) {
        focus_ = ChooserFocus::name;
        name_.placeCaret(at, extend);
    }
}

void FileChooserModel::type(std::string_view text) {
    if (state_ == ChooserState::browsing) {
        focus_ = ChooserFocus::name;
        name_.insert(text);
    }
}

void FileChooserModel::selectAllOfName() {
    if (state_ == ChooserState::browsing) {
        focus_ = ChooserFocus::name;
        name_.selectAll();
    }
}

void FileChooserModel::press(ChooserKey key, bool shift) {
    if (state_ == ChooserState::confirmingOverwrite) {
        // While asking about overwriting, only Return (yes) and Escape (no) do anything.
        if (key == ChooserKey::enter || key == ChooserKey::escape) {
            answerOverwrite(key == ChooserKey::enter);
        }
        return;
    }
    if (state_ != ChooserState::browsing) {
        return;
    }
    const auto page = static_cast<std::ptrdiff_t>(visibleRows_);
    const auto all = static_cast<std::ptrdiff_t>(entries_.size());
    const bool inName = focus_ == ChooserFocus::name;
    switch (key) {
    case ChooserKey::up:
        // Up, Down and the paging keys move the list selection even while the name field has the
        // focus.
        return moveSelection(-1);
    case ChooserKey::down:
        return moveSelection(1);
    case ChooserKey::pageUp:
        return moveSelection(-page);
    case ChooserKey::pageDown:
        return moveSelection(page);
    case ChooserKey::home:
        return inName ? name_.press(EditKey::home, shift) : moveSelection(-all);
    case ChooserKey::end:
        return inName ? name_.press(EditKey::end, shift) : moveSelection(all);
    case ChooserKey::left:
        return inName ? name_.press(EditKey::left, shift) : void();
    case ChooserKey::right:
        return inName ? name_.press(EditKey::right, shift) : void();
    case ChooserKey::deleteKey:
        return inName ? name_.press(EditKey::deleteKey, shift) : void();
    case ChooserKey::backSpace:
        if (inName) {
            return name_.press(EditKey::backSpace, shift);
        }
        // In the list, BackSpace goes up a folder and selects the one left; at the root it does
        // nothing.
        return folder_.has_relative_path() ? enter(folder_.parent_path(), folder_) : void();
    case ChooserKey::enter:
        // Return in the list opens or takes the selected row; in the name field, or with nothing
        // selected, the name is accepted.
        return !inName && selected_ ? activate(*selected_) : accept();
    case ChooserKey::tab:
        focus_ = inName ? ChooserFocus::list : ChooserFocus::name;
        return;
    case ChooserKey::escape:
        return cancel();
    }
}

std::optional<fs::path> FileChooserModel::typedPath() const {
    if (name_.text().empty()) {
        return std::nullopt;
    }
    // Text still equal to a picked file's label stands for that file's exact path.
    if (nameSource_ && nameSource_->label == name_.text()) {
        return nameSource_->path;
    }
    const fs::path typed(cairo::windows1252ToUtf8(name_.text()));
    // Relative names are resolved in the shown folder: "../x.txt" typed in /home/a gives
    // /home/x.txt.
    return (typed.is_absolute() ? typed : folder_ / typed).lexically_normal();
}

void FileChooserModel::accept() {
    if (state_ != ChooserState::browsing) {
        return;
    }
    const std::optional<fs::path> typed = typedPath();
    if (!typed) {
        // With an empty name, accepting opens a selected folder; otherwise nothing happens.
        if (selected_ && entries_[*selected_].folder) {
            activate(*selected_);
        }
        return;
    }
    fs::path path = *typed;
    if (isDirectory(path)) {
        // A typed folder is entered instead of taken and the name is cleared; "/home/a/" is
        // entered as "/home/a".
        enter(path.has_filename() || !path.has_relative_path() ? path : path.parent_path());
        name_.setText("");
        nameSource_.reset();
        return;
    }
    // Without an extension the default one is added when saving, or when opening and no file has
    // the bare name: "notes" with "txt" becomes "notes.txt".
    if (!path.has_extension() && !defaultExtension_.empty() && (saving_ || !isFile(path))) {
        path += "." + defaultExtension_;
    }
    // A missing folder, or when opening a missing file, sets a notice and keeps the dialog
    // browsing.
    if (!path.has_filename() || !isDirectory(path.parent_path())) {
        notice_ = "The folder " + quoted(path.parent_path()) + " does not exist.";
        return;
    }
    if (!saving_ && !isFile(path)) {
        notice_ = quoted(path) + " was not found.";
        return;
    }
    choose(path);
}

void FileChooserModel::choose(const fs::path& path) {
    std::error_code error;
    // When saving over an existing path, the path waits in pending_ until answerOverwrite decides;
    // an error from exists counts as not existing.
    if (saving_ && fs::exists(path, error)) {
        pending_ = path;
        state_ = ChooserState::confirmingOverwrite;
        notice_ = quoted(path) + " already exists. Replace it?";
        return;
    }
    chosen_ = path;
    state_ = ChooserState::accepted;
}

void FileChooserModel::answerOverwrite(bool replace) {
    if (state_ != ChooserState::confirmingOverwrite) {
        return;
    }
    notice_.clear();
    // Yes takes the pending path; No goes back to browsing with the name as it was.
    if (replace) {
        chosen_ = pending_;
        state_ = ChooserState::accepted;
    } else {
        state_ = ChooserState::browsing;
    }
    pending_.reset();
}

void FileChooserModel::cancel() {
    // A chooser already accepted stays accepted.
    if (!finished()) {
        state_ = ChooserState::cancelled;
        pending_.reset();
    }
}

} // namespace toolkit::x11
