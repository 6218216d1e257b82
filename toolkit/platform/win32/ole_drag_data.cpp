#include "toolkit/platform/win32/ole_drag_data.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace toolkit::win32 {

namespace {

// Asks for format in global memory and calls read (locked block, its size);
// false when the data does not deliver it. The medium is released afterwards.
template <typename Read> bool readGlobal(IDataObject* data, CLIPFORMAT format, Read read) {
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&wanted, &medium))) {
        return false;
    }
    bool delivered = false;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        if (const void* block = GlobalLock(medium.hGlobal)) {
            read(static_cast<const char*>(block), GlobalSize(medium.hGlobal));
            GlobalUnlock(medium.hGlobal);
            delivered = true;
        }
    }
    ReleaseStgMedium(&medium);
    return delivered;
}

// The zero-ended names from at up to the empty name that ends the list; nothing when the list
// runs on past end. Units are copied out one by one: a wide list need not be aligned.
template <typename Unit>
std::optional<std::vector<std::basic_string<Unit>>> namesIn(const char* at, const char* end) {
    std::vector<std::basic_string<Unit>> names;
    std::basic_string<Unit> name;
    for (; end - at >= static_cast<std::ptrdiff_t>(sizeof(Unit)); at += sizeof(Unit)) {
        Unit unit{};
        std::memcpy(&unit, at, sizeof unit);
        if (unit != 0) {
            name += unit;
        } else if (name.empty()) {
            return names;
        } else {
            names.push_back(std::move(name));
            name.clear();
        }
    }
    return std::nullopt;
}

// Paths as the system's ANSI code page has them, like every other text of the toolkit.
std::string toAnsi(const std::wstring& wide) {
    const int length = static_cast<int>(wide.size());
    const int size =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), length, ansi.data(), size, nullptr, nullptr);
    return ansi;
}

// The paths of a shell file list, read within its block rather than through the shell's query,
// which trusts the source to end the list and reads on past the block when it does not. Nothing
// when the data offers no file list or one that does not end inside its block.
std::optional<std::vector<std::string>> filePaths(IDataObject* data) {
    std::optional<std::vector<std::string>> paths;
    readGlobal(data, CF_HDROP, [&](const char* block, SIZE_T size) {
        DROPFILES header{};
        if (size < sizeof header) {
            return;
        }
        std::memcpy(&header, block, sizeof header);
        if (header.pFiles > size) {
            return;
        }
        const char* end = block + size;
        if (!header.fWide) {
            paths = namesIn<char>(block + header.pFiles, end);
        } else if (const auto wide = namesIn<wchar_t>(block + header.pFiles, end)) {
            paths.emplace();
            for (const std::wstring& name : *wide) {
                paths->push_back(toAnsi(name));
            }
        }
    });
    return paths;
}

} // namespace

OleDragData::OleDragData(IDataObject* data) : data_(data) {
    data_->AddRef();
    if (readGlobal(data_, CF_TEXT, [](const char*, SIZE_T) {})) {
        kind_ = platform::DragKind::text;
        count_ = 1;
    } else if (const auto paths = filePaths(data_)) {
        kind_ = platform::DragKind::files;
        count_ = static_cast<std::int32_t>(paths->size());
    }
}

OleDragData::~OleDragData() {
    data_->Release();
}

std::string OleDragData::item(std::int32_t index) const {
    std::string result;
    if (index < 0 || index >= count_) {
        return result;
    }
    if (kind_ == platform::DragKind::text) {
        // Up to the first zero, and never past the block: a source need not end its text.
        readGlobal(data_, CF_TEXT, [&](const char* block, SIZE_T size) {
            result.assign(block, strnlen(block, size));
        });
    } else if (const auto paths = filePaths(data_); paths && index < std::ssize(*paths)) {
        result = (*paths)[static_cast<std::size_t>(index)];
    }
    return result;
}

} // namespace toolkit::win32
