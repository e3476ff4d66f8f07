// What a player must read at the meld tables stands clear, read from the draw list of the developer scenes at
// 1280x720 and in a taller window: at Ta La the top seat's gold above its first meld, the user's three melds clear
// of the hand, and a tenth card beside the turn buttons; at Dummy the top left seat's melds below the information
// plate and the user's hand whole on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/testing/Sight.h"
#include "engine/widgets/Button.h"
#include "games/meld/GameSceneTaLa.h"
#include "support/Windows.h"
#include "table/TableTestSupport.h"
#include "table/control/GameSceneControl.h"
#include "table/control/family/TalaFunction.h"
#include "table/seats/CharacterScript.h"

namespace {

using test_support::Window;
using test_support::WINDOWS;

class MeldReadsClear : public table_test::TableTest, public ::testing::WithParamInterface<Window> {
  protected:
    // Opens the developer scene and runs it until `ready` holds, and its cards have landed.
    void play(const char* scene, const std::function<bool()>& ready) {
        engine->headless()->setWindowPixels(GetParam().pixels);
        engine::Scenes::load(scene);
        frames(2);
        for (int i = 0; i < 200 && !ready(); ++i) engine->advance(0.05, engine::Time::FIXED_DELTA);
        ASSERT_TRUE(ready());
        engine->advance(1.5, engine::Time::FIXED_DELTA);
        frames(1);
    }
    static Player& seatAt(int view) {
        for (const auto& s : game()->players)
            if (game()->getViewIndexOfPlayer(*s) == view) return *s;
        throw std::runtime_error("no seat at that place");
    }
    static std::size_t laid(int view) { return game() ? seatAt(view).listphomha.size() : 0; }
};

TEST_P(MeldReadsClear, AtTaLaTheTopSeatsGoldAndTheUsersThreeMeldsStandClear) {
    ASSERT_NO_FATAL_FAILURE(play("tala-melds", [] { return game() && laid(0) == 3 && laid(2) == 1; }));
    Player& top = seatAt(2);
    for (const auto& card : top.listphomha.front())
        EXPECT_FALSE(engine::testing::drawnOverBy(top.viewControl->ag->node(), *card->rectTransform()))
            << "the top seat's meld on its gold";
    ThisPlayer& me = *game()->thisPlayer;
    for (std::size_t m = 0; m < me.listphomha.size(); ++m)
        for (const auto& laidCard : me.listphomha[m])
            for (const auto& held : me.cards) {
                EXPECT_FALSE(engine::testing::drawnOverBy(*laidCard->rectTransform(), *held->rectTransform()))
                    << "meld " << m + 1 << " under the hand";
                EXPECT_FALSE(engine::testing::drawnOverBy(*held->rectTransform(), *laidCard->rectTransform()))
                    << "meld " << m + 1 << " over the hand";
            }
}

TEST_P(MeldReadsClear, AtTaLaATenthCardStandsClearOfTheTurnButtons) {
    ASSERT_NO_FATAL_FAILURE(play("tala-turn", [] { return game() && game()->thisPlayer->cards.size() == 10; }));
    engine::Node* holder = GameApplication::gameScene()->controllerControl->talaFuntions.get();
    auto* panel = holder ? holder->get<TalaFunction>() : nullptr;
    ASSERT_TRUE(panel && panel->btnDanhbai && panel->btnDanhbai->node().activeInHierarchy());
    for (const auto& held : game()->thisPlayer->cards)
        for (const engine::Ref<engine::Button>* b :
             {&panel->btnDanhbai, &panel->btnHabai, &panel->btnXepbai, &panel->btnGuibai})
            if (*b && (*b)->node().activeInHierarchy()) {
                EXPECT_FALSE(engine::testing::drawnOverBy(*held->rectTransform(), (*b)->node())) << (*b)->node().name();
            }
}

TEST_P(MeldReadsClear, AtDummyTheTopLeftMeldsAndTheHandStandClear) {
    ASSERT_NO_FATAL_FAILURE(play("dummy-lay", [] { return game() && laid(3) >= 1; }));
    engine::Node* plate = GameApplication::gameScene()->node().findChild("GameInfoBG");
    ASSERT_TRUE(plate);
    for (const auto& meld : seatAt(3).listphomha)
        for (const auto& card : meld)
            EXPECT_FALSE(engine::testing::drawnOverBy(*card->rectTransform(), *plate)) << "under the plate";
    const engine::Vec2 screen = engine::Engine::screenSize();
    for (const auto& held : game()->thisPlayer->cards) {
        const engine::Rect r = held->rectTransform()->transform().screenRect();
        EXPECT_LE(r.y + r.h, screen.y) << "a hand card cut at the bottom";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MeldReadsClear, ::testing::ValuesIn(WINDOWS),
                         [](const auto& info) { return test_support::windowName(info.param); });

}  // namespace
