// Buttons through real press-track-release scripts, and the splash screen opening and closing
// as a modal view.
#include "toolkit/controls/kick_button.h"
#include "toolkit/controls/on_off_button.h"
#include "toolkit/controls/splash_screen.h"

#include "control_fixture.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

// The strip's three images, top to bottom, as they appear at a control's top-left corner.
constexpr CColor kRed = testing::kImageColors[0];
constexpr CColor kGreen = testing::kImageColors[1];
constexpr CColor kBlue = testing::kImageColors[2];

using Buttons = testing::ThreeImageTest;

TEST_F(Buttons, OnOffTogglesAtThePressAndShowsItsStateWhileHeld) {
    // Tag 4 is what the log shows in the begin and end entries.
    auto* button = new COnOffButton(CRect(10, 10, 20, 16), &listener, 4, images);
    frame->addView(button);
    // One idle pass draws the new button, then the log is cleared so only the gesture's calls are
    // compared.
    frame->idle();
    log.clear();
    std::vector<CColor> whileHeld;
    // Each idle pass of the tracking loop redraws and samples the corner pixel, catching the image
    // shown while the button is still held.
    ON_CALL(editor, doIdleStuff()).WillByDefault(::testing::Invoke([&] {
        frame->idle();
        whileHeld.push_back(window->pixel({10, 10}));
    }));
    // Pressed at 12,12, dragged out to 60,60 and released there, yet the value becomes 1 (changed
    // 100): the toggle happens at the press, not at a release inside.
    gesture({at(12, 12), at(60, 60)}, {12, 12});
    EXPECT_EQ(log, (std::vector<std::string>{"begin 4", "changed 100", "end 4"}));
    ASSERT_FALSE(whileHeld.empty());
    EXPECT_EQ(whileHeld.front(), kGreen) << "the on image (the lower half) before the release";

    log.clear();
    // An empty move list releases at the press point, toggling back to 0 and the red upper image.
    gesture({}, {12, 12});
    EXPECT_EQ(log, (std::vector<std::string>{"begin 4", "changed 0", "end 4"}));
    EXPECT_EQ(window->pixel({10, 10}), kRed);

    // Control held with the left button, which resets other controls to their default, still just
    // toggles this one.
    platform::PointerButtons control = testing::leftButton();
    control.control = true;
    gesture({}, {12, 12}, control);
    EXPECT_FLOAT_EQ(button->getValue(), 1.0f) << "Control+click toggles too: no default";
    button->setStyle(2);
    EXPECT_EQ(button->getStyle(), 2);
}

TEST_F(Buttons, AKickButtonIsOnOnlyWhileHeldOverIt) {
    // The offset of 0,2 is one image height down, so released shows green and pressed shows the
    // blue image below it; tag 9 names its edits.
    auto* kick = new CKickButton(CRect(10, 10, 20, 12), &listener, 9, 2, images, CPoint(0, 2));
    frame->addView(kick);
    frame->idle();
    EXPECT_EQ(window->pixel({10, 10}), kGreen) << "released: the image at the offset";
    log.clear();
    std::vector<CColor> whileHeld;
    ON_CALL(editor, doIdleStuff()).WillByDefault(::testing::Invoke([&] {
        frame->idle();
        whileHeld.push_back(window->pixel({10, 10}));
    }));
    // In, out and back in (without a redraw between), then released inside.
    gesture({at(50, 50), at(15, 11), at(15, 11)}, {15, 11});
    // Each crossing of the edge reports a change, 100 on entering and 0 on leaving, and the
    // release inside reports 0 once more before the single end.
    EXPECT_EQ(log, (std::vector<std::string>{"begin 9", "changed 100", "changed 0", "changed 100",
                                             "changed 0", "end 9"}));
    EXPECT_EQ(whileHeld.front(), kBlue) << "pressed: the image below";
    EXPECT_FLOAT_EQ(kick->getValue(), 0.0f);
}

