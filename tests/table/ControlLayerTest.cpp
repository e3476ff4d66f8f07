// The control layer: the stake panel's round trip with devserver, its slider over short option lists, the typed
// information line and the table notice, all on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/SDialog.h"
#include "app/dialogs/Toast.h"
#include "app/dialogs/WaitingDialog.h"
#include "app/session/SessionFlow.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/TableGame.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"
#include "table/control/GameSceneControl.h"
#include "table/scene/GameNotification.h"

namespace {

using table_test::TIEN_LEN;

class ControlLayerTest : public table_test::TableTest {
  protected:
    void TearDown() override {
        TableGame::tableOptionList.clear();
        TableTest::TearDown();
    }

    // The table scene over a stable of the "stake" session: the user hosts a table of 1,000.
    GameSceneControl& hostAtStake(test_support::DevServer& server) {
        signIn(server, "stake", TIEN_LEN);
        scene = &openTable();
        if (!nextPacket()) throw std::runtime_error("no table snapshot");
        return *scene->controllerControl;
    }

    static void options(std::vector<int> stakes) {
        TableGame::tableOptionList.clear();
        for (int s : stakes) TableGame::tableOptionList.emplace_back(s, true, false);
    }

    float panelX() const { return scene->controllerControl->gameSettingPanel->transform().localPosition().x; }

    // The worst a loaded machine does to a click: the main thread stops between the click's input and the same
    // frame's fixed step until the server's answer to what the click sent is in the queue. That fixed step would
    // hand the answer over inside the click's frame, and a test waiting for it afterwards would wait in vain.
    engine::Subscription answerBeforeTheClicksFixedStep() {
        return engine::Engine::addFrameHook([this] {
            if (!pauseAfterClick) return;
            pauseAfterClick = false;
            session_test::eventually([&] { return connection->queuedPackets() > 0; }, 1000);
        });
    }

    // A click, with the gate held through its frame so that the answer waits for the next fixed step.
    bool clickHoldingTheAnswer(engine::Node& node) {
        connection->lockProcessing();
        pauseAfterClick = true;
        const bool hit = engine::testing::click(node);
        connection->unLockProcessing();
        return hit;
    }

    GameScene* scene = nullptr;
    bool pauseAfterClick = false;
};

TEST_F(ControlLayerTest, TheStakePanelAsksOffersRefusesAndAcceptsThroughTheServer) {
    test_support::DevServer server("tables.json");
    // The shell's service commands, "pctable" among them.
    engine::Subscription shell = ServiceTransportPacketProcessor::rows(SessionFlow::serviceRows());
    GameSceneControl& control = hostAtStake(server);
    auto g = game();
    ASSERT_EQ(g->hostPlayer(), g->thisPlayer);

    // Each answer comes back before its click's frame has run its fixed step, as on a loaded machine.
    engine::Subscription slowMainThread = answerBeforeTheClicksFixedStep();

    engine::Node* setting = engine::Node::find(GameSceneControl::STAKE_BUTTON);
    ASSERT_TRUE(setting);
    EXPECT_TRUE(clickHoldingTheAnswer(*setting));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return !recorded(server, {R"("evt":"pctable")"}).empty(); }));
    EXPECT_TRUE(scene->waittingDialog->isShown());

    ASSERT_TRUE(nextPacket());  // the options: 100, 500, 1000, 5000
    frames(20);
    EXPECT_FALSE(scene->waittingDialog->isShown());
    EXPECT_FLOAT_EQ(panelX(), GameSceneControl::PANEL_SHOWN_X);
    EXPECT_EQ(control.gameSettingValue->text(), "$1,000");
    EXPECT_FLOAT_EQ(control.gameSettingSlider->value(), 2.0f / 3);
    EXPECT_EQ(control.newStake, 1000) << "the new stake starts at the table's";

    // The slider snaps to the nearest option.
    control.gameSettingSlider->setValue(0.8f);
    EXPECT_EQ(control.newStake, 1000);
    EXPECT_FLOAT_EQ(control.gameSettingSlider->value(), 2.0f / 3);
    control.gameSettingSlider->setValue(0.9f);
    EXPECT_EQ(control.newStake, 5000);
    EXPECT_FLOAT_EQ(control.gameSettingSlider->value(), 1.0f);
    EXPECT_EQ(control.gameSettingValue->text(), "$5,000");

    engine::Node* confirm = control.gameSettingPanel->findChild("Confirm");
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(clickHoldingTheAnswer(*confirm));
    ASSERT_TRUE(nextPacket());  // refused
    EXPECT_EQ(scene->toastInstance->text->text(), "Không thể đổi mức cược lúc này");
    frames(20);
    EXPECT_FLOAT_EQ(panelX(), GameSceneControl::PANEL_SHOWN_X) << "a refusal leaves the panel open";
    EXPECT_EQ(g->stake, 1000);

    EXPECT_TRUE(clickHoldingTheAnswer(*confirm));
    ASSERT_TRUE(nextPacket());  // accepted
    EXPECT_EQ(g->stake, 5000);
    EXPECT_EQ(g->ag_min, 50000);
    frames(60);
    EXPECT_FLOAT_EQ(panelX(), GameSceneControl::PANEL_HIDDEN_X);
    EXPECT_EQ(scene->textGameInfo->text(), "Bàn: 12\nCược: 5K");
    EXPECT_EQ(scene->toastInstance->text->text(), "Bàn chơi vừa được thay đổi mức cược.!");
    EXPECT_EQ(recorded(server, {R"("evt":"setting")", R"("M":5000)", R"("AG":50000)"}).size(), 2u);
}

