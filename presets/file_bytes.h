// Whole-file reading and writing: nothing is read past a limit, and a file is only ever replaced
// by a complete new one. Every file this project writes (presets, banks, settings, audio, plots)
// goes through FileReplacement, so all of them follow the same rules.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

// The file's first bytes, at most limit of them; nothing when it cannot be opened for reading.
std::optional<std::vector<unsigned char>> readFileBytes(const std::filesystem::path& path,
                                                        std::size_t limit);

// Replaces a file by a complete new one: the content is written to a temporary file beside the
// target and renamed over it only once complete, so that a failed write (no permission, disk full,
// a crash) leaves any previous file untouched and readers never see half a file. A read-only
// target is not replaced; a link keeps leading to the file, which keeps its access rights. The
// temporary file is removed whatever happens, unless committed.
class FileReplacement {
public:
    // Follows a link to the file it leads to, refuses a read-only file or a directory, and creates
    // the empty temporary file, so that a missing or locked directory shows before any content is
    // produced.
    explicit FileReplacement(const std::filesystem::path& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Why the replacement cannot go ahead; empty while it can.
    std::error_code error() const { return error_; }
    // Where the new content is written, by name (the file exists and is empty).
    const std::filesystem::path& temporary() const { return temporary_; }
    // Gives the new file the old one's access rights and renames it over the target.
    std::error_code commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::optional<std::filesystem::perms> previousRights_;
    std::error_code error_;
    bool committed_ = false;
};

// Replaces path by a file holding bytes (see FileReplacement); answers why that failed, or an
// empty error code.
std::error_code replaceFile(const std::filesystem::path& path,
                            std::span<const unsigned char> bytes);
