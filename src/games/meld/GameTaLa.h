#pragma once
// The Ta La (Phỏm) table model, game id 8006: the seat tables, a hand's deal and end, the stock count, the lay
// phase, a discard passed from one pile to another, the grey of old discards, and the drag that re-orders the
// user's hand. The Ta La rows (TalaMessages) drive it; its seats (MeldSeat) ask it for the table's steps (the stock,
// the eat marks, the turn buttons), which it tells its scene (a TaLaTableView) when there is one.
//
// With k = screen height x 1280 / screen width / 720 the seats stand at
//   POS2  (0, -265k) (0, 265k)                 POS4 = POS5  (0, -265k) (540, 30k) (0, 265k) (-540, 30k)
//   POS9  the nine fixed places of StaticPos9, not scaled.
// A dragged hand card keeps its place while its x stays within two thirds of a card spacing of its slot (a limit
// of 0 stands for no neighbour on that side).
//
// The stock count is the model's: a deal starts it at 4 x seats - 1, a rebuild counts it from the snapshot, every
// draw lowers it, and the pile only shows it.
#include <memory>
#include <string>

#include "games/meld/MeldGame.h"

class JSONNode;

// What the Ta La model tells its table's scene (the Ta La scene is one): the stock pile's count or its going, the
// eat marks, the user's turn buttons.
class TaLaTableView {
  public:
    virtual void hideBobai() = 0;
    virtual void writeStock(int sobai) = 0;
    virtual void showEatMarks(engine::Vec2 discard) = 0;
    virtual void removeEatMarks() = 0;
    virtual void showTaLaFuntionsOnTurn(int type) = 0;
    virtual void hideTaLaOnTurnFuntions(bool onFinish) = 0;

  protected:
    ~TaLaTableView() = default;
};

class GameTaLa : public MeldGame {
  public:
    static constexpr engine::Colour GREY = engine::Colour::rgba(120, 120, 120, 255);
    static constexpr engine::Colour WHITE = engine::Colour::rgba(255, 255, 255, 255);
    // A seat's discards turn grey once it holds more than this many.
    static constexpr std::size_t FRESH_DISCARDS = 3;
    static constexpr float LEAVE_AFTER_FINISH = 1;
    static constexpr float CHIP_SECONDS = 0.8f;
    static constexpr float MOVE_SECONDS = 0.4f;
    // Cards per playing seat in the deck in use; the deal leaves 4 a seat, less the first player's tenth card.
    static constexpr int DECK_PER_SEAT = 13;
    static constexpr int STOCK_PER_SEAT = 4;

    GameTaLa();

    // Every seat is a MeldSeat.
    const SeatFactory& seatFactory() const override;

    static Positions StaticPos9();
    Positions POS2() const override;
    Positions POS4() const override;
    Positions POS5() const override { return POS4(); }
    Positions POS9() const override { return StaticPos9(); }

    // The deal: the seats' Ta La lists emptied, the user's hand from `jcards` in the first order, the seat at its
    // playing place, the leave button gone and the cards flying in.
    void startGame(const JSONNode& jcards) override;
    // Nine cards a seat, ten for the first player after the deal and for a seat that has drawn.
    std::size_t handCards() const override { return 10; }
    // The meld games' step, then Ta La's: the stock, the lay phase, the eat marks and the turn's buttons.
    void onReconnection() override;
    // The results of each seat, the leave button back a second later, the turn buttons and eat marks gone, every
    // pile grey, and the losers' chips flying to the last winner of the list (none without a winner).
    void finishThisGame(const JSONNode& finishArray) override;

    // Every seat's discards: grey when it holds more than FRESH_DISCARDS or when `forced`, else white.
    void effect_color_baidadanh(bool forced);
    // The discard `code` passes from `name`'s pile to the end of `nname`'s (a new card when the giver has none).
    void chuyenbaiTaLa(const std::string& name, const std::string& nname, int code);
    // Logs the user's hand, each card's picture name followed by "; ".
    void printAllCards() const;

    // The stock: the count shown on the pile, and the lay phase, which begins when the user takes a card from a
    // stock smaller than the number of seats.
    int sobai = 0;
    void setStock(int count);
    bool giaidoanhabai() const override { return layPhase_; }
    // The table's steps its seats ask for. A card left the stock: its count falls by one, shown on the pile (gone
    // at 0), and the eat marks go. The user took a card (a draw or an eat): whether the stock now holds fewer cards
    // than there are seats, which begins the lay phase. The discard the user may eat lies at `discard`: the two
    // marks, over the stock and over the discard. The eat marks go (a draw or an eat took the chance).
    void stockDrawn();
    bool checkHaBai();
    void offerEat(engine::Vec2 discard);
    void removeEatMarks();
    // The user's turn buttons, when the scene has them.
    void showTaLaFuntionsOnTurn(int type);
    void hideTaLaOnTurnFuntions(bool onFinish);

    // The drag of a hand card.
    engine::Vec2 getCardPosRange(const CardView& card) const override;

  private:
    TaLaTableView* talaScene() const;

    bool layPhase_ = false;
};
