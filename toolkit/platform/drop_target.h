// Drags from other applications over a window: the platform reports them to DropEvents and asks
// what the drop would do; the data they carry is read through DragData.
#pragma once

#include "toolkit/platform/window.h"
#include "toolkit/point.h"

#include <cstdint>
#include <memory>
#include <string>

namespace toolkit::platform {

// What a drop does with the source's data, as bits: a source offers a set, a target answers one.
enum DropEffect : std::uint32_t { kDropNone = 0, kDropCopy = 1, kDropMove = 2, kDropLink = 4 };

enum class DragKind { unknown, text, files };

// The data a drag carries. It keeps the source's data alive until it is destroyed, so that a view
// may read the items after the drop has ended.
class DragData {
public:
    virtual ~DragData() = default;

    // text when the data offers text, else files when it offers a file list, else unknown.
    virtual DragKind kind() const = 0;
    // 1 for text, the number of files for a file list, 0 for anything else.
    virtual std::int32_t count() const = 0;
    // The text's bytes as the source encodes them, or a file's full path; empty for an index
    // outside the items. Never reads past the end of what the source handed over.
    virtual std::string item(std::int32_t index) const = 0;
};

// where is in window coordinates; allowed is the set of effects the source offers. The effect
// returned is what the source is told.
class DropEvents {
public:
    virtual DropEffect dragEnter(std::unique_ptr<DragData> data, CPoint where,
                                 std::uint32_t allowed) = 0;
    virtual DropEffect dragOver(CPoint where, std::uint32_t allowed) = 0;
    virtual void dragLeave() = 0;
    virtual DropEffect drop(CPoint where, std::uint32_t allowed) = 0;

protected:
    ~DropEvents() = default;
};

// A window's drop target while it lives; destroying it revokes the registration, after which the
// events receive nothing more, even from a drag in progress.
class DropRegistration {
public:
    virtual ~DropRegistration() = default;
};

// Null when the platform refuses.
std::unique_ptr<DropRegistration> registerDropTarget(Window& window, DropEvents& events);

} // namespace toolkit::platform
