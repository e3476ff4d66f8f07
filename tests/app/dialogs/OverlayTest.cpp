// The waiting overlay's time limits, Retry and second time-out, the toast's life and the notice bar's rotation, on
// the engine's manual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Hints.h"
#include "app/ShellRig.h"
#include "app/dialogs/NotificationCenter.h"
#include "app/dialogs/ShellTemplates.h"
#include "app/dialogs/Toast.h"
#include "app/records/PaymentManager.h"
#include "engine/Templates.h"
#include "engine/widgets/Text.h"
#include "texts/Strings.h"

using namespace shelltest;

namespace {

class QuietScene : public SuperScene {
  public:
    bool isLoadingScene() const override { return true; }
};

const Strings& texts() {
    return *Strings::instance();
}

// How long the overlay stays before it gives up, in each kind of scene, with and without a sign-in from the login
// form, shown with and without a limit of the caller's own.
TEST(WaitingOverlayTest, ItsLimitFollowsTheSceneUnlessASignInFromTheFormSetsItsOwn) {
    struct Case {
        const char* name;
        int scene;  // 0 quiet, 1 login, 2 home
        bool clickLogin;
        float callerLimit;  // 0: none
        float expected;
    };
    const Case cases[] = {
        {"elsewhere", 0, false, 0, 20},
        {"login scene", 1, false, 0, 60},
        {"home scene", 2, false, 0, 60},
        {"caller's limit outside a sign-in", 0, false, 6, 20},
        {"caller's limit during a sign-in from the form", 1, true, 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRig rig;
        if (c.scene == 0) rig.open<QuietScene>();
        if (c.scene == 1) rig.open<TestLoginScene>();
        if (c.scene == 2) rig.open<TestHomeScene>();
        GameApplication::DEBUG_ON = true;  // no reconnection in the home scene: only the overlay acts
        GameApplication::isClicklogin = c.clickLogin;
        SuperScene& scene = *SuperScene::instance();
        if (c.callerLimit > 0)
            scene.showWaittingDialog("Đang chờ", c.callerLimit, nullptr, nullptr);
        else
            scene.showWaittingDialog("Đang chờ");
        EXPECT_EQ(ShellRig::overlay()->maxVisibleTimeInSecond, c.expected);
        rig.engine.advance(c.expected - 0.05);
        EXPECT_TRUE(ShellRig::overlayShown());
        EXPECT_TRUE(rig.shows("Đang chờ"));
        rig.engine.advance(0.1);
        // Without a failure callback it gives up with the toast.
        EXPECT_FALSE(ShellRig::overlayShown());
        EXPECT_TRUE(rig.shows(texts().common_network_error()));
    }
}

TEST(WaitingOverlayTest, RetryRunsTheCallbackOnceAndTheNextTimeOutOffersTheLostConnectionDialog) {
    ShellRig rig;
    SuperScene& scene = rig.open<QuietScene>();
    int attempts = 0;
    GameApplication::user().loginInfo.gameID = 8012;
    scene.showWaittingDialog(
        "Đang kết nối", [&] { ++attempts; }, nullptr);
    WaitingDialog& overlay = *ShellRig::overlay();
    EXPECT_FALSE(overlay.retryShown());
    rig.engine.advance(20.05);
    EXPECT_TRUE(overlay.retryShown());
    EXPECT_TRUE(rig.shows(texts().common_network_error()));
    EXPECT_TRUE(rig.shows(texts().common_retry()));
    EXPECT_EQ(attempts, 0);
    rig.engine.advance(100);  // the time stands still while Retry waits for the user
    EXPECT_TRUE(overlay.retryShown());
    EXPECT_FALSE(ShellRig::dialogShown());

    ASSERT_TRUE(ShellRig::click(overlay.retry));
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(overlay.retryShown());
    EXPECT_TRUE(rig.shows("Đang kết nối"));
    rig.engine.advance(19.9);
    EXPECT_TRUE(ShellRig::overlayShown());
    rig.engine.advance(0.2);
    EXPECT_FALSE(ShellRig::overlayShown());
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(ShellRig::dialogShown());
    EXPECT_TRUE(rig.shows(texts().common_network_lost_connection()));
    EXPECT_EQ(GameApplication::user().loginInfo.gameID, 8005);
}

TEST(WaitingOverlayTest, ShowingAgainKeepsTextAndTimeButTakesTheNewCallback) {
    ShellRig rig;
    SuperScene& scene = rig.open<QuietScene>();
    std::vector<std::string> ran;
    scene.showWaittingDialog(
        "Lần đầu", [&] { ran.push_back("first"); }, nullptr);
    rig.engine.advance(15);
    scene.showWaittingDialog(
        "Lần sau", [&] { ran.push_back("second"); }, nullptr);
    EXPECT_TRUE(rig.shows("Lần đầu"));
    rig.engine.advance(5.1);  // 20 s from the first showing
    WaitingDialog& overlay = *ShellRig::overlay();
    ASSERT_TRUE(overlay.retryShown());
    ASSERT_TRUE(ShellRig::click(overlay.retry));
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(rig.shows("Lần sau")) << "Retry puts back the latest text";
}

TEST(WaitingOverlayTest, DuringASignInFromTheFormTheCallbackRunsAtEachTimeOutWithoutRetry) {
    ShellRig rig;
    SuperScene& scene = rig.open<TestLoginScene>();
    GameApplication::isClicklogin = true;
    int attempts = 0;
    scene.showWaittingDialog(
        "Đăng nhập", 6, [&] { ++attempts; }, nullptr);
    rig.engine.advance(6.05);
    EXPECT_EQ(attempts, 1);
    rig.engine.advance(6.0);
    EXPECT_EQ(attempts, 2);
    EXPECT_FALSE(ShellRig::overlay()->retryShown());
    EXPECT_TRUE(ShellRig::overlayShown());
}

TEST(WaitingOverlayTest, CancelShowsOnlyWithAnActionAndRunsIt) {
    ShellRig rig;
    SuperScene& scene = rig.open<QuietScene>();
    int cancelled = 0;
    scene.showWaittingDialog("Có hủy", nullptr, [&] { ++cancelled; });
    WaitingDialog& overlay = *ShellRig::overlay();
    rig.engine.frames(1);
    EXPECT_TRUE(rig.shows(texts().dialog_common_cancel()));
    ASSERT_TRUE(ShellRig::click(overlay.cancel));
    EXPECT_EQ(cancelled, 1);
    scene.dismissWaittingDialog();
    scene.showWaittingDialog("Không hủy");
    rig.engine.frames(1);
    EXPECT_FALSE(overlay.cancel->node().activeSelf());
    scene.dismissWaittingDialog();
    EXPECT_FALSE(ShellRig::overlayShown());
    EXPECT_EQ(overlay.message, "");
}

// The overlay's busy sign turns a bead's place at a time, ten times a second at its speed: every picture of it shows
// its twelve beads where beads stood, and the frames between two steps (five of every six at sixty a second)
// draw nothing new. It goes on while the game is paused.
TEST(WaitingOverlayTest, ItsSpinnerTurnsABeadAtATimeAndTheFramesBetweenDrawNothing) {
    ShellRig rig;
    SuperScene& scene = rig.open<QuietScene>();
    scene.showWaittingDialog("Đang tải");
    rig.engine.frames(2);
    engine::Node* spinner = ShellRig::overlay()->node().findChild("Box/Spinner");
    ASSERT_NE(spinner, nullptr);
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        rig.engine.setTimeScale(paused ? 0.0 : 1.0);
        float shown = spinner->transform().localEulerAngles().z;
        int steps = 0, drawn = 0;
        for (int frame = 0; frame < 120; ++frame) {  // two seconds
            rig.engine.frames(1);
            drawn += rig.engine.frameChanged();
            const float angle = spinner->transform().localEulerAngles().z;
            if (angle == shown) continue;
            ++steps;
            EXPECT_NEAR(std::remainder(angle, 30.0f), 0, 1e-3) << angle;
            EXPECT_NEAR(std::remainder(angle - shown, 360.0f), -30, 1e-3) << "clockwise, a bead a step";
            shown = angle;
        }
        EXPECT_GE(steps, 19);
        EXPECT_LE(steps, 21);
        EXPECT_LE(drawn, steps + 1);
    }
    rig.engine.setTimeScale(1.0);
}

TEST(ToastTest, ANewToastReplacesTheOldAndGetsItsFullFiveSeconds) {
    ShellRig rig;
    SuperScene& scene = rig.open<QuietScene>();
    scene.showToast("Tin thứ nhất");
    rig.engine.advance(3);
    EXPECT_TRUE(rig.shows("Tin thứ nhất"));
    scene.showToast("Tin thứ hai");
    rig.engine.frames(1);
    EXPECT_FALSE(rig.shows("Tin thứ nhất"));
    rig.engine.advance(4.9);  // 8 s from the first: its timer would have run out
    EXPECT_TRUE(rig.shows("Tin thứ hai"));
    rig.engine.advance(0.15);
    EXPECT_FALSE(rig.shows("Tin thứ hai"));
    EXPECT_FALSE(scene.toastInstance->isShown());
    EXPECT_TRUE(rig.log.contains("Toast: Tin thứ hai"));
}

// A scene with the notice bar, its text 2 points large so that a text of n letters is n units wide.
class NoticeBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Hints::randomBelow = [](int) { return 0; };
        Hints::Init(std::vector<std::string>{"Gợi ý một", "Gợi ý hai", "Gợi ý ba"});
        NotificationCenter::staticMessage.clear();
        PaymentManager::gamenotification = true;
    }
    void TearDown() override {
        Hints::hints.clear();
        Hints::randomBelow = nullptr;
        NotificationCenter::staticMessage.clear();
        PaymentManager::gamenotification = false;
    }
    SuperScene& open() {
        SuperScene& scene = rig.open<QuietScene>(
            [](QuietScene& s) { engine::Templates::instantiate(ShellTemplates::NOTIFICATION_BAR, &s.node()); });
        bar = scene.notificationCenter.get();
        EXPECT_NE(bar, nullptr);
        rig.engine.frames(1);
        return scene;
    }
    std::string shown() const { return bar->node().activeInHierarchy() ? bar->content->text() : std::string(); }

    ShellRig rig;
    NotificationCenter* bar = nullptr;
};

