#include "presets/file_bytes.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// A name in path's directory that no other writer picks, so that concurrent saves of the same
// file each complete their own copy before renaming it over the target.
fs::path temporaryBeside(const fs::path& path) {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    fs::path temporary = path;
    temporary += ".tmp" + std::to_string(generator());
    return temporary;
}

// A link stays a link: the file it leads to is the one replaced.
fs::path resolveLink(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) {
        return path;
    }
    fs::path target = fs::canonical(path, error);
    return error ? path : target;
}

// The reason the C library gave for the last failed file operation.
std::error_code lastSystemError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

// A target refused before anything is written. Permission bits are read rather than left to
// open() to enforce, so that a read-only file stays intact for a user (root) whom the system
// would let write it.
class RefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file replacement"; }
    std::string message(int) const override { return "the file is read-only"; }
};

std::error_code readOnlyTarget() {
    static const RefusalCategory category;
    return {1, category};
}

std::error_code writeComplete(const fs::path& path, std::span<const unsigned char> bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out.fail() ? lastSystemError() : std::error_code{};
}

} // namespace

std::optional<std::vector<unsigned char>> readFileBytes(const fs::path& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    if (in.bad()) {
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

FileReplacement::FileReplacement(const fs::path& target) : target_(resolveLink(target)) {
    std::error_code ignored;
    const fs::file_status previous = fs::status(target_, ignored);
    if (fs::is_directory(previous)) {
        error_ = std::make_error_code(std::errc::is_a_directory);
        return;
    }
    if (fs::exists(previous)) {
        if ((previous.permissions() & fs::perms::owner_write) == fs::perms::none) {
            error_ = readOnlyTarget();
            return;
        }
        previousRights_ = previous.permissions();
    }
    temporary_ = temporaryBeside(target_);
    error_ = writeComplete(temporary_, {});
    if (error_) {
        temporary_.clear();
    }
}

FileReplacement::~FileReplacement() {
    if (!committed_ && !temporary_.empty()) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
}

std::error_code FileReplacement::commit() {
    if (error_) {
        return error_;
    }
    std::error_code error;
    // The new file keeps the access rights the user gave the old one.
    if (previousRights_) {
        fs::permissions(temporary_, *previousRights_, error);
    }
    fs::rename(temporary_, target_, error);
    committed_ = !error;
    return error;
}

std::error_code replaceFile(const fs::path& path, std::span<const unsigned char> bytes) {
    FileReplacement replacement(path);
    if (replacement.error()) {
        return replacement.error();
    }
    if (const std::error_code error = writeComplete(replacement.temporary(), bytes)) {
        return error;
    }
    return replacement.commit();
}
