// The data of a drag from another application, read from its data object: ANSI text, else a
// shell file list. It holds a reference to the data object for its whole life.
#pragma once

#include "toolkit/platform/drop_target.h"
#include "toolkit/platform/win32/ole.h"

namespace toolkit::win32 {

class OleDragData : public platform::DragData {
public:
    explicit OleDragData(IDataObject* data);
    ~OleDragData() override;
    OleDragData(const OleDragData&) = delete;
    OleDragData& operator=(const OleDragData&) = delete;

    platform::DragKind kind() const override { return kind_; }
    std::int32_t count() const override { return count_; }
    std::string item(std::int32_t index) const override;

private:
    IDataObject* data_;
    platform::DragKind kind_ = platform::DragKind::unknown;
    std::int32_t count_ = 0;
};

} // namespace toolkit::win32
