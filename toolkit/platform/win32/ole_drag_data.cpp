#include "toolkit/platform/win32/ole_drag_data.h"

#include <cstring>

namespace toolkit::win32 {

namespace {

// Asks for format in global memory and calls read (memory handle, locked block, its size);
// false when the data does not deliver it. The medium is released afterwards.
template <typename Read>
bool readGlobal(IDataObject* data, CLIPFORMAT format, Read read) {
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&wanted, &medium))) {
        return false;
    }
    bool delivered = false;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        if (const void* block = GlobalLock(medium.hGlobal)) {
            read(medium.hGlobal, static_cast<const char*>(block), GlobalSize(medium.hGlobal));
            GlobalUnlock(medium.hGlobal);
            delivered = true;
        }
    }
    ReleaseStgMedium(&medium);
    return delivered;
}

// Whether a dropped-file list ends inside its block: the shell's query trusts the source and
// would read on past the end of a list that does not. Names are zero-ended; an empty name ends
// the list.
bool fileListEndsInside(const char* block, SIZE_T size) {
    DROPFILES header{};
    if (size < sizeof header) {
        return false;
    }
    std::memcpy(&header, block, sizeof header);
    const SIZE_T unit = header.fWide ? sizeof(WCHAR) : 1;
    const auto isZero = [&](SIZE_T at) {
        for (SIZE_T i = 0; i < unit; ++i) {
            if (block[at + i] != 0) {
                return false;
            }
        }
        return true;
    };
    bool atNameStart = true;
    for (SIZE_T at = header.pFiles; at <= size - unit; at += unit) {
        const bool zero = isZero(at);
        if (zero && atNameStart) {
            return true;
        }
        atNameStart = zero;
    }
    return false;
}

// Calls read with the dropped-file list once it is known to end inside its block.
template <typename Read>
bool readFileList(IDataObject* data, Read read) {
    bool sound = false;
    readGlobal(data, CF_HDROP, [&](HGLOBAL memory, const char* block, SIZE_T size) {
        sound = fileListEndsInside(block, size);
        if (sound) {
            read(static_cast<HDROP>(memory));
        }
    });
    return sound;
}

} // namespace

OleDragData::OleDragData(IDataObject* data) : data_(data) {
    data_->AddRef();
    if (readGlobal(data_, CF_TEXT, [](HGLOBAL, const char*, SIZE_T) {})) {
        kind_ = platform::DragKind::text;
        count_ = 1;
    } else if (readFileList(data_, [&](HDROP files) {
                   count_ = static_cast<std::int32_t>(DragQueryFileA(files, 0xFFFFFFFF, nullptr, 0));
               })) {
        kind_ = platform::DragKind::files;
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
        readGlobal(data_, CF_TEXT, [&](HGLOBAL, const char* block, SIZE_T size) {
            result.assign(block, strnlen(block, size));
        });
    } else {
        readFileList(data_, [&](HDROP files) {
            const UINT length = DragQueryFileA(files, static_cast<UINT>(index), nullptr, 0);
            result.resize(length);
            DragQueryFileA(files, static_cast<UINT>(index), result.data(), length + 1);
        });
    }
    return result;
}

} // namespace toolkit::win32
