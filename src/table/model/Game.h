#pragma once
// The model of the one table the user sits at: its configuration (name, stake, number, minimum gold and VIP), its
// state, the seats in server order with the user's own seat and the host, the last play on the table, and the
// rules that place seats on the screen and decide when the ready and start buttons show.
//
// One model exists at a time, made by the game factory for the connection's game id (GameApplication::game) and
// reached here as Game::current(). Each game derives from it and supplies its seat tables and its start, rejoin
// and finish steps, running the common step first. The table-message handlers change the model; the table scene
// (gameScene, set when the scene starts) shows it. Without a scene the model still keeps its state, and what it
// would draw is skipped. Main thread only.
//
// Seat tables: index 0 is the user's bottom seat; positions are anchored positions on the scene's player layer,
// from its centre, in a layout 1280 units wide whose height is screen height x 1280 / screen width.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameModel.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "table/cards/CardView.h"
#include "table/rules/Card.h"

struct GameInfo;
class GameScene;
class JSONNode;
class Player;
class OtherPlayer;
class SeatFactory;
class ThisPlayer;

namespace engine {
class Node;
}

class Game : public GameModel {
  public:
    enum class State { WAITING = 0, PLAYING = 1, VIEWING = 2, MUABANCUA = 3 };

    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;
    static constexpr int PLAYER_VIEW_WIDTH = 156;
    static constexpr int PLAYER_VIEW_HEIGHT = 160;
    // How long a table notice on screen holds the way back to the lobby after an accepted leave, at most.
    static constexpr float LEAVE_NOTICE_WAIT = 3;

    using Positions = std::vector<engine::Vec2>;

    // Set when the user leaves a table for lack of gold and picks inviting friends, or topping up: the home and
    // lobby scenes open that screen when they start, and clear the flag.
    static inline bool showInviteFriendOnStart = false;
    static inline bool showBuyGoldOnStart = false;

    explicit Game(int gameId);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The application's table model as a table model (none when there is none or the shell holds another kind).
    static std::shared_ptr<Game> current();
    // The application's table model as the game's own model class, or none.
    template <class T>
    static std::shared_ptr<T> currentAs() {
        return std::dynamic_pointer_cast<T>(current());
    }
    // Which model this is, for what outlives it (a step for later, a seat): a number no other model of this run
    // has had or will have. A model's address is no such name: a model freed and the next one made are often at
    // the same address.
    using Serial = std::uint64_t;
    Serial serial() const { return serial_; }
    // The application's table model while it is the model of `serial`; none once it is another, or none.
    static std::shared_ptr<Game> currentIf(Serial serial);
    // A step for later that runs only while this model is still the application's table model (the shell may
    // replace or drop it before then): a routine of the table scene when there is one, so that it goes with the
    // scene; without a scene a delayed call that no tween cancel drops. The handle stops the routine.
    engine::RoutineHandle later(float seconds, std::function<void(Game&)> step);
    // The same for a step on the game's own model class.
    template <class T>
    engine::RoutineHandle laterAs(float seconds, std::function<void(T&)> step) {
        return later(seconds, [step = std::move(step)](Game& g) {
            if (auto* own = dynamic_cast<T*>(&g)) step(*own);
        });
    }

    int gameId() const { return gameId_; }
    // The game's catalogue row (an empty row for an id without one): the per-game facts the table core reads.
    const GameInfo& info() const;
    // The most seats a table of this game has (the catalogue's seat count; 4 for an id without a row).
    static int maxSeatsOf(int gameId);

    engine::Ref<GameScene> gameScene;
    std::string name;
    int stake = 0;
    int id = 0;
    int type = 0;
    int ag_min = 0;
    int v_min = 0;
    std::vector<engine::Ref<engine::Node>> inviteBtns;
    std::vector<std::shared_ptr<Player>> players;
    // Runs `step` on every seat but the user's, in seat order. A step may not add or remove seats.
    void forEachOther(const std::function<void(OtherPlayer&)>& step) const;
    std::shared_ptr<ThisPlayer> thisPlayer;
    std::shared_ptr<Player> lastPlayer;
    std::vector<Card> lastCards;
    // The cards of the current trick lying on the table, with their views.
    CardList lastTurnCards;

    State state() const { return _state; }
    void setState(State value) { _state = value; }
    // Messages in an order no server sends are ignored whole (logged, `evt` named): a deal while the user watches
    // the hand of others (the user takes part from the next hand, after its finish), and a play, a draw or a bet
    // while no hand runs (after a finish, before a deal). True when `evt` is to be ignored.
    bool ignoresWhileWatching(std::string_view evt) const;
    bool ignoresOutsideAHand(std::string_view evt) const;
    const std::shared_ptr<Player>& hostPlayer() const { return _hostPlayer; }
    // Moves the host icon from the old host to the new one.
    void setHostPlayer(std::shared_ptr<Player> player);

