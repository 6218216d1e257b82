// A view for drop tests that takes drops or refuses them and records what reaches it: "enter N"
// with the item count, "leave", and "drop" followed by every item read from the container.
// A keeping view remembers the container of its last drop.
#pragma once

#include "toolkit/drag_container.h"

#include "recording_view.h"

#include <string>

namespace toolkit::testing {

class DropView : public RecordingView {
public:
    DropView(const CRect& size, bool takes, bool keeps = false)
        : RecordingView(size, kColorRed), takes_(takes), keeps_(keeps) {}
    ~DropView() override { release(); }

    void onDragEnter(CDrawContext*, CDragContainer* drag, const CPoint&) override {
        events += "enter " + std::to_string(drag->getCount()) + ";";
    }
    void onDragLeave(CDrawContext*, CDragContainer*, const CPoint&) override { events += "leave;"; }
    bool wouldTakeDrop(CDragContainer*, const CPoint&) override { return takes_; }
    bool onDrop(CDrawContext*, CDragContainer* drag, const CPoint& where) override {
        events += "drop" + items(drag) + ";";
        dropPoint = where;
        if (keeps_) {
            release();
            kept = drag;
            kept->remember();
        }
        return takes_;
    }

    // " T:text" or " F:path" for each item, in order.
    static std::string items(CDragContainer* drag) {
        std::string read;
        std::int32_t size = 0;
        std::int32_t type = 0;
        for (const char* item = drag->first(size, type); item; item = drag->next(size, type)) {
            read += (type == CDragContainer::kText ? " T:" : " F:") + std::string(item, size);
        }
        return read;
    }

    void release() {
        if (kept) {
            kept->forget();
            kept = nullptr;
        }
    }

    std::string events;
    CPoint dropPoint{-1, -1};
    CDragContainer* kept = nullptr;

private:
    bool takes_;
    bool keeps_;
};

} // namespace toolkit::testing
