/*
 * Lets tests act as another application dragging data onto the toolkit's drop targets.
 * registerDropTarget records each window's DropEvents in a static map, and destroying the returned
 * Registration removes that window's entry. A DragSource remembers the window given to enter and
 * looks its target up again at every step, so a target that goes away mid-drag simply answers
 * none. Steps with a target move the pointer to the screen point with the left button held before
 * calling the target. The payload is shared between the source and each ScriptedData handed to the
 * target, and dataHeld reads how many holders remain.
 */
#include "toolkit/platform/headless/headless.h"

#include <map>

namespace toolkit::headless {

namespace {

// One DropEvents per window; registering the same window again replaces the earlier entry.
std::map<const platform::Window*, platform::DropEvents*>& dropTargets() {
    static std::map<const platform::Window*, platform::DropEvents*> targets;
    return targets;
}

class Registration : public platform::DropRegistration {
public:
    explicit Registration(const platform::Window& window) : window_(window) {}
    // Removes whatever entry the window has when the registration goes away.
    ~Registration() override { dropTargets().erase(&window_); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    const platform::Window& window_;
};

class ScriptedData : public platform::DragData {
public:
    explicit ScriptedData(std::shared_ptr<const DragSource::Payload> payload)
        : payload_(std::move(payload)) {}

    platform::DragKind kind() const override { return payload_->kind; }
    std::int32_t count() const override {
        return static_cast<std::int32_t>(payload_->items.size());
    }
    // An index outside 0 to count() - 1 gives an empty string.
    std::string item(std::int32_t index) const override {
        return index >= 0 && index < count() ? payload_->items[static_cast<std::size_t>(index)]
                                             : std::string();
    }

private:
    std::shared_ptr<const DragSource::Payload> payload_;
};

} // namespace

DragSource::DragSource(Payload payload)
    : payload_(std::make_shared<const Payload>(std::move(payload))) {}

DragSource DragSource::withText(std::string text) {
    return DragSource({platform::DragKind::text, {std::move(text)}});
}

DragSource DragSource::withFiles(std::vector<std::string> paths) {
    return DragSource({platform::DragKind::files, std::move(paths)});
}

DragSource DragSource::withOtherData() {
    return DragSource({platform::DragKind::unknown, {}});
}

// Replaces the whole effect mask, which starts as copy plus move.
DragSource& DragSource::offering(std::uint32_t effects) {
    offered_ = effects;
    return *this;
}

platform::DropEvents* DragSource::target() const {
    // Before enter, window_ is null and no target is found.
    const auto found = dropTargets().find(window_);
    return found == dropTargets().end() ? nullptr : found->second;
}

// The pointer is moved only when there is a target to tell.
platform::DropEvents* DragSource::pointAt(CPoint where) const {
    platform::DropEvents* events = target();
    if (events) {
        platform::PointerButtons held;
        held.left = true;
        // Window point plus the window's screen corner, with only the left button held.
        setPointer({where.offset(window_->screenRect().left, window_->screenRect().top), held});
    }
    return events;
}

std::uint32_t DragSource::enter(ChildWindow& window, CPoint where) {
    window_ = &window;
    platform::DropEvents* events = pointAt(where);
    // Each enter gives the target a fresh ScriptedData sharing the same payload.
    return events ? events->dragEnter(std::make_unique<ScriptedData>(payload_), where, offered_)
                  : platform::kDropNone;
}

std::uint32_t DragSource::over(CPoint where) {
    platform::DropEvents* events = pointAt(where);
    return events ? events->dragOver(where, offered_) : platform::kDropNone;
}

// Tells the target without moving the pointer.
void DragSource::leave() {
    if (platform::DropEvents* events = target()) {
        events->dragLeave();
    }
}

std::uint32_t DragSource::drop(CPoint where) {
    platform::DropEvents* events = pointAt(where);
    return events ? events->drop(where, offered_) : platform::kDropNone;
}

// The source itself holds one reference; any ScriptedData the target still keeps adds one more.
bool DragSource::dataHeld() const {
    return payload_.use_count() > 1;
}

} // namespace toolkit::headless

namespace toolkit::platform {

std::unique_ptr<DropRegistration> registerDropTarget(Window& window, DropEvents& events) {
    headless::dropTargets()[&window] = &events;
    return std::make_unique<headless::Registration>(window);
}

} // namespace toolkit::platform