TEST_F(NoticeBarTest, HintsTakeTurnsEveryEightSecondsAndAOneLetterStandingMessageIsPassedOver) {
    NotificationCenter::staticMessage = "x";
    open();
    std::string first = shown();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, "x");
    rig.engine.advance(7.9);
    EXPECT_EQ(shown(), first);
    rig.engine.advance(0.2);
    std::string second = shown();
    EXPECT_NE(second, first);
    rig.engine.advance(8.1);
    EXPECT_NE(shown(), second);
    EXPECT_TRUE(rig.log.contains("Call Hints.getNextHint ()"));

    NotificationCenter::staticMessage = "Chào mừng đến Ferro Club";
    rig.engine.advance(8.1);
    EXPECT_EQ(shown(), "Chào mừng đến Ferro Club");
}

TEST_F(NoticeBarTest, AServerNoticeShowsWithoutMarkupInItsColourThenTheStandingMessageReturns) {
    NotificationCenter::staticMessage = "Tin thường trực";
    SuperScene& scene = open();
    rig.engine.advance(2.5);  // past the guard of the standing message
    scene.showServerNotification(NotificationCenter::Type::red, "  <b>Bảo trì</b>&nbsp;lúc <i>22h</i>  ", 1, 30);
    rig.engine.frames(1);
    EXPECT_EQ(shown(), "Bảo trìlúc 22h");
    EXPECT_EQ(bar->content->colour(), engine::Colour::rgba(255, 114, 0));
    rig.engine.advance(8.1);
    EXPECT_EQ(shown(), "Tin thường trực");
    EXPECT_EQ(bar->content->colour(), engine::Colour::white());

    // A short notice of several passes stands 8 s for each, its time permitting.
    rig.engine.advance(2.5);
    scene.showServerNotification("Ba lượt", 3, 20);
    rig.engine.advance(16.1);
    EXPECT_EQ(shown(), "Ba lượt");
    rig.engine.advance(4);
    EXPECT_EQ(shown(), "Tin thường trực") << "its 20 s are up before its third pass";
}

