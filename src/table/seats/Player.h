#pragma once
// One seat at the table, keyed by the player's login name: gold, second balance, VIP level, ready flag, avatar
// link and the player flag the server keeps with the seat; the binding of the seat to its view (a node made from
// "prefabs/Character" with its CharacterScript); and the per-game values the table handlers keep for each seat.
//
// The user's seat is a ThisPlayer and every other seat an OtherPlayer; the games' seat behaviour lives in the
// virtual operations below, in their fixed order, each with the behaviour every seat shares (or a neutral one where
// a game brings its own). The rest is shared by all seats: the view's refresh, the host and VIP marks, the curtain
// that darkens a seat, the enlarged look of the seat whose turn it is, the turn timer, the status text, chat and
// emoticons, and the gold effects. A family of games brings its seat behaviour in a family seat class over both
// seat kinds, in its own folder under src/games, which its table's seat factory makes (SeatFactory.h).
//
// Seat effects are visual only and never fail: while the seat has no view, or a part of it is gone, an operation
// changes only the seat's fields. Delayed steps run on the table scene (or as delayed calls) and check that what
// they touch still exists. The player's network address (`sIP`) is kept because the server sends it, and is never
// written to a log line, the message log or the screen; names and chat are shown literally (markup escaped).
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Gold.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "table/cards/CardView.h"
#include "table/rules/Card.h"

