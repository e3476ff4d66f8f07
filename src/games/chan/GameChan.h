#pragma once
// The Chan table model (game id 8007): tables of up to four seats playing the 100-card deck (CardChan). It keeps
// the two table options ("G" hints, "F" compensation), the card that came onto the table last, and says where
// every card on the table lies: the eaten pairs of a seat (two cards a column, six columns, then over the first
// ones), its row of discarded and drawn cards (six a row, two rows), the centred rows of a winning hand, and the
// five piles of the deal. Positions are on the card layer, from the current screen (k = layout height / 720).
// The hand's result comes as "kg" (ChanMessages): the model has no finish step of its own.
#include <string>
#include <utility>
#include <vector>

#include "table/model/Game.h"
#include "table/seats/family/ChanTable.h"

class GameSceneChan;

class GameChan : public Game, public ChanTable {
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

    // ChanTable.
    int hints() const override { return huongdan; }
    int compensation() const override { return denlang; }
    engine::Vec2 getCard1Pos(const Player& pl, int i) const override;
    engine::Vec2 getCard2Pos(const Player& pl, int i) const override;
    int getCard3PosX(int i, int size) const override;
    int getCard3PosY(int row) const override;
    std::shared_ptr<CardChanView> newCard(int code) override;
    void reOrderThisPlayerCard() override;
    const std::vector<std::string>& patternNames() const override;
    const std::vector<std::string>& offeredPatterns() const override;

  private:
    GameSceneChan* chanScene() const;
};
