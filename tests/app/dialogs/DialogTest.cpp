// The scene's one dialog in its three layouts, its answers, its close action and its close button, as a user
// sees and clicks them on the headless engine.
#include <gtest/gtest.h>

#include "app/ShellRig.h"
#include "app/SoundManager.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/SDialog.h"
#include "app/scene/SuperScene.h"
#include "engine/FramePacer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/Canvas.h"
#include "session/LoginInfo.h"
#include "texts/Strings.h"
#include "ui/ModalStack.h"

using namespace shelltest;

namespace {

// A scene whose watchdog never reconnects (it counts as a loading scene), so that only the dialog acts.
class QuietScene : public SuperScene {
  public:
    bool isLoadingScene() const override { return true; }
};

class DialogTest : public ::testing::Test {
  protected:
    ShellRig rig;
    QuietScene& scene = rig.open<QuietScene>();
    const Strings& texts = *Strings::instance();
};

bool shown(const engine::Ref<engine::Button>& b) {
    return b && b->node().activeInHierarchy();
}

engine::Vec2 at(const engine::Ref<engine::Button>& b) {
    return b->node().transform().anchoredPosition();
}

TEST_F(DialogTest, EachLayoutPlacesItsButtonsOnAFrameOfItsWidth) {
    struct Case {
        const char* name;
        DialogInfo info;
        float width;
        engine::Vec2 positive;
        bool negative;
        engine::Vec2 negativeAt;
        bool neutral;
        bool close;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {"three",
         DialogInfo::ThreeChoicesDialog(),
         910,
         {-286, -100},
         true,
         {286, -100},
         true,
         true,
         {texts.dialog_common_accept(), texts.dialog_common_deny(), texts.dialog_common_deny_all()}},
        {"two",
         DialogInfo::OKCancelDialog(),
         780,
         {180, -100},
         true,
         {-180, -100},
         false,
         true,
         {texts.dialog_common_ok(), texts.dialog_common_cancel()}},
        {"one", DialogInfo::OneChoiceDialog(), 780, {0, -100}, false, {}, false, false, {texts.dialog_common_ok()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogInfo info = c.info;
        info.content = std::string("Nội dung ") + c.name;
        SDialog* d = scene.showDialog(info);
        ASSERT_NE(d, nullptr);
        rig.engine.frames(1);
        EXPECT_EQ(d->panel->transform().size().x, c.width);
        EXPECT_EQ(d->panel->transform().size().y, 420) << "the frame keeps its height";
        EXPECT_TRUE(shown(d->positive));
        EXPECT_EQ(at(d->positive), c.positive);
        EXPECT_EQ(shown(d->negative), c.negative);
        if (c.negative) {
            EXPECT_EQ(at(d->negative), c.negativeAt);
        }
        EXPECT_EQ(shown(d->neutral), c.neutral);
        EXPECT_EQ(shown(d->cancel), c.close);
        EXPECT_TRUE(rig.shows(info.content));
        for (const auto& caption : c.captions) {
            const engine::DrawItem* drawn = rig.engine.lastDrawList().findText(caption);
            ASSERT_NE(drawn, nullptr) << caption;
            EXPECT_EQ(drawn->colour, engine::Colour::white()) << "white captions in this edition";
        }
        EXPECT_FALSE(scene.mainCanvas->receivesPointer()) << "the scene below takes no pointer";
        d->dismiss();
        EXPECT_TRUE(scene.mainCanvas->receivesPointer());
    }
}

// Every answer closes the dialog before its action runs, so an action may open the next dialog, as the
// no-internet dialog's OK leads to another. The close button closes with the click sound and runs no action.
TEST_F(DialogTest, AnswersCloseTheDialogBeforeTheirActionsRun) {
    SoundManager::soundOn = [] { return true; };
    engine::Node::create("SoundManager").add<SoundManager>();
    std::vector<std::string> ran;
    SDialog* d = scene.showInfoDialogWithAction("Bước một", [&] {
        ran.push_back(ShellRig::dialogShown() ? "open" : "closed");
        scene.showInfoDialog("Bước hai");
    });
    rig.engine.frames(1);
    ASSERT_TRUE(ShellRig::click(d->positive));
    EXPECT_EQ(ran, (std::vector<std::string>{"closed"}));
    EXPECT_TRUE(ShellRig::dialogShown()) << "the action's dialog stays";
    EXPECT_TRUE(rig.shows("Bước hai"));
    EXPECT_FALSE(rig.shows("Bước một"));

    DialogInfo info = DialogInfo::ThreeChoicesDialog();
    info.ePositive = [&] { ran.push_back("accept"); };
    info.eNegative = [&] { ran.push_back("deny"); };
    for (const char* answer : {"positive", "negative", "neutral", "close"}) {
        SCOPED_TRACE(answer);
        d = scene.showDialog(info);
        d->setNeutralAction([&] { ran.push_back("deny all"); });
        rig.engine.frames(1);
        rig.engine.headless()->headlessAudio().clearPlayed();
        std::string a = answer;
        auto& button = a == "positive"   ? d->positive
                       : a == "negative" ? d->negative
                       : a == "neutral"  ? d->neutral
                                         : d->cancel;
        ASSERT_TRUE(ShellRig::click(button));
        EXPECT_FALSE(ShellRig::dialogShown());
        bool clicked = !rig.engine.headless()->headlessAudio().played().empty();
        EXPECT_EQ(clicked, a == "close") << "only the close button plays the click sound";
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"closed", "accept", "deny", "deny all"}));
    SoundManager::soundOn = nullptr;
}

// A new showing replaces the buttons' actions: only the latest dialog's run.
TEST_F(DialogTest, ShowingAgainReplacesTheActions) {
    std::vector<std::string> ran;
    DialogInfo first = DialogInfo::ThreeChoicesDialog();
    first.ePositive = [&] { ran.push_back("first"); };
    scene.showDialog(first)->setNeutralAction([&] { ran.push_back("first neutral"); });
    DialogInfo second = DialogInfo::ThreeChoicesDialog();
    second.ePositive = [&] { ran.push_back("second"); };
    SDialog* d = scene.showDialog(second);
    d->setNeutralAction([&] { ran.push_back("second neutral"); });
    rig.engine.frames(1);
    ASSERT_TRUE(ShellRig::click(d->neutral));
    scene.showDialog(second);
    rig.engine.frames(1);
    ASSERT_TRUE(ShellRig::click(d->positive));
    EXPECT_EQ(ran, (std::vector<std::string>{"second neutral", "second"}));
}

TEST_F(DialogTest, TheCloseActionRunsOncePerShowingAndAutomaticClosingTakesItsTime) {
    int closed = 0;
    SDialog* d = scene.showInfoDialog("Tự đóng");
    d->setOnDismiss([&] {
        ++closed;
        d->setOnDismiss([&] { closed += 100; });  // set while it runs: dropped with it
    });
    d->autoDismiss = true;
    d->autoDismissTime = 1.5f;
    rig.engine.advance(1.45);
    EXPECT_TRUE(d->isShown());
    rig.engine.advance(0.1);
    EXPECT_FALSE(d->isShown());
    EXPECT_EQ(closed, 1);
    d->dismiss();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(d->autoDismiss);
    EXPECT_EQ(d->autoDismissTime, SDialog::AUTO_DISMISS_TIME);
    // Without automatic closing the dialog waits for its answer.
    scene.showInfoDialog("Chờ");
    rig.engine.advance(10);
    EXPECT_TRUE(d->isShown());
}

// Paced as a window paces it, a dialog waiting for its answer (the no-internet one over a table) leaves the still
// screen asleep: it is not woken at every fixed step; one that closes on its own still closes on time.
TEST_F(DialogTest, AShownDialogWakesAStillScreenOnlyWhenItClosesOnItsOwn) {
    engine::FramePacer pacer(rig.engine);
    for (const bool closesItself : {false, true}) {
        SCOPED_TRACE(closesItself ? "closing on its own" : "waiting for its answer");
        SDialog* d = scene.showInfoDialog("Không có kết nối");
        d->autoDismiss = closesItself;
        d->autoDismissTime = 1.5f;
        for (int i = 0; i < 5; ++i) pacer.frame();
        const double start = rig.engine.clock().seconds();
        const std::uint64_t before = pacer.frames();
        while (d->isShown() && rig.engine.clock().seconds() < start + 3) pacer.frame();
        if (closesItself) {
            EXPECT_FALSE(d->isShown());
            EXPECT_NEAR(rig.engine.clock().seconds() - start, 1.5, 0.1);
        } else {
            EXPECT_TRUE(d->isShown());
            EXPECT_LE(pacer.frames() - before, 12u) << "frames in three seconds";
        }
        d->dismiss();
    }
}

// Escape answers as the close button does while it shows and reacts; a one-button dialog waits for its answer.
TEST_F(DialogTest, EscapeClosesOnlyWhatTheCloseButtonWould) {
    scene.showInfoDialog("Một nút");
    engine::testing::pressKey(engine::Key::Escape);
    EXPECT_TRUE(ShellRig::dialogShown());
    SDialog* d = scene.showDialog(DialogInfo::OKCancelDialog());
    d->cancel->setInteractable(false);
    engine::testing::pressKey(engine::Key::Escape);
    EXPECT_TRUE(ShellRig::dialogShown());
    d = scene.showDialog(DialogInfo::OKCancelDialog());
    engine::testing::pressKey(engine::Key::Escape);
    EXPECT_FALSE(ShellRig::dialogShown());
    scene.showInfoDialog("Lần nữa");
    EXPECT_TRUE(ShellRig::dialogShown()) << "the dialog is hidden, not gone: it shows again";
}

// After the lost-connection dialog switched its close button off, the next showing's close button reacts again.
TEST_F(DialogTest, TheLostConnectionDialogWaitsForItsAnswerAndSignOutForgetsTheLogin) {
    DB::getInstance().storeUserLoginInfo(LoginInfo{"an", "secret-pw", 502, "127.0.0.1", 8005});
    scene.forcedReconnect();
    rig.engine.frames(1);
    SDialog* d = ShellRig::dialog();
    EXPECT_TRUE(rig.shows(texts.common_network_lost_connection()));
    EXPECT_TRUE(rig.shows(texts.dialog_common_reconnect()));
    EXPECT_TRUE(rig.shows(texts.dialog_common_signout()));
    EXPECT_TRUE(shown(d->cancel));
    engine::testing::click(d->cancel->node());
    EXPECT_TRUE(ShellRig::dialogShown()) << "the close button does not react";

    bool storedWhenLoginLoaded = true;
    engine::Subscription loaded = engine::Scenes::addLoadListener([&](const std::string& name) {
        if (name == GameApplication::LOGINSCENE)
            storedWhenLoginLoaded = DB::getInstance().getStoredUserLoginInfo().has_value();
    });
    ASSERT_TRUE(ShellRig::click(d->negative));
    rig.engine.frames(1);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);
    EXPECT_FALSE(storedWhenLoginLoaded) << "sign-out forgets the login before the login scene loads";

    // In the login scene the same event is a message whose only button closes it.
    rig.engine.frames(1);
    ASSERT_NE(SuperScene::instance(), nullptr);
    ASSERT_TRUE(SuperScene::instance()->isLoginScene());
    SuperScene::instance()->forcedReconnect();
    rig.engine.frames(1);
    d = ShellRig::dialog();
    EXPECT_FALSE(shown(d->negative));
    EXPECT_TRUE(rig.shows(texts.dialog_common_ok()));
    ASSERT_TRUE(ShellRig::click(d->positive));
    EXPECT_FALSE(ShellRig::dialogShown());
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);

    // The close button reacts again at its next showing.
    SuperScene::instance()->showDialog(DialogInfo::OKCancelDialog());
    rig.engine.frames(1);
    ASSERT_TRUE(ShellRig::click(d->cancel));
    EXPECT_FALSE(ShellRig::dialogShown());
}

}  // namespace
