#pragma once
// The Sam table (game id 8012): up to five seats, and a declaration phase at the start of each hand. With k =
// screen height x 1280 / screen width:
//   POS2  (0, -265k/720) (0, 265k/720)
//   POS4  (0, -265k/720) (540, 20k/720) (0, 265k/720) (-540, 20k/720)
//   POS5  (0, -235k/720) (522, -9k/720) (305, 267k/720) (-305, 267k/720) (-522, -9k/720)
// `sam` says whether the last "sdc" reported a standing declaration; only the Sam messages write it, and a new
// hand keeps it until its own "sdc". The server's result codes are remapped before a seat shows them
// (0 1, 1 7, 2 6, 3 5, 4 4, 5 3, 6 2, 7 8, any other kept); the finish leaves the deselect button as it is.
#include "games/shedding/SheddingGame.h"
#include "table/model/GameIds.h"

class GameSam : public SheddingGame {
  public:
    // The declaration panel opens this long after the deal starts.
    static constexpr float DECLARE_AFTER = 2;

    GameSam() : SheddingGame(GAME_ID_SAM) {}

    bool sam = false;

    Positions POS2() const override;
    Positions POS4() const override;
    Positions POS5() const override;
    // Sam deals ten cards a seat.
    std::size_t handCards() const override { return 10; }
    bool samDeclared() const override { return sam; }
    bool samResults() const override { return true; }
    std::vector<Card> suggestPlay(const std::vector<Card>& toBeat, const std::vector<Card>& hand) const override;

    static int remapResult(int v);
    // The shedding tables' step, then the declaration's panel goes.
    void onReconnection() override;

  protected:
    int seatResultCode(int v) const override { return remapResult(v); }
    bool finishHidesDeselect() const override { return false; }
    bool logsTableCardRemoval() const override { return false; }
    void afterDeal() override;
};
