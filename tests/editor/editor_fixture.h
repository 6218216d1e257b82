// The effect created through its entry point with a recording host, its editor opened through
// the dispatcher in a host window on the headless back end's virtual screen, and helpers to
// drive it with the scripted pointer and to read what the window shows.
#pragma once

#include "editor/ad_editor.h"
#include "effect_fixture.h"
#include "toolkit/bitmap.h"
#include "toolkit/frame.h"
#include "toolkit/offscreen_context.h"
#include "toolkit/platform/device.h"
#include "toolkit/platform/headless/headless.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

class EditorTest : public EffectTest {
protected:
    using CPoint = toolkit::CPoint;
    using CRect = toolkit::CRect;
    using PointerState = toolkit::headless::PointerState;

    EditorTest() { toolkit::headless::resetInput(); }
    ~EditorTest() override { toolkit::headless::resetInput(); }

    ADEditor& editor() { return *static_cast<ADEditor*>(effect().getEditor()); }

    // Opens the editor and paints its window once, as the system does when it first shows it.
    bool open() {
        if (dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(hostWindow.handle())) != 1) {
            return false;
        }
        window()->paint(CRect(0, 0, 400, 309));
        return true;
    }
    void close() { dispatch(effEditClose); }
    void idle() { dispatch(effEditIdle); }

    toolkit::headless::ChildWindow* window() {
        return toolkit::headless::childWindow(editor().getFrame()->getPlatformWindow());
    }

    // Whether the window shows, at rect (in the editor's coordinates, at the frame's zoom),
    // image `image` of a film strip of images imageHeight tall: every pixel compared, exactly at
    // 100 %; a picture filtered to 150 % may round a channel by one or two otherwise, by where on
    // the surface it lands.
    bool showsImage(const CRect& rect, std::int32_t bitmapId, std::int32_t imageHeight,
                    std::int32_t image) {
        auto* strip = new toolkit::CBitmap(bitmapId);
        toolkit::COffscreenContext expected(editor().getFrame(), rect.width(), rect.height());
        strip->draw(&expected, CRect(0, 0, rect.width(), rect.height()),
                    CPoint(0, image * imageHeight));
        strip->forget();
        const toolkit::Zoom zoom = editor().getFrame()->getZoom();
        const int tolerance = zoom.isIdentity() ? 0 : 2;
        const CRect shown = zoom.toDevice(rect);
        for (std::int32_t y = 0; y < shown.height(); ++y) {
            for (std::int32_t x = 0; x < shown.width(); ++x) {
                const toolkit::CColor want = expected.getSystemContext()->pixel(CPoint(x, y));
                const toolkit::CColor got = window()->pixel(CPoint(shown.left + x, shown.top + y));
                if (std::abs(want.red - got.red) > tolerance ||
                    std::abs(want.green - got.green) > tolerance ||
                    std::abs(want.blue - got.blue) > tolerance) {
                    return false;
                }
            }
        }
        return true;
    }

    // The pointer at window position (h, v) with buttons.
    PointerState at(std::int32_t h, std::int32_t v,
                    toolkit::platform::PointerButtons buttons = leftButton()) const {
        return {CPoint(hostWindow.screenRect.left + h, hostWindow.screenRect.top + v), buttons};
    }
    static toolkit::platform::PointerButtons leftButton() {
        toolkit::platform::PointerButtons buttons;
        buttons.left = true;
        return buttons;
    }
    // Presses at press with buttons, moves through moves (window positions, each polled once)
    // and lets go where the last one left the pointer; in target, or else this editor's window.
    void drag(CPoint press, const std::vector<CPoint>& moves,
              toolkit::platform::PointerButtons buttons = leftButton(),
              toolkit::headless::ChildWindow* target = nullptr) {
        toolkit::headless::setPointer(at(press.h, press.v, buttons));
        for (const CPoint& move : moves) {
            toolkit::headless::queuePointer(at(move.h, move.v, buttons));
        }
        const CPoint last = moves.empty() ? press : moves.back();
        toolkit::headless::queuePointer(at(last.h, last.v, buttons));
        toolkit::headless::queuePointer(at(last.h, last.v, {}));
        (target ? target : window())->press(press, buttons);
    }
    void click(CPoint where, toolkit::platform::PointerButtons buttons = leftButton(),
               toolkit::headless::ChildWindow* target = nullptr) {
        drag(where, {}, buttons, target);
    }

    // Selects program, opens the name field with a click and types into it; false when no
    // field opened.
    bool typeIntoNameField(int program, std::string_view typed) {
        editor().chooseProgram(program, effect().program(program).name());
        click(kNameField);
        toolkit::headless::ScriptedTextField* field = toolkit::headless::shownTextField();
        if (!field) {
            return false;
        }
        field->type(typed);
        return true;
    }

    // The host closes the window from inside its answer to the first call of opcode.
    void closeOnHostCall(VstInt32 opcode) {
        host.react = [this, opcode, done = false](const HostCall& call) mutable {
            if (!done && call.opcode == opcode) {
                done = true;
                close();
            }
        };
    }

    // The host calls of one kind, in order.
    std::vector<HostCall> callsOf(VstInt32 opcode) const {
        std::vector<HostCall> result;
        std::copy_if(host.calls.begin(), host.calls.end(), std::back_inserter(result),
                     [opcode](const HostCall& call) { return call.opcode == opcode; });
        return result;
    }

    // Where the panel's controls are, in the editor's coordinates.
    static constexpr CPoint kNameField{194, 292};
    static constexpr CPoint kTimeKnob{85, 200};
    static constexpr CRect kRockerRect{269, 285, 300, 299};
    static constexpr CRect kLoadPresetRect{119, 278, 131, 292};

    toolkit::headless::HostWindow hostWindow{CRect(100, 50, 500, 359)};
};