class Splash : public Buttons {
protected:
    void SetUp() override {
        Buttons::SetUp();
        // The control area is 150,80 to 160,90; the picture it opens covers 20,20 to 110,26 with
        // the strip's first image, and tag 12 names it.
        splash = new CSplashScreen(CRect(150, 80, 160, 90), &listener, 12, images,
                                   CRect(20, 20, 110, 26), CPoint(0, 0));
        frame->addView(splash);
        frame->idle();
        log.clear();
    }
    // The listener's next call closes the editor, as a host closing it from there would.
    void closeOnNextChange() {
        // The fixture's frame pointer is cleared before destroy, so the fixture holds nothing
        // pointing at the destroyed frame.
        EXPECT_CALL(listener, valueChanged(::testing::_, splash))
            .WillOnce(::testing::Invoke([this](CDrawContext*, CControl*) {
                CFrame* closing = frame;
                frame = nullptr;
                closing->destroy();
            }));
    }
    CSplashScreen* splash = nullptr;
};

TEST_F(Splash, OpensAsAModalViewAndAClickOnThePictureClosesIt) {
    // A press on the control sets the value to 1 and opens a modal view the size of the picture.
    window->press({155, 85}, testing::leftButton());
    EXPECT_FLOAT_EQ(splash->getValue(), 1.0f);
    ASSERT_NE(frame->getModalView(), nullptr);
    EXPECT_EQ(frame->getModalView()->getViewSize(), CRect(20, 20, 110, 26));
    frame->idle();
    EXPECT_EQ(window->pixel({20, 20}), kRed) << "the picture over the editor";

    // While the picture is open the modal view takes the press over the control, so the value
    // stays 1; only the click on the picture at 30,22 closes it and sets 0.
    window->press({155, 85}, testing::leftButton());
    EXPECT_FLOAT_EQ(splash->getValue(), 1.0f) << "the modal view takes every press";
    window->press({30, 22}, testing::leftButton());
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_FLOAT_EQ(splash->getValue(), 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"changed 100", "changed 0"}))
        << "no edit signals from a splash";
    // Two references remain, as before it opened: the fixture's and the splash screen's.
    EXPECT_EQ(images->getNbReference(), 2) << "the view released itself and its picture";
}

TEST_F(Splash, ARefusedViewIsReleasedAndAnOpenOneGoesWithTheFrame) {
    auto* other = new CView(CRect(0, 0, 5, 5));
    // A modal view already in place means the splash's press cannot open its own.
    frame->setModalView(other);
    splash->onMouseDown(nullptr, CPoint(155, 85), kButtonLeft);
    EXPECT_EQ(frame->getModalView(), other);
    EXPECT_EQ(images->getNbReference(), 2) << "no view left holding the picture";
    frame->setModalView(nullptr);
    other->forget();

    // After the refused open the splash still treats itself as open, so this press closes it and
    // the next one opens it again.
    splash->onMouseDown(nullptr, CPoint(155, 85), kButtonLeft);
    EXPECT_EQ(frame->getModalView(), nullptr) << "the second press closes the stuck splash";
    splash->onMouseDown(nullptr, CPoint(155, 85), kButtonLeft);
    EXPECT_NE(frame->getModalView(), nullptr);
    // The right button at the same point does not hit the splash.
    EXPECT_FALSE(splash->hitTest(CPoint(155, 85), kButtonRight));
    // Deleting the frame with the picture still open releases the view and its hold on the
    // picture, leaving only the fixture's reference.
    delete frame;
    frame = nullptr;
    EXPECT_EQ(images->getNbReference(), 1) << "the view still open went with the frame";
    // Gives the fixture a frame again after the deleted one.
    frame = new CFrame(CRect(0, 0, 200, 100), &host, &editor);
}

TEST_F(Splash, AnEditorClosedFromTheListenerCallLeavesNothingBehind) {
    // The listener call made by the opening press destroys the frame.
    closeOnNextChange();
    window->press({155, 85}, testing::leftButton());
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(images->getNbReference(), 1) << "splash screen and view both gone";
    frame = new CFrame(CRect(0, 0, 200, 100), &host, &editor);
}

// Here the listener call made by the closing click on the picture destroys the frame.
TEST_F(Splash, AnEditorClosedFromTheListenerWhileThePictureClosesLeavesNothingBehind) {
    window->press({155, 85}, testing::leftButton());
    ASSERT_NE(frame->getModalView(), nullptr);
    closeOnNextChange();
    window->press({30, 22}, testing::leftButton());
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(images->getNbReference(), 1) << "splash screen and view both gone";
    frame = new CFrame(CRect(0, 0, 200, 100), &host, &editor);
}

} // namespace
} // namespace toolkit
