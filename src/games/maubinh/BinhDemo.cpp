/*
 * Registers three scripted Mau Binh scenes: a hand being arranged, its showdown, and a table laid
 * out to show the seats. The first two are message scripts: script starts from the table snapshot,
 * sends the deal, and then sends what afterDeal gives for the kind. The third, the coroutine
 * seats, fills the seats' card lists and places the views itself. The snapshot and the showdown
 * both rest on the fixed figures at the top, so a change to one has to be carried into the other.
 */
#include "games/maubinh/BinhDemo.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "games/maubinh/BinhFloatingTexts.h"
#include "games/maubinh/BinhSeat.h"
#include "json/JSONNode.h"
#include "table/GameScene.h"
#include "table/cards/CardView.h"
#include "table/model/Game.h"
#include "table/model/GameIds.h"
#include "table/rules/Card.h"
#include "table/scene/DemoMessages.h"
#include "table/scene/SeatsDemo.h"
#include "table/seats/CharacterScript.h"

namespace {

// The deal's gate, and a little more.
constexpr float AFTER_DEAL = 1.2f;
constexpr int JACKPOT = 48'750'000;

const std::vector<DemoSeat> SEATS = {
    {BinhDemo::USER, 1'250'000, 1}, {"Quốc Bảo", 2'450'000, 3}, {"Lan Anh", 3'400'000, 2}, {"Thu Hà", 860'000, 0}};

// front 5 5 K, middle J J 9 9 3, back Q Q Q 7 7
const std::vector<int> USER_HAND = {4, 43, 25, 8, 34, 23, 49, 28, 11, 24, 37, 19, 45};
// front 8 8 2, middle a straight 3..7, back a heart flush
const std::vector<int> BAO_HAND = {7, 20, 27, 15, 29, 17, 5, 32, 40, 42, 47, 48, 51};
// three aces in front: fouled
const std::vector<int> LAN_HAND = {13, 26, 39, 1, 2, 22, 35, 31, 3, 18, 33, 10, 38};
// 2 .. A: a dragon
const std::vector<int> HA_HAND = {14, 41, 16, 30, 44, 6, 46, 21, 9, 36, 50, 12, 52};

std::string named(const char* evt, const char* name) {
    return JSONNode::object().add("evt", evt).add("Name", name).toChannelText();
}

JSONNode result(const char* name, int money, int special, bool fouled, int gold, const std::vector<int>& hand) {
    return JSONNode::object()
        .add("N", name)
        .add("M", money)
        .add("MB", special)
        .add("BL", fouled)
        .add("AG", gold)
        .add("D", 0)
        .add("ArrCard", DemoMessages::codes(hand));
}

engine::Routine seats(Game& game, GameScene& scene) {
    SeatsDemo::startHand(game);
    BinhUser* user = BinhSeats::user(game);
    if (!user) co_return;
    BinhUser& me = *user;
    // The user's thirteen cards in their rows: front, middle, back.
    const int codes[13] = {12, 25, 38, 2, 15, 28, 41, 5, 7, 20, 33, 46, 11};
    me.cards.clear();
    for (int code : codes)
        if (auto card = CardView::makeWithView(Card::decode_binh(code), *scene.cardLayer)) me.cards.push_back(card);
    const float b = CardView::thisPlayerScaleBinh;
    for (const auto& card : me.cards) {
        const engine::Vec3 at = me.getInHandCardsPosBinh(*card);
        // The home has to be set along with the view's place: a swap glides cards to orgPos, not
        // to where a view happens to stand.
        card->orgPos = at;
        engine::Node& view = *card->rectTransform();
        view.transform().setLocalScale({b, b, 1});
        view.transform().setAnchoredPosition({at.x, at.y});
    }
    std::vector<BinhOther*> others;
    game.forEachOther([&others](OtherPlayer& seat) {
        if (BinhOther* other = BinhSeats::other(&seat)) others.push_back(other);
    });
    for (BinhOther* other : others) {
        if (!other->rectTransform) continue;
        const engine::Vec2 seat = other->seatPosition();
        // The cards stand 120 to the left of a seat on the right side and 120 to the right of any
        // other. All thirteen backs of a seat share this one spot.
        const engine::Vec2 spot{seat.x + (seat.x > OtherPlayer::RIGHT_SIDE_FROM ? -120.0f : 120.0f), seat.y + 20};
        for (int i = 0; i < 13; ++i) {
            auto card = CardView::makeWithView(Card::UnknownCard(), *scene.cardLayer);
            if (!card) break;
            card->rectTransform()->transform().setAnchoredPosition(spot);
            other->cardsInHandList.push_back(card->rectTransform());
        }
    }
    co_await engine::nextFrame();
    // Two players have arranged their hands; the third is still at it.
    for (std::size_t s = 0; s + 1 < others.size(); ++s) others[s]->fscBinh();
    if (me.viewControl) {
        BinhFloatingTexts::showBinhValue(470, -124, "Sảnh", engine::Colour::rgba(255, 230, 120, 255));
        BinhFloatingTexts::showAgPlus_Binh(6000, -380, -160);
    }
}

void registerDemo(const char* name, BinhDemo::Kind kind) {
    // The script is built when the scene is asked for, not at registration, so the kind is all
    // that has to be captured.
    ScriptedTable::registerScene(name, [kind] { return BinhDemo::script(kind); });
}

}  // namespace

void BinhDemo::registerScenes() {
    registerDemo("binh-arrange", Kind::Arrange);
    registerDemo("binh-showdown", Kind::Showdown);
    SeatsDemo::registerScene("seats-binh", GAME_ID_BINH, seats);
}

std::vector<std::string> BinhDemo::table() {
    return {DemoMessages::snapshot(8, 2000, SEATS)};
}

std::string BinhDemo::deal() {
    return DemoMessages::withData("lc", DemoMessages::codes(USER_HAND));
}

std::vector<std::string> BinhDemo::afterDeal(Kind kind) {
    // One opponent is left out here, so that seat is still arranging when the script ends.
    if (kind == Kind::Arrange) return {named("fsc", "Quốc Bảo"), named("fsc", "Thu Hà")};
    JSONNode list = JSONNode::array();
    // The four changes add up to zero (-4000 + 2000 - 12000 + 14000), and each balance is the one
    // in SEATS plus the change: for the user 1'250'000 - 4000 = 1'246'000.
    list.append(result(USER, -4000, 0, false, 1'246'000, USER_HAND));
    list.append(result("Quốc Bảo", 2000, 0, false, 2'452'000, BAO_HAND));
    list.append(result("Lan Anh", -12000, 0, true, 3'388'000, LAN_HAND));
    list.append(result("Thu Hà", 14000, 14, false, 874'000, HA_HAND));
    return {DemoMessages::withData("finish", std::move(list))};
}

DemoScript BinhDemo::script(Kind kind) {
    DemoScript script{GAME_ID_BINH, USER, DemoScript::at(table())};
    script.steps.push_back({0, deal(), [] {
                                // The service's answer to the jackpot request the deal sent.
                                if (GameScene* scene = GameApplication::gameScene()) scene->updateMoneyJackpot(JACKPOT);
                            }});
    const auto after = afterDeal(kind);
    // Only the first message waits for the deal to finish; a later one carries 0 and adds no wait
    // of its own, so the two of Arrange come together.
    for (std::size_t i = 0; i < after.size(); ++i) script.steps.push_back({i == 0 ? AFTER_DEAL : 0, after[i], {}});
    return script;
}
