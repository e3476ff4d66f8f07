#pragma once
// The Tien Len table (game id 8005): two seats face each other, three or four sit round the table (the user at
// the bottom, then right, top, left). With k = screen height x 1280 / screen width:
//   POS2  (0, -265k/720) (0, 265k/720)
//   POS4  (0, -265k/720) (540, 30k/720) (0, 265k/720) (-540, 30k/720)      POS5 the same four
// The finish hides every on-turn button and logs the table cards' removal.
#include "games/shedding/SheddingGame.h"
#include "table/model/GameIds.h"

class GameTienLen : public SheddingGame {
  public:
    GameTienLen() : SheddingGame(GAME_ID_TIENLEN) {}

    Positions POS2() const override;
    Positions POS4() const override;
    Positions POS5() const override { return POS4(); }

  protected:
    bool finishHidesDeselect() const override { return true; }
    std::vector<Card> suggestPlay(const std::vector<Card>& toBeat, const std::vector<Card>& hand) const override;
    bool logsTableCardRemoval() const override { return true; }
};