// A user who does not host, or a hand that runs, gets the reason from the setting button and nothing is sent.
TEST_F(ControlLayerTest, TheSettingButtonTellsWhyTheStakeCannotChange) {
    test_support::DevServer server("tables.json");
    GameSceneControl& control = hostAtStake(server);
    connection->lockProcessing();
    auto g = game();
    g->setState(Game::State::PLAYING);
    control.sendShowGameSettingPanel();
    EXPECT_EQ(scene->dialogInstance->content->text(), "Mức cược bàn chỉ được thay đổi khi ván bài chưa bắt đầu.");
    g->setState(Game::State::WAITING);
    g->setHostPlayer(g->getPlayer("lan"));
    control.sendShowGameSettingPanel();
    EXPECT_EQ(scene->dialogInstance->content->text(), "Bạn phải là chủ bàn mới chỉnh sửa được mức cược bàn chơi.");
    frames(5);
    EXPECT_TRUE(recorded(server, {R"("evt":"pctable")"}).empty());
}

// One option or none: the slider stands at it instead of dividing by zero; a confirm never asks for a stake
// below 1, and one without a move asks for the table's own stake.
TEST_F(ControlLayerTest, ShortOptionListsHoldTheSliderAndNoStakeBelowOneIsAsked) {
    test_support::DevServer server("tables.json");
    GameSceneControl& control = hostAtStake(server);
    connection->lockProcessing();
    struct Case {
        std::vector<int> options;
        int tableStake;
        float slideTo;
        int asked;  // 0: nothing is sent
    };
    const Case cases[] = {
        {{2000}, 1000, 0.7f, 2000},   {{}, 1000, 0.7f, 1000},           {{}, 0, 0.5f, 0}, {{100, 500}, 0, 0.2f, 100},
        {{100, 500}, 700, 1.0f, 500}, {{100, 500, 1000}, 500, -1, 500},  // -1: the slider is not moved
    };
    int expectedSends = 0;
    for (const auto& c : cases) {
        options(c.options);
        game()->stake = c.tableStake;
        control.showGameSettingPanel();
        EXPECT_EQ(control.gameSettingSlider->interactable(), c.options.size() > 1);
        if (c.slideTo >= 0) control.updateGameSettingSliderValue(c.slideTo);
        EXPECT_TRUE(std::isfinite(control.gameSettingSlider->value()));
        control.newTableSettingRequest();
        if (c.asked > 0) {
            ++expectedSends;
            const std::string m = "\"M\":" + std::to_string(c.asked);
            ASSERT_TRUE(server.waitForRecord([&](const auto&) {
                return static_cast<int>(recorded(server, {R"("evt":"setting")"}).size()) == expectedSends &&
                       !recorded(server, {R"("evt":"setting")", m}).empty();
            })) << m;
        }
    }
    frames(5);
    EXPECT_EQ(static_cast<int>(recorded(server, {R"("evt":"setting")"}).size()), expectedSends);
}

// The information line is typed a character every 0.05 s: 20 characters take 0.95 s.
TEST_F(ControlLayerTest, TheInformationLineIsTypedOnTheManualClock) {
    test_support::DevServer server("tables.json");
    hostAtStake(server);
    connection->lockProcessing();
    auto g = game();
    g->id = 1234;
    g->stake = 1'500'000;
    const std::string text = g->gameInfoToString();  // 20 characters
    ASSERT_EQ(text, "Bàn: 1234\nCược: 1.5M");
    scene->updateGameConfig(true);
    EXPECT_EQ(scene->textGameInfo->text(), "");
    frames(1);  // the first character is due at once
    EXPECT_EQ(scene->textGameInfo->text(), "B");
    engine->advance(0.5, 0.01);
    EXPECT_EQ(scene->textGameInfo->text(), "Bàn: 1234\nC");
    engine->advance(0.42, 0.01);
    EXPECT_NE(scene->textGameInfo->text(), text) << "the last character is due at 0.95 s";
    engine->advance(0.03, 0.01);
    EXPECT_EQ(scene->textGameInfo->text(), text);
    // Typing again starts over; the line never shows two texts run together.
    scene->updateGameConfig(true);
    engine->advance(0.3, 0.01);
    scene->updateGameConfig(false);
    engine->advance(1.0, 0.01);
    EXPECT_EQ(scene->textGameInfo->text(), text);
}

TEST_F(ControlLayerTest, TheTableNoticeDismissesFourSecondsAfterTheLastOne) {
    test_support::DevServer server("tables.json");
    hostAtStake(server);
    connection->lockProcessing();
    GameNotification& notice = *scene->controllerControl->gameNotification;
    notice.showNotificationAutoDismiss("first");
    engine->advance(3.0, 0.02);
    notice.showNotificationAutoDismiss(R"(Bàn <font color="#ff0000">đỏ</font> đã mở)");
    EXPECT_EQ(notice.content->text(), R"(Bàn <color="#ff0000">đỏ</color> đã mở)");
    engine->advance(3.9, 0.02);
    EXPECT_TRUE(notice.isShowing()) << "4 s after the second notice, not the first";
    engine->advance(0.2, 0.02);
    EXPECT_FALSE(notice.isShowing());
    notice.showNotification("");
    EXPECT_TRUE(log.contains("null content"));
    EXPECT_FALSE(notice.isShowing());
    notice.showNotification("stays");
    engine->advance(10, 0.05);
    EXPECT_TRUE(notice.isShowing()) << "a notice without dismissal stays until closed";
    notice.close->invoke();
    EXPECT_FALSE(notice.isShowing());
}

}  // namespace
