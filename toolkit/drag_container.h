// What a drag over the editor carries, handed to the views' drag handlers: text, or a list of
// files. Views read the items in turn with first and next; a view that remembers the container
// may read them after the drop, since the container keeps the source's data alive.
#pragma once

#include "toolkit/reference_counter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace toolkit {

namespace platform {
class DragData;
}

class CDragContainer : public CReferenceCounter {
public:
    enum ItemType : std::int32_t { kUnknown = -1, kFile = 0, kText };

    explicit CDragContainer(std::unique_ptr<platform::DragData> data);
    ~CDragContainer() override;

    // 1 for text, the number of files for a file list, 0 for data in neither form.
    std::int32_t getCount() const { return count_; }
    // The first item, and the enumeration restarts after it; null when there is none. The text
    // stays valid until the next call or the container's end; size is its length in bytes, type
    // one of ItemType. Text comes as the source's bytes; a file as its full path.
    const char* first(std::int32_t& size, std::int32_t& type);
    // The item after the last one read; null after the last.
    const char* next(std::int32_t& size, std::int32_t& type);

private:
    std::unique_ptr<platform::DragData> data_;
    std::int32_t count_;
    std::int32_t position_ = 0;
    std::string item_;
};

} // namespace toolkit
