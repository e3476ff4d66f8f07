#pragma once
// The Dummy table model (8021): the four-seat table, the start of a hand, the hand end with its panels, and the
// user's turn: the melds and sends the client finds and offers (DummyMelds), the two choice modes a tap goes to,
// raising, lowering and greying, and the user's requests. The server decides every play: a request moves nothing,
// the hand changes when the server's message comes back (DummyMessages).
//
// Cards are shared objects: the hand, the row and the laid melds hold the same CardViews, and a card is found by
// identity. The finder works on a snapshot of the row and the hand (row first) and answers with places in it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "games/meld/DummyMelds.h"
#include "games/meld/MeldGame.h"
#include "table/cards/CardView.h"

class DummyFunction;
class DummyRes;
class JSONNode;
class Player;

// The Dummy table's scene as its model sees it (the Dummy scene is one): the pile, the face-up row, the turn and
// finish panels and the table's animations it holds, and the steps the model asks of it.
class DummyTableView {
  public:
    engine::Ref<engine::Node> bobai;
    CardList baitrenban;
    engine::Ref<DummyFunction> dummyFunction;
    // The table's pictures and animations, with the turn lights.
    engine::Ref<DummyRes> res;

    // Every row card glides to its slot.
    virtual void xeplaibaitrenban() = 0;
    // The draw: the pile counts down one, and goes at 0.
    virtual void pileDrawn() = 0;
    // A row card's view at slot `index` (no tween), with the row's tap.
    virtual std::shared_ptr<CardView> rowCard(Card card, int index, bool star, bool tappable) = 0;
    virtual void bindRowTap(CardView& card) = 0;
    // The seat's view index at this table (-1 when it has none).
    virtual int viewIndexOf(const Player& seat) const = 0;

  protected:
    ~DummyTableView() = default;
};

class GameDummy : public MeldGame {
  public:
    // The hand end: the laid cards move into the detailed rows, the short panel opens, the special finish goes,
    // the panels close.
    static constexpr float LAID_TO_ROWS = 2.5f;
    static constexpr float SHORT_PANEL = 3.3f;
    static constexpr float SPECIAL_FINISH_SECONDS = 4;
    // The lay effect shows this long after the lay.
    static constexpr float LAY_EFFECT_DELAY = 0.5f;
    static constexpr float PANELS_CLOSE = 20;
    static constexpr const char* ORDERS[] = {"1st", "2nd", "3rd", "4th"};

    GameDummy();

    // Every seat is a MeldSeat.
    const SeatFactory& seatFactory() const override;

    std::vector<CardList> potentialPhom;
    CardList potentialGui;
    bool thisPlayerDaBocBai = false;
    bool cardInAutoSelectModeHa = false;
    bool cardInAutoSelectModeGui = false;
    std::shared_ptr<Player> firstPlayer;
    // The cards laid on the table when the last result came, for the detailed rows.
    CardList allcardInPhom;

    Positions POS2() const override;
    Positions POS4() const override;
    Positions POS5() const override { return {}; }
    Positions POS9() const override { return {}; }
    std::size_t handCards() const override { return 11; }

    void startGame(const JSONNode& cards) override;
    // The meld games' step, then Dummy's: the first player of the deal (whose first turn the rebuild does not
    // offer again), the user's draw and choices, the row, the pile and the turn's buttons.
    void onReconnection() override;
    void finishThisGame(const JSONNode& results) override;
    engine::Vec2 getCardPosRange(const CardView& card) const override;
    bool autoSelectOnTap(CardView& card) override;

    // --- the user's turn ---------------------------------------------------------------------------------------
    // Recomputes the candidates (lowering every raised card, greying none) and asks the panel for its buttons.
    void kiemtrahaguiDummy(bool danh, bool ungay);
    void chonphomtudong_dummy(bool khongchonphomtrenban);
    void chonguitudong_dummy(bool notvalid);
    void autoselectphom_dummy(CardView* onActionCard);
    void autoselectgui_dummy(CardView* xcard);
    // A tap on a row card: the choice mode it is in, else the card's own selection.
    void rowCardTapped(CardView& card);
    // The discard guard's look at the row: the card would complete a meld with it.
    bool completesMeldWithRow(const CardView& card) const;
    CardList selectedHand() const;
    CardList selectedRow() const;
    void lowerAll(bool withTween);
    void clearGreying();

    // --- the requests (on the table channel) -------------------------------------------------------------------
    void send_bocbaidummy();
    void send_danhdummy();
    void send_guibaidummy();
    void send_habaidummy();
    void send_ungayDummy();
    void sortHand();

    // --- the server's moves, shown ------------------------------------------------------------------------------
    void discarded(Player& seat, Card card, const std::string& nn, int M);
    void drew(Player& seat, Card card, bool knockHint);
    void laid(Player& seat, const std::vector<Card>& cards, int CM, int AT, const std::string& NN, int NNCM);
    void sent(Player& seat, const std::string& owner, Card card, const std::vector<Card>& receiving, int CM, int NNCM);
    // The rebuilds of "vtable" and "rjtable": a seat's face-down hand and laid melds, the user's hand, the row.
    void rebuildOtherHand(Player& seat, int count);
    int rebuildMelds(Player& seat, const JSONNode& melds);
    void rebuildOwnHand(const JSONNode& codes);
    void rebuildRow(const JSONNode& codes, bool tappable);

    DummyTableView* dummyScene() const;

  private:
    DummyMelds::Table snapshot() const;
    CardList poolCards() const;
    void applyChoice(const DummyMelds::Choice& choice);
    void raise(CardView& card, bool up, bool withTween);
    void otherHandRelaid(Player& seat);
    void fanOtherHand(Player& seat, std::size_t count, float seconds);
    void moveTo(CardView& card, engine::Vec2 at, float scale, float seconds);
    std::shared_ptr<CardView> takeFromOtherHand(Player& seat, Card face);
    void afterHandEnd();
    // The scene's card layer, when there is one.
    engine::Node* cardLayer() const;
};
