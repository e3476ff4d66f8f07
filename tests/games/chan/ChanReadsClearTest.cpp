// What a player must read at the Chan table stands clear, read from the draw list of the developer scenes at
// 1280x720 and in a taller window: the chíu notice leaves the offering seat's name and its rows (where the offered
// card lies) in view, the "chờ ù" toast leaves every pattern item of the declaration panel in view, and the turn
// buttons stand clear of the user's fan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/Toast.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/testing/Sight.h"
#include "games/chan/ChanTestSupport.h"
#include "support/Windows.h"
#include "table/scene/GameNotification.h"

namespace {

using test_support::Window;
using test_support::WINDOWS;

class ChanReadsClear : public chan_test::ChanTest, public ::testing::WithParamInterface<Window> {
  protected:
    // Opens the developer scene and runs it until `ready` holds (it stops its own clock when its story is told).
    void play(const char* scene, const std::function<bool()>& ready) {
        engine->headless()->setWindowPixels(GetParam().pixels);
        engine::Scenes::load(scene);
        frames(2);
        for (int i = 0; i < 400 && !ready(); ++i) {
            engine->advance(0.05, engine::Time::FIXED_DELTA);
            frames(1);
        }
        ASSERT_TRUE(ready());
        frames(1);
    }
    static bool covers(const engine::Node& node, const std::string& part) {
        for (const std::string& over : engine::testing::drawnOver(node))
            if (over.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_P(ChanReadsClear, TheChiuNoticeLeavesTheOfferingSeatAndItsCardsInView) {
    GameNotification* notice = nullptr;
    ASSERT_NO_FATAL_FAILURE(play("chan-hand", [&] {
        GameScene* s = GameApplication::gameScene();
        engine::Node* n =
            s && s->controllerControl ? s->controllerControl->node().findChild("GameNotification") : nullptr;
        notice = n ? n->get<GameNotification>() : nullptr;
        return notice && notice->isShowing() && notice->content->plainText().find("chíu") != std::string::npos;
    }));
    Player& offering = seat("Lan Anh");
    EXPECT_FALSE(covers(offering.text_name->node(), "GameNotification")) << "the offering seat's name";
    for (const auto* row : {&chanSeat("Lan Anh").chan_cards1, &chanSeat("Lan Anh").chan_cards2})
        for (const auto& card : *row)
            EXPECT_FALSE(covers(*card->rectTransform(), "GameNotification")) << "its card " << card->card.code;
    for (const auto& card : me().chan_cards)
        EXPECT_FALSE(covers(*card->rectTransform(), "GameNotification")) << "the user's card " << card->card.code;
}

TEST_P(ChanReadsClear, TheWaitingToastLeavesThePatternItemsInView) {
    ASSERT_NO_FATAL_FAILURE(play("chan-declare", [] {
        GameScene* s = GameApplication::gameScene();
        ChanFunction* p = s ? static_cast<GameSceneChan*>(s)->panel() : nullptr;
        return p && p->cuoc_content && p->cuoc_content->activeInHierarchy() && s->toastInstance &&
               s->toastInstance->node().activeInHierarchy() &&
               s->toastInstance->text->plainText().find("chờ ù") != std::string::npos;
    }));
    ChanFunction& p = panel();
    ASSERT_GT(p.cuoc_content->childCount(), 20u);
    for (const auto& item : p.cuoc_content->children()) EXPECT_FALSE(covers(*item, "Toast")) << item->name();
}

// The buttons of the user's turn (a discard, then a chíu offer) leave every card of the fan whole: in a taller window
// they stood over the end of its last card.
TEST_P(ChanReadsClear, TheTurnButtonsLeaveTheUsersFanInView) {
    const struct {
        const char* what;
        engine::Ref<engine::Button> ChanFunction::*first;
        engine::Ref<engine::Button> ChanFunction::*second;
    } moments[] = {{"the discard", &ChanFunction::btnDanh, nullptr},
                   {"the chíu offer", &ChanFunction::btnChiu, &ChanFunction::btnHuyChiu}};
    for (const auto& moment : moments) {
        ASSERT_NO_FATAL_FAILURE(play("chan-hand", [&] {
            GameScene* s = GameApplication::gameScene();
            ChanFunction* p = s ? static_cast<GameSceneChan*>(s)->panel() : nullptr;
            return p && ChanFunction::shown(p->*moment.first);
        }));
        for (auto member : {moment.first, moment.second}) {
            if (!member) continue;
            const engine::Node& button = (panel().*member)->node();
            for (const auto& card : me().chan_cards)
                EXPECT_FALSE(engine::testing::drawnOverBy(*card->rectTransform(), button))
                    << moment.what << ": " << button.name() << " over the user's card " << card->card.code;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ChanReadsClear, ::testing::ValuesIn(WINDOWS),
                         [](const auto& info) { return test_support::windowName(info.param); });

}  // namespace
