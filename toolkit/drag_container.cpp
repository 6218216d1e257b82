/*
 * Reads the drag data's items by position and copies each into item_, so the returned pointer
 * lives until the next read. The item count is taken once, at construction.
 */
#include "toolkit/drag_container.h"

#include "toolkit/platform/drop_target.h"

#include <algorithm>
#include <limits>

namespace toolkit {

CDragContainer::CDragContainer(std::unique_ptr<platform::DragData> data)
    : data_(std::move(data)), count_(data_ ? data_->count() : 0) {}

CDragContainer::~CDragContainer() = default;

const char* CDragContainer::first(std::int32_t& size, std::int32_t& type) {
    position_ = 0;
    return next(size, type);
}

const char* CDragContainer::next(std::int32_t& size, std::int32_t& type) {
    // Past the last item, or with no data (count_ 0), the outputs are reset and null is returned.
    if (position_ >= count_) {
        size = 0;
        type = kUnknown;
        return nullptr;
    }
    item_ = data_->item(position_++);
    // A size the caller cannot hold as a 32-bit value would turn negative.
    size = static_cast<std::int32_t>(
        std::min<std::size_t>(item_.size(), std::numeric_limits<std::int32_t>::max()));
    // Every item of one drag has the same type, taken from the data's kind.
    type = data_->kind() == platform::DragKind::text ? kText : kFile;
    return item_.c_str();
}

} // namespace toolkit