TEST_F(NoticeBarTest, ATextNarrowerThanTheBarStandsAndOneAsWideScrollsThrough) {
    SuperScene& scene = open();
    bar->content->setSize(2);
    rig.engine.advance(2.5);
    scene.showServerNotification(std::string(999, 'a'), 1, 0);
    rig.engine.advance(1);
    EXPECT_EQ(bar->content->node().transform().anchoredPosition().x, 0);
    rig.engine.advance(2.5);
    scene.showServerNotification(std::string(1000, 'b'), 2, 0);
    EXPECT_FLOAT_EQ(bar->content->node().transform().anchoredPosition().x, 1000);
    rig.engine.advance(0.1, 0.02);  // five fixed steps
    EXPECT_NEAR(bar->content->node().transform().anchoredPosition().x, 1000 - 5 * 2.2f, 0.01);
    // 2000 units a pass at 2.2 a step: a pass takes 910 steps (18.2 s); the second enters from the right again.
    auto x = [this] { return bar->content->node().transform().anchoredPosition().x; };
    rig.engine.advance(18.0, 0.02);
    EXPECT_LT(x(), -950);
    rig.engine.advance(0.2, 0.02);
    EXPECT_GT(x(), 950);
    EXPECT_EQ(shown(), std::string(1000, 'b'));
    rig.engine.advance(18.3, 0.02);
    EXPECT_NE(shown(), std::string(1000, 'b'));
}

