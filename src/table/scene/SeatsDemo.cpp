#include "table/scene/SeatsDemo.h"

#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "table/GameScene.h"
#include "table/cards/CardView.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"
#include "table/scene/TableScene.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"
#include "table/seats/widgets/FlyEmo.h"
#include "table/seats/widgets/PlayerOption.h"

namespace {

// How often the demo throws its item again, a little less than a flight lasts: one is always crossing the table.
constexpr float THROW_EVERY = 0.45f;
// The turn that runs in the demo has this many of its 20 seconds left: its ring shows half full.
constexpr int TURN_LEFT = 10;

std::string chatLine(const std::string& from, const std::string& text) {
    return JSONNode::object().add("evt", "chattable").add("Name", from).add("Data", text).toChannelText();
}

std::string thrown(const std::string& from, const std::string& to, int item) {
    return JSONNode::object()
        .add("evt", "chattable")
        .add("Name", from)
        .add("NName", to)
        .add("Data", "")
        .add("T", "*f" + std::to_string(item))
        .toChannelText();
}

std::vector<Card> tienLenHand(std::initializer_list<int> codes) {
    std::vector<Card> hand;
    for (int code : codes) hand.push_back(Card::decode_tienlen(code));
    return hand;
}

std::vector<std::shared_ptr<OtherPlayer>> others(const Game& game) {
    std::vector<std::shared_ptr<OtherPlayer>> out;
    for (const auto& seat : game.players)
        if (auto other = std::dynamic_pointer_cast<OtherPlayer>(seat)) out.push_back(other);
    return out;
}

}  // namespace

void SeatsDemo::dealStacks(Game& game, GameScene& scene, int cards) {
    for (const auto& other : others(game)) {
        engine::Node* stack = engine::Templates::instantiate(scene.TransformCardBackWithNumber, scene.cardLayer.get());
        if (!stack) continue;
        other->setCardTransform(*stack);
        other->setCards(cards);
    }
}

void SeatsDemo::startHand(Game& game) {
    game.setState(Game::State::PLAYING);
    for (const auto& seat : game.players) {
        seat->isReady = true;
        seat->updateView();
    }
    if (game.thisPlayer) game.thisPlayer->setOnPlayingPosition();
}

namespace {

engine::Routine tienLen(Game& game, GameScene& scene) {
    SeatsDemo::startHand(game);
    ThisPlayer& me = *game.thisPlayer;
    // A dealt hand, lowest first: 3, 4 4, 6, 7, 8, 9 9, J, Q, K, A, 2.
    me.showHandAtSlots(tienLenHand({1, 15, 28, 42, 5, 19, 33, 46, 22, 10, 37, 51, 13}));
    SeatsDemo::dealStacks(game, scene, 13);
    // The user has chosen the pair of nines.
    for (const auto& card : me.cards)
        if (card->card.N == 9) card->invertSelected();
    auto seats = others(game);
    if (seats.size() < 3) co_return;
    // The seat before the user played a pair of fives; the turn passed to the next one, half of it gone.
    seats[0]->setCards(13);
    seats[0]->danhbaiTienlen(tienLenHand({3, 16}), 0, seats[1]->name);
    seats[1]->countDownWithRemaining(TURN_LEFT);
    TableMessageRouter::inject(game.gameId(), chatLine(seats[2]->name, "Đôi năm thì chặn kiểu gì đây?"));
    const std::string from = seats[2]->name, to = seats[0]->name;
    const int gameId = game.gameId();
    for (;;) {
        TableMessageRouter::inject(gameId, thrown(from, to, 3));
        co_await engine::seconds(THROW_EVERY);
    }
}

engine::Routine widgets(Game& game, GameScene& scene) {
    game.setState(Game::State::WAITING);
    auto seats = others(game);
    if (seats.size() < 3 || !game.thisPlayer) co_return;
    // The hand's end at the right seat, a loss at the left one, a pass and the win mark at the user's.
    if (seats[0]->viewControl) {
        seats[0]->viewControl->showWinnerImage("Chiến Thắng");
        seats[0]->viewControl->showPokerCards(13, 26);
    }
    seats[0]->plus_gold_effect(seats[0]->ag + 24000, 24000);
    if (seats[2]->viewControl) seats[2]->viewControl->showOtherImage("Thua");
    game.thisPlayer->showBoLuot();
    if (game.thisPlayer->viewControl) game.thisPlayer->viewControl->show_win_mark();
    co_await engine::nextFrame();
    // The seat menu over the top seat, turned toward the table.
    GameSceneControl* control = scene.controllerControl.get();
    if (control && control->flyEmo)
        if (auto* menu = control->flyEmo->get<FlyEmo>()) {
            menu->selectedPlayer = seats[1];
            menu->show();
        }
}

engine::Routine option(Game& game, GameScene& scene) {
    auto seats = others(game);
    GameSceneControl* control = scene.controllerControl.get();
    if (seats.empty() || !control || !control->PlayerOption) co_return;
    if (auto* panel = control->PlayerOption->get<PlayerOption>()) {
        panel->selectedPlayer = seats[0];
        panel->show();
    }
}

using Stage = SeatsDemo::Stage;

Stage stageOf(TableDemo::Kind kind) {
    switch (kind) {
        case TableDemo::Kind::Seats:
            return tienLen;
        case TableDemo::Kind::SeatWidgets:
            return widgets;
        case TableDemo::Kind::SeatOption:
            return option;
        default:
            return nullptr;
    }
}

}  // namespace

bool SeatsDemo::stages(TableDemo::Kind kind) {
    return stageOf(kind) != nullptr;
}

namespace {

engine::Routine played(Stage run, GameScene& scene) {
    // The table messages went through the router: the seats and their views are there after a frame.
    co_await engine::nextFrame();
    auto game = Game::current();
    if (!game || !scene.cardLayer || !run) co_return;
    // A hand runs (or the menus show over a table the server has set): the ready and start button is not asked.
    scene.hideGButton();
    co_await run(*game, scene);
}

// A family's seats scene: the seats scenes' table at a table of its game, then its stage.
class FamilySeats : public engine::Behaviour {
  public:
    FamilySeats(int gameId, Stage stage) : gameId_(gameId), stage_(stage) {}

    void awake() override { offline_.begin(gameId_, TableDemo::USER); }
    void start() override { startRoutine(play()); }
    void onDestroy() override { offline_.end(); }

  private:
    engine::Routine play() {
        co_await OfflineTable::waitForScene();
        GameScene* scene = GameApplication::gameScene();
        if (!scene) co_return;
        for (const auto& text : TableDemo::messages(TableDemo::Kind::Seats)) TableMessageRouter::inject(gameId_, text);
        co_await played(stage_, *scene);
    }

    const int gameId_;
    const Stage stage_;
    OfflineTable offline_;
};

}  // namespace

engine::Routine SeatsDemo::stage(TableDemo::Kind kind, GameScene& scene) {
    return played(stageOf(kind), scene);
}

void SeatsDemo::registerScene(const char* name, int gameId, Stage stage) {
    engine::Scenes::add(name, [gameId, stage] {
        // The user and the connection come first: the table scene's bootstrap reads them when it starts.
        engine::Node::create("TableDemo").add<FamilySeats>(gameId, stage);
        TableScene::build();
    });
}
