// The frame window's drop target: it turns the platform's drag notifications into the view
// tree's drag events and tells the drag source what became of its data. A source that hears
// "move" deletes its data, the user's files or text, so the answer is a copy at most, and only
// when a view took the drop; while the drag hovers it is a copy only over a view that would take
// it there, so that the cursor the user sees tells where a drop lands.
#pragma once

#include "toolkit/platform/drop_target.h"

#include <memory>

namespace toolkit {

class CDragContainer;
class CFrame;

class CDropTarget final : private platform::DropEvents {
public:
    // Registers with the frame's window; check isRegistered.
    explicit CDropTarget(CFrame& frame);
    // Revokes the registration; a drag in progress ends without telling the views.
    ~CDropTarget();
    CDropTarget(const CDropTarget&) = delete;
    CDropTarget& operator=(const CDropTarget&) = delete;

    bool isRegistered() const { return registration_ != nullptr; }

private:
    platform::DropEffect dragEnter(std::unique_ptr<platform::DragData> data, CPoint where,
                                   std::uint32_t allowed) override;
    platform::DropEffect dragOver(CPoint where, std::uint32_t allowed) override;
    void dragLeave() override;
    platform::DropEffect drop(CPoint where, std::uint32_t allowed) override;

    // The effect shown while the drag hovers at where.
    platform::DropEffect offer(CPoint where, std::uint32_t allowed) const;
    void endDrag();

    CFrame& frame_;
    CDragContainer* drag_ = nullptr;
    std::unique_ptr<platform::DropRegistration> registration_;
};

} // namespace toolkit
