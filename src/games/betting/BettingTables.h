#pragma once
// The four betting tables' models. Each differs from the others only in its places, its card numbering, its
// opening bets and what its finish adds (BettingGame.h gives the shared part).
//   Poker (8008): nine places clockwise from the user (left side first); small and big blind from the dealer;
//     the other seats' two cards on one spot each; board cards; markers merge on delayed steps.
//   Lieng (8010): Poker's places mirrored (right side first); every seat antes the stake; three cards in fans.
//   9K (8020): as Lieng with wider sides (x 290 and 510), a third card dealt on "bc".
//   Xi To (8003): five places; the ante; a face-up choice; streets of open cards on "dc"; the ready step kept.
#include <memory>
#include <string>

#include "games/betting/BettingGame.h"

class GamePoker : public BettingGame {
  public:
    static constexpr float BOARD_GONE_SECONDS = 6;
    GamePoker();
    const Look& look() const override;
    // The dealer of the hand: "(D)" before its name, the small blind on the next seat, the big blind (twice the
    // stake) on the one after, and the first turn on the third after (with two seats the dealer posts the big
    // blind and the other seat acts first).
    void setDealer(const std::string& name);
    void finishThisGame(const JSONNode& results) override;

    std::shared_ptr<Player> dealer;

  protected:
    void resetBets() override;
    void finishSeat(Player& seat, JSONNode& entry) override;
    void finishedHand() override;
};

class GameLieng : public BettingGame {
  public:
    GameLieng();
    const Look& look() const override;
    void finishThisGame(const JSONNode& results) override;

  protected:
    void finishSeat(Player& seat, JSONNode& entry) override;
};

class Game9K : public BettingGame {
  public:
    Game9K();
    const Look& look() const override;
    void finishThisGame(const JSONNode& results) override;

  protected:
    void finishSeat(Player& seat, JSONNode& entry) override;
};

class GameXiTo : public BettingGame {
  public:
    GameXiTo();
    const Look& look() const override;
    // The table number, " : ", the stake in compact form, a line break and the deal kind.
    std::string gameInfoToString() const override;
    void startGame(const JSONNode& cards) override;
    void finishThisGame(const JSONNode& results) override;

  protected:
    void finishSeat(Player& seat, JSONNode& entry) override;
    bool watchedCardsOpen() const override { return true; }
};