    // The seat tables, computed from the current screen.
    virtual Positions POS2() const = 0;
    virtual Positions POS4() const = 0;
    virtual Positions POS5() const = 0;
    virtual Positions POS9() const = 0;
    virtual void updateReadyStatus();
    virtual std::string gameInfoToString() const;
    // The common steps of a hand's start, a rejoin and a hand's end; games run them first, then their own.
    virtual void startGame(const JSONNode& cards);
    // The most cards a hand of this game holds, which bounds each card list a message brings (a deal, a play, a
    // rejoin's hand): the whole deck unless the game deals fewer.
    virtual std::size_t handCards() const { return 52; }
    // The reconnection step (and the first step of every rejoin, which rebuilds the table from its message alone):
    // the last play, every seat's ring and hand and every card view of the hand go. Each family adds what it
    // keeps of a hand, after this step.
    void onReconnection() override;
    virtual void finishThisGame(const JSONNode& results);

    // The table's configuration; the minimum gold is stake x agx (clamped). Redraws the information line at once.
    void setGameConfig(const std::string& tableName, int tableStake, int tableId, int tableType, int agx, int minVip);
    // A stake change the server accepted.
    void changeTableProperty(int newStake, int minVip, int minGold);
    // Where card `index` of `count` in a seat's fan lies on the card layer, at the tables that fan the seats' cards;
    // none at the others.
    virtual std::optional<engine::Vec2> getViewPositionOfPlayersCard(const Player& player, float margin, float scale,
                                                                     int index, int count) const {
        return std::nullopt;
    }
    // What a game adds to the request of a stake change (a table's own rules); nothing here.
    virtual void addSettingOptions(JSONNode& message) const {}
    // What makes this table's seats (SeatFactory.h): a family with seat behaviour of its own makes its own seats;
    // the shared seats here.
    virtual const SeatFactory& seatFactory() const;

    // The seat of that name, made by the table's seat factory when there is none (the user's own seat when it is
    // the user's in-game name); the other arguments only make a new seat.
    std::shared_ptr<Player> addPlayer(const std::string& playerName, std::int64_t ag, std::int64_t ov, int vip,
                                      bool isReady, int ik, const std::string& avatar, const std::string& sIP);
    std::shared_ptr<Player> getPlayer(const std::string& playerName) const;
    // Another player's seat leaves the table; the user's seat and unknown names change nothing.
    void removePlayer(const std::string& playerName);
    // The server index of the seat, or none.
    std::optional<std::size_t> indexOf(const Player& player) const;

    // Where the seat's view stands, and the seat's place in the layout table (0 the user, 2 the top at two
    // seats). None for a seat that is not at the table or whose place lies past the table's seat tables.
    std::optional<engine::Vec2> getViewPositionOfPlayer(const Player& player) const;
    std::optional<int> getViewIndexOfPlayer(const Player& player) const;
    // The seat table the views stand on and the one the invite buttons and view indexes follow, for n seats.
    Positions positionTable() const;
    Positions layoutTable() const;

    // The user asks the server to put a player out. The interface lets only the host ask, between hands, for a
    // player of a lower VIP level, or of the same level with at most half the user's gold; the server decides,
    // and its refusal comes back as a notice. What the interface said (a dialog names the reason).
    enum class Kick { NotBetweenHands, NoSuchSeat, NotHost, Denied, Asked };
    // `betweenHandsOnly`: the seat menu asks only while no hand runs; another panel may ask at any time.
    Kick requestKick(const std::string& target, bool betweenHandsOnly = true);

    // Invite buttons on the free places of the layout table, every seat moved to its place.
    void updateAllPlayersViewPosition(bool withEffect);

    // GameModel.
    void leaveTable() override;
    void backToLobby() override;
    int currentStake() const override { return stake; }
    bool hasThisPlayer() const override { return thisPlayer != nullptr; }
    int tableState() const override { return static_cast<int>(_state); }
    // The games whose hands start without a ready step, whatever their family (the catalogue row's autoReady:
    // the betting tables and the bowl): no un-readying and no ready ring at a hand's end, no seat darkened for not
    // being ready, and a "reconnect" starts the table anew.
    bool isAutoReadyGame() const override;

    void backToHome();
    void clearLastGameCards();

    // The name of a hand type the server sends as 1..9; the empty text for any other code.
    std::string convertResult(int code) const;

  protected:
    // The seat tables of a game that has no seat layout of its own (the generic game): the user at the bottom,
    // then round the table.
    static Positions defaultSeats(int count);
    // The scene that shows this model, when it is there.
    GameScene* scene() const { return gameScene.get(); }
    // A step for later (a delayed step of the scene or of the table timer, a dialog's answer) that runs on this
    // model only while it is still the application's: the shell may drop the model before then.
    std::function<void()> whileCurrent(std::function<void(Game&)> step) const;

  private:
    // The seat table for n seats (the four-place tables: always the four seats); `layout` counts two seats as four.
    Positions seatTable(std::size_t n, bool layout) const;
    std::optional<int> viewIndexIn(const Player& player, std::size_t tableLength) const;
    // getViewPositionOfPlayer and getViewIndexOfPlayer on seat tables worked out already.
    std::optional<engine::Vec2> positionIn(const Player& player, const Positions& table) const;
    std::optional<int> layoutIndexIn(const Player& player, std::size_t layoutPlaces) const;
    void clearTable();
    void toScene(const std::string& sceneName);
    // The lobby once the table notice is closed, and at the latest LEAVE_NOTICE_WAIT later.
    void leaveAfterNotice();

    int gameId_;
    Serial serial_;
    State _state = State::WAITING;
    std::shared_ptr<Player> _hostPlayer;
};
