#pragma once
// The Chan table model (game id 8007): tables of up to four seats playing the 100-card deck (CardChan). It keeps
// the two table options ("G" hints, "F" compensation), the card that came onto the table last, and says where
// every card on the table lies: the eaten pairs of a seat (two cards a column, six columns, then over the first
// ones), its row of discarded and drawn cards (six a row, two rows), the centred rows of a winning hand, and the
// five piles of the deal, and the names of the 24 win patterns with the 22 the declaration offers. Positions are
// on the card layer, from the current screen (k = layout height / 720).
// The hand's result comes as "kg" (ChanMessages): the model has no finish step of its own.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "table/model/Game.h"

class CardChanView;

// What the Chan model asks of its table's scene (the Chan scene is one): its cards come from the scene's card
// template, the user's hand is fanned there, and a deal under way stops there.
class ChanTableView {
  public:
    virtual std::shared_ptr<CardChanView> newCard(int code) = 0;
    virtual void reOrderThisPlayerCard() = 0;
    virtual void stopDealing() = 0;

  protected:
    ~ChanTableView() = default;
};

class GameChan : public Game {
  public:
    static constexpr int MAX_HAND = 20;

    GameChan();

    int huongdan = 0;
    int denlang = 0;

    Positions POS2() const override;
    Positions POS4() const override;
    Positions POS5() const override;
    Positions POS9() const override;
    static Positions StaticPos9();

    std::string gameInfoToString() const override;
    // The base start, the leave button hidden, and every seat's Chan lists emptied.
    void startGame(const JSONNode& jcards) override;
    std::size_t handCards() const override { return MAX_HAND; }
    // The common step, then everything of the Chan hand: every seat's hand, row and eaten pairs (their views went
    // with the card layer), the card last on the table, the panel's buttons, a chíu offer and the declaration.
    void onReconnection() override;
    // A stake change at a Chan table carries the table's rules: "F" compensation and "G" hints.
    void addSettingOptions(JSONNode& message) const override;

    // The options of a table record; the information line is redrawn at once.
    void setGameConfigChan(int g, int f);

    static std::pair<int, int> getDealingLocation(int pos);

    // Every seat is a ChanSeat.
    const SeatFactory& seatFactory() const override;

    // A tap on a card of the user's hand: it is chosen or let go; at most one card is chosen.
    static void toggleOwnCard(const std::shared_ptr<CardChanView>& card);

    using Cards = std::vector<std::shared_ptr<CardChanView>>;
    // The pairs of a list in its order, identical cards (same rank and suit type) or, `rankOnly`, cards of one
    // rank: a pair found skips past both of its cards.
    static Cards pairsIn(const Cards& list, bool rankOnly);
    // The user's hand grouped: identical pairs, then pairs of one rank, then triples of one rank, then the rest,
    // each group in rank then suit order.
    static Cards grouped(Cards hand);

    // "G": hints (1 = the server's suggested card is chosen in the user's hand); "F": compensation.
    int hints() const { return huongdan; }
    int compensation() const { return denlang; }
    // The card that came onto the table last (shown enlarged), or none.
    std::shared_ptr<CardChanView> lastCardChan;

    // Eaten pair card i of a seat; row card i of a seat; card i of a centred showing row of `size`; a row's y.
    engine::Vec2 getCard1Pos(const Player& pl, int i) const;
    engine::Vec2 getCard2Pos(const Player& pl, int i) const;
    int getCard3PosX(int i, int size) const;
    int getCard3PosY(int row) const;

    // A card with a view from the card template on the card layer (a card without a view when the scene is gone).
    std::shared_ptr<CardChanView> newCard(int code);
    // The user's hand regrouped and fanned again.
    void reOrderThisPlayerCard();
    // The 24 pattern names (index = code - 1) and the 22 the declaration offers, in panel order.
    const std::vector<std::string>& patternNames() const;
    const std::vector<std::string>& offeredPatterns() const;

  private:
    ChanTableView* chanScene() const;
};