class CharacterScript;
class Game;
class GameScene;
class JSONNode;

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class Player : public std::enable_shared_from_this<Player> {
  public:
    // The seat view's panel (the picture) in the normal and the enlarged look, and the info block's place in each.
    static constexpr float PANEL_NORMAL = 156;
    static constexpr float PANEL_ATTRACTIVE = 196;
    static constexpr float INFO_NORMAL_Y = -62;
    static constexpr float INFO_ATTRACTIVE_Y = -70;
    static constexpr float LOOK_SECONDS = 0.8f;
    static constexpr float MOVE_SECONDS = 0.4f;
    // A turn's length when the server names none.
    static constexpr int TURN_SECONDS = 20;
    static constexpr float CURTAIN_DARK = 0.7f;
    static constexpr float STATUS_HIDE_DELAY = 0.8f;
    // The gold-change label: from 68 below the seat to 68 above it in 4 s, gone at 5 s; the gold counts in 1.6 s.
    static constexpr float GOLD_LABEL_OFFSET = 68;
    // The top of the plate's VIP tag in the seat view, and the room the gold-change label keeps from it.
    static constexpr float VIP_TAG_TOP = -17, GOLD_LABEL_GAP = 2;
    static constexpr float GOLD_LABEL_RISE_SECONDS = 4;
    static constexpr float GOLD_LABEL_HIDE_SECONDS = 5;
    static constexpr float GOLD_COUNT_SECONDS = 1.6f;
    // Chips leave from and land this far below a seat's centre; a paid chip flies this long.
    static constexpr float CHIPS_BELOW = 79;
    static constexpr float CHIP_FLIGHT_SECONDS = 0.5f;
    // The chat bubble stands this far from the seat's place.
    static constexpr engine::Vec2 CHAT_OFFSET{15, 100};

    Player(std::string name, Gold::Amount ag, Gold::Amount ov, int vip, bool isReady, int ik, std::string avatar_url,
           std::string sIP);
    virtual ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // --- fields, in the order the table reads them ------------------------------------------------------------
    std::string name;
    Gold::Amount ag = 0;
    Gold::Amount ov = 0;  // the second balance
    int vip = 0;
    bool isReady = false;
    int ik = 0;
    std::string ava_url;

    engine::Ref<engine::Node> rectTransform;
    engine::Ref<CharacterScript> viewControl;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Image> image_avatar;
    engine::Ref<engine::Image> image_curtain;
    engine::Ref<engine::Text> text_status;
    engine::Ref<engine::Text> text_winning;
    engine::Ref<engine::Text> text_vip;
    // What the last hand's finish shows on the seat goes: the result badge, the amount, the cards shown on it.
    void clearResult();
    int D = 0;  // 1 while this seat is the banker
    bool isClickPlayer = false;

    const std::string& sIP() const { return sIP_; }
    // The name the seat shows: the display name given to it, else (none, or an empty one) the login name.
    const std::string& displayName() const { return _displayName && !_displayName->empty() ? *_displayName : name; }
    void setDisplayName(std::string shown) { _displayName = std::move(shown); }

    virtual bool isThisPlayer() const { return false; }
    bool isHost() const;

    // --- the virtual operations, in their fixed order ---------------------------------------------------------
    // Binds the seat to its view: its parts, the VIP look, the host icon off, the tap that opens the seat menu.
    virtual void setTransform(engine::Node& view);
    // Moves the view to an anchored position on the player layer, sliding there with the effect.
    virtual void updatePostion(engine::Vec2 position, bool withEffect);
    // The turn timer runs over `time` seconds.
    virtual void countDown(int time);
    // A Tien Len or Sam play of this seat (the cards decoded, without views), played by the shedding seats;
    // nothing on a shared seat.
    virtual void danhbaiTienlen(const std::vector<Card>& cards, int mc, const std::string& nn) {}
    virtual void showCardXiTo(int icard) {}
    // The finishes of the games: the seat's gold after the hand (`ag`), its change (`winnings`) and its cards.
    virtual void finishTienLen(int v, Gold::Amount ag, Gold::Amount winnings, int d, const JSONNode& jcards) {}
    virtual void finishDummy(int v, Gold::Amount ag, int d, Gold::Amount winnings, const JSONNode& jcards) {}
    virtual void finishTala(int v, Gold::Amount ag, int d, Gold::Amount winnings, const JSONNode& jcards) {}
    virtual void finishPoker(int s, Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards,
                             const JSONNode& jcardsWin) {}
    virtual void finishXiTo(Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards) {}
    virtual void finishLieng(Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards) {}
    virtual void finish9K(Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards, int mark) {}
    virtual void onTurnPoker() {}
    virtual void onTurnTienLen() {}
    virtual void onTurnSam() {}
    // Where this seat's chat bubble stands, on the chat layer.
    virtual engine::Vec2 getChatsPos() const;
    virtual void fold() {}
    // The thirteen-card table's result, played by its own seats; nothing on a shared seat.
    virtual void finishBinh(int v, Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards) {}
    // The bowl table's result, played by that family's seats; nothing on a shared seat.
    virtual void finishXocDia(int result, Gold::Amount agwin, Gold::Amount ag) {}
    // The meld tables' moves, played by that family's seats; nothing on a shared seat: a discard, a draw, an eat
    // (the eaten card, with its view, or none), a send of cards with their views onto the receiver's laid melds.
    virtual void danhTaLa(const Card& card, const std::string& nn, int jsonA) {}
    virtual void bocbaiTaLa(const Card& card) {}
    virtual std::shared_ptr<CardView> anbaiTaLa(int code) { return nullptr; }
    virtual void guibaiTaLa(const std::string& player_nhan, CardList cards_gui) {}
    virtual void guibaiDummy(const std::string& player_nhan, const Card& card, const std::vector<Card>& xcards, int CM,
                             int NNCM) {}
    virtual void habaiTaLa(const std::vector<Card>& cards) {}
    virtual void onTurnTaLa(int time) {}
    virtual void onTurnDummy(int time) {}
    // Rebuilds the user's hand after a rejoin; other seats' hands are not rebuilt.
    virtual void showCardsInHandByReconnectionTienLen(const JSONNode& asArray) {}
    // A hand's start, a discard, an eat, a pass, a winning hand shown and the result of the 100-card table, played
    // by its own seats; nothing for a shared seat.
    virtual void startGameChan(const JSONNode& jcards) {}
    virtual void danhBaiChan(int t, int code, int mcode, const std::string& nname, const std::string& nd) {}
    virtual void anbaiChan(int cc1, int cc2, const std::string& fname) {}
    virtual void duoibaiChan(const std::string& nn, int acode) {}
    virtual void habaiuChan(const JSONNode& jarr, int cc1, int cc2, int chiuu) {}
    virtual void kg(int m, const JSONNode& arrMark, const std::string& C, const std::string& CC, int G) {}
    virtual void danhbaiDummy(const Card& card, const std::string& nn, int jsonA, int M, bool goiyan) {}
    virtual void bocbaiDummy(const Card& card, bool goiyU) {}
    virtual void habaiDummy(const std::vector<Card>& cards, int CM, int M, int AT, int DT, const std::string& NN,
                            int NNCM, bool goiyan) {}

    // --- what every seat shares ------------------------------------------------------------------------------
    // The seat before this one in server order, round from the first to the last; while the user watches, the
    // user's own seat is passed over. None when no other seat qualifies (the user watching alone) or when this
    // seat is not at the table: the walk goes at most once round.
    std::shared_ptr<Player> getPreviousPlayer() const;
    // Whether the seat shows the VIP look (gold and level together).
    bool checkVIP() const;
    void showHostIcon(bool show);
    // Draws the fields on the view: gold, name, VIP level, the banker's colour and, outside auto-ready tables, the
    // curtain of a seat that is not ready.
    void updateView();
    void setDarker(bool darker);
    // The picture of the avatar link (from the avatar hosts of the deployment only, see SeatAvatar), or the
    // seat's default picture.
    void updateAvatar();
    // The enlarged look of the seat whose turn it is, and back.
    void becomeAttractive();
    void becomeNormal();
    // The turn timer of a turn already running when the table was rebuilt: it starts part-filled with `seconds`
    // left of 20 and fills in them; 20 or more start empty and fill in `seconds`; below 1 runs a whole turn.
    void countDownWithRemaining(int seconds);
    void stopCountDown();
    // 0.8 s later: the curtain back to the ready look, the status text hidden.
    void hideStatus();
    // This seat passes and `nextPlayer` plays now (the common pass event, at every table): played by the shedding
    // seats; nothing on a shared seat.
    virtual void boluot(const std::string& nextPlayer) {}
    // The status text over the seat, with its gradient ("Bỏ Lượt" and "Úp" white to black, all-in yellow to red).
    void showStatus(const std::string& text, engine::Colour top, engine::Colour bottom);
    // A chat line, an animated emoticon ("*e1".."*e12") or a thrown item ("*f0".."*f5") from this seat. A thrown
    // item flies from the seat `name` to the seat `nname`; with either missing it shows nothing. Any other type
    // shows the content as a chat line; with `logtoChat` a plain line also goes to the message log.
    void chat(const std::string& content, const std::string& type, const std::string& nname, const std::string& name,
              bool logtoChat);
    // The floating gold-change label and the gold count: the seat's gold becomes `newAg` either way.
    void plus_gold_effect(Gold::Amount newAg, Gold::Amount winnings);
    void minus_gold_effect(Gold::Amount newAg, Gold::Amount winnings);
    // The end-of-hand effect of one seat: a gain counts up 0.8 s later under the winner badge with `result`, a
    // loss counts down at once under the hand badge with it; either badge goes 5 s later. No change shows nothing.
    // The seat's gold is `newAg` at once, with or without a view.
    void finishEffect(const std::string& result, Gold::Amount newAg, Gold::Amount winnings);
    static constexpr float WIN_GOLD_DELAY = 0.8f;
    static constexpr float BADGE_SECONDS = 5;

    // Gold passes from the payer to the receiver with a flying chip.
    static void antien_effect(Player& receiver, Player& payer, Gold::Amount value);
    // Sets the gold at once; the view counts its label from one to the other.
    void updateGoldWithAnimation(Gold::Amount oldAG, Gold::Amount curAG, float time);
    void updateGoldWithAnimation(Gold::Amount plusAG, float time);
    // Gold credited by the server.
    void nhanAGtuServer(Gold::Amount plusag);

    // Where chips leave from and arrive at.
    engine::Vec2 getChipsPos() const;

    // The seat's anchored position on the player layer (the origin while it has no view).
    engine::Vec2 seatPosition() const;

  protected:
    // The points the gold label shows before the gold at a table that counts them (the catalogue's seatPoints);
    // none on a shared seat.
    virtual int seatPoints() const { return 0; }
    // The seat view's scale on the table (the seat tables of some games draw seats smaller).
    float seatScale() const;
    // The result badge moves off the seat's own cards: aside while it stands on the avatar, else above them.
    void keepBadgeOffOwnCards();
    // Where the seat's own cards stand on screen: the user's hand, another seat's cards on the table.
    std::vector<engine::Rect> shownCardRects() const;
    // The text of a label placed at a point of a layer, on screen.
    static engine::Rect labelOnScreen(const engine::Node& layer, engine::Vec2 at, const engine::Text& label);
    // The table model this seat belongs to, while it is still the application's; the scene showing it.
    std::shared_ptr<Game> game() const;
    GameScene* scene() const;
    // A step for later on the table scene, run only while this seat is still at the application's table.
    void later(float seconds, std::function<void(Player&)> step);
    // Where the gold-change label starts, `centre` being the seat's centre in the label's parent and `scale` the
    // view's scale there: over the avatar just above the plate, never on the name or the gold. Its rise ends
    // GOLD_LABEL_OFFSET above the centre, or under the result badge while one shows over the avatar, so the amount
    // never runs over the badge's text.
    float goldLabelStart(float centre, float scale) const;
    float goldLabelTop(float centre, float scale) const;

  private:
    friend class Game;
    void goldEffect(Gold::Amount fromAg, Gold::Amount newAg, Gold::Amount winnings, bool plus);

    void resizePanel(float from, float to, engine::Ease curve, float infoY);

    std::uint64_t owner_ = 0;  // the serial of the table model the seat belongs to (Game::serial)
    std::string sIP_;
    std::optional<std::string> _displayName;
};
