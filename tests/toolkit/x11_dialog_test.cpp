// The X11 back end's own dialogs on a real display, driven by x11_real_input.sh with xdotool:
// each input test opens a dialog over an owner window, announces it once it has the keyboard
// focus ("READY step window [x y]"), and pumps the display's events into it, as the back end's
// event pump does, until it finishes. Opening and closing them leaves no server resources.
// GoogleTest first: Xlib's headers define None, True and other bare words as macros.
#include <gtest/gtest.h>

#include "toolkit/platform/x11/file_chooser.h"
#include "toolkit/platform/x11/message_view.h"

#include "temporary_directory.h"
#include "x11_preset_request.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace toolkit::x11 {
namespace {

namespace fs = std::filesystem;

constexpr auto kPatience = std::chrono::seconds(10);

class X11Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("AMBERLOW_REAL_INPUT")) {
            GTEST_SKIP() << "needs x11_real_input.sh to send real input";
        }
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 400, 309, 0, 0,
                                    0x404040);
        XStoreName(display, owner, "AmberlowX11Owner");
        XMapWindow(display, owner);
        XSync(display, False);
        for (const char* folder : {"Sub"}) {
            fs::create_directory(dir / folder);
        }
        for (const char* file : {"top.tvp", "Sub/found.tvp", "notes.txt"}) {
            std::ofstream(dir / file) << "x";
        }
    }
    void TearDown() override {
        if (display) {
            XDestroyWindow(display, owner);
            XCloseDisplay(display);
        }
    }

    platform::FileDialogRequest request(bool saving) const {
        return testing::presetRequest(saving, dir.path());
    }

    // Hands the display's events to the dialog until done answers true or patience runs out.
    template <class Dialog> bool pump(Dialog& dialog, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                dialog.handleEvent(event);
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 20);
        }
        return true;
    }

    // Waits until the dialog has the keyboard focus, tells the driver, and runs it to its end.
    template <class Dialog> void drive(Dialog& dialog, const char* step, const char* extra = "") {
        ASSERT_TRUE(pump(dialog, [&] {
            ::Window focus = None;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            return focus == dialog.window();
        })) << "the dialog never took the keyboard focus";
        std::printf("READY %s %lu %s\n", step, dialog.window(), extra);
        std::fflush(stdout);
        ASSERT_TRUE(pump(dialog, [&] { return dialog.finished(); })) << step << " never finished";
    }

    // Everything the server keeps for this connection: windows, pixmaps, graphics contexts,
    // pictures, fonts and the rest.
    int serverResources() const {
        int types = 0;
        XResType* counts = nullptr;
        XResQueryClientResources(display, owner, &types, &counts);
        int total = 0;
        for (int i = 0; i < types; ++i) {
            total += static_cast<int>(counts[i].count);
        }
        XFree(counts);
        return total;
    }

    TemporaryDirectory dir;
    Display* display = nullptr;
    ::Window owner = None;
};

TEST_F(X11Dialog, SavingTakesATypedNameWithTheDefaultExtension) {
    FileChooser chooser(display, owner, request(true));
    drive(chooser, "save");
    EXPECT_EQ(chooser.chosen(), dir / "Mix one.tvp");
}

TEST_F(X11Dialog, OpeningGoesIntoAFolderWithTheKeyboard) {
    FileChooser chooser(display, owner, request(false));
    drive(chooser, "open");
    EXPECT_EQ(chooser.chosen(), dir / "Sub/found.tvp");
}

TEST_F(X11Dialog, ADoubleClickTakesAFile) {
    FileChooser chooser(display, owner, request(false));
    // The third row of the list: "..", "Sub", "top.tvp".
    drive(chooser, "click", "100 76");
    EXPECT_EQ(chooser.chosen(), dir / "top.tvp");
}

TEST_F(X11Dialog, EscapeCancels) {
    FileChooser chooser(display, owner, request(true));
    drive(chooser, "cancel");
    EXPECT_FALSE(chooser.chosen());
}

TEST_F(X11Dialog, ReturnDismissesTheMessage) {
    MessageView message(display, None, "Error...", "Error #01: Invalid preset file!");
    drive(message, "message");
    EXPECT_TRUE(message.finished());
}

TEST_F(X11Dialog, OpeningAndClosingLeavesNothingBehindOnTheServer) {
    const auto openAndClose = [&] {
        {
            FileChooser chooser(display, owner, request(true));
            MessageView message(display, owner, "Error...", "Not a bank file!");
            XSync(display, False);
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                chooser.handleEvent(event) || message.handleEvent(event);
            }
        }
        XSync(display, False);
    };
    openAndClose();
    const int before = serverResources();
    for (int i = 0; i < 100; ++i) {
        openAndClose();
    }
    EXPECT_EQ(serverResources(), before);
}

} // namespace
} // namespace toolkit::x11
