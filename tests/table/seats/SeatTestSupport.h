#pragma once
// What the seat tests share: a table of one game with no server (the model and the table scene alone), the user
// "me" in the bottom seat and other seats round the table, each with its view; time runs on the manual clock.
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "table/GameScene.h"
#include "table/TableTestSupport.h"
#include "table/cards/CardView.h"
#include "table/model/Game.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

namespace seat_test {

class SeatTest : public table_test::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        // No server answers these tables: the connection watchdog would stop every tween to sign in again.
        savedDebug = GameApplication::DEBUG_ON;
        GameApplication::DEBUG_ON = true;
    }
    void TearDown() override {
        GameApplication::DEBUG_ON = savedDebug;
        TableTest::TearDown();
    }

    // The table scene of `gameId` with the user's seat and the named others (ready), their views in place.
    std::shared_ptr<Game> seated(int gameId, const std::vector<std::string>& others = {"lan", "minh", "hoa"}) {
        auto g = offlineTable(gameId, "me");
        scene = &openTable();
        g->addPlayer("me", 500000, 0, 1, true, 0, "", "");
        for (const auto& name : others) g->addPlayer(name, 400000, 0, 0, true, 0, "", "");
        g->updateAllPlayersViewPosition(false);
        frames(1);
        return g;
    }

    std::shared_ptr<OtherPlayer> other(const std::string& name) const {
        return std::dynamic_pointer_cast<OtherPlayer>(game()->getPlayer(name));
    }
    ThisPlayer& me() const { return *game()->thisPlayer; }

    void advance(double seconds) { engine->advance(seconds, engine::Time::FIXED_DELTA); }

    static float ringFill(const Player& seat) { return seat.viewControl->Circle->fillAmount(); }

    // The x of each hand card's view, in hand order.
    std::vector<float> handXs() const {
        std::vector<float> out;
        for (const auto& card : me().cards) out.push_back(card->rectTransform()->transform().anchoredPosition().x);
        return out;
    }

    GameScene* scene = nullptr;
    bool savedDebug = false;
};

}  // namespace seat_test