TEST_F(NoticeBarTest, TheBarHidesWithoutAnythingToShowOrWhenGameNoticesAreOff) {
    Hints::hints.clear();
    SuperScene& scene = open();
    EXPECT_FALSE(bar->node().activeInHierarchy());
    PaymentManager::gamenotification = false;
    scene.showServerNotification("Không hiện");
    EXPECT_FALSE(bar->node().activeInHierarchy());
    PaymentManager::gamenotification = true;
    scene.showServerNotification("Hiện");
    EXPECT_EQ(shown(), "Hiện");
    // Off, the standing message does not show either.
    PaymentManager::gamenotification = false;
    NotificationCenter::staticMessage = "Tin thường trực";
    rig.engine.advance(NotificationCenter::STATIC_GUARD + 0.1);
    bar->showStaticMessage();
    EXPECT_FALSE(bar->node().activeInHierarchy());
}

TEST_F(NoticeBarTest, AStandingMessageIsNotShownAgainWithinItsGuard) {
    open();
    const std::string first = shown();
    ASSERT_FALSE(first.empty());
    // A second call inside the guard keeps the hint that shows; the next hint comes only after it.
    rig.engine.advance(NotificationCenter::STATIC_GUARD - 0.5);
    bar->showStaticMessage();
    EXPECT_EQ(shown(), first);
    EXPECT_TRUE(bar->justshow());
    rig.engine.advance(0.6);
    EXPECT_FALSE(bar->justshow());
    bar->showStaticMessage();
    EXPECT_NE(shown(), first) << "past the guard the next hint shows";
}

TEST(NoticeBarSceneTest, AScreenWithoutABarOnlyLogsTheNotice) {
    ShellRig rig;
    SuperScene& scene = rig.open<QuietScene>();
    scene.showServerNotification("Không có thanh");
    EXPECT_TRUE(rig.log.contains("NotificationCenter null"));
}

}  // namespace
