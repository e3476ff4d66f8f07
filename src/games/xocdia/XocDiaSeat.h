#pragma once
// The seats of a Xoc Dia table: each seat's bets as chips on the six doors of the betting panel, taken back, and
// paid or removed at the end of a hand; the amounts it has on each door; and the user's requests of the panel.
// GameXocDia makes every seat of its table as a XocDiaSeat over a shedding seat (SeatFactory.h): the table takes a
// Tien Len play and binds the Tien Len buttons as the shedding tables do. The rows and the panel reach a seat's
// Xoc Dia part through XocDiaSeats.
//
// A chip is a child of the panel while it flies, then of its door's "xu" (under the door's labels), so it goes
// with the panel; listDatCuoc lists exactly the seat's chips still on the doors. Chip offsets on a door come from
// engine::Random.
#include <concepts>
#include <map>
#include <string>
#include <vector>

#include "base/Gold.h"
#include "engine/Ref.h"
#include "games/shedding/SheddingSeat.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

class Game;

namespace engine {
class Node;
}

class XocDiaSeating {
  public:
    // A chip this seat has on a door (1..6).
    struct DatCuoc {
        int cua = 0;
        engine::Ref<engine::Node> rect;
    };
    static constexpr float XOCDIA_CHIP_SECONDS = 0.45f;
    static constexpr float XOCDIA_PAID_SECONDS = 1;
    static constexpr const char* XOCDIA_CHIP = "prefabs/XocDia/PFChipXocDia";

    std::vector<DatCuoc> listDatCuoc;
    // The seat's amount on each door of the hand ("1".."6" to the amount as text).
    std::map<std::string, std::string> betMap;
    // The user's seat alone: the bets of the hand before, which the re-bet button places again.
    std::map<std::string, std::string> cloneBet;

    // A bet of `menhgia` on door `cuadat` shown as chips of the panel's kinds, flying from the seat (`isFly`) or
    // laid on the door at once (a snapshot); every chip of the seat back to it.
    virtual void datcuoc_xocdia(int cuadat, Gold::Amount menhgia, bool isFly) = 0;
    virtual void huycuoc() = 0;
    // The result: the gold at once with its change label, the win mark for a gain, and the seat's chips paid back
    // to it from winning doors and gone from the others; the user's seat then gives the account its gold.
    virtual void finishXocDia(int result, Gold::Amount agwin, Gold::Amount ag) = 0;
    // Whether a door wins under a result code.
    static bool checkWinXocDia(int result, int cua);
    // Every chip of the seat gone at once, and its amounts (a snapshot or a rejoin rebuilds them).
    void clearBets();

  protected:
    XocDiaSeating() = default;
    ~XocDiaSeating() = default;
};

template <class Seat>
class XocDiaSeat : public Seat, public XocDiaSeating {
  public:
    using Seat::Seat;

    void datcuoc_xocdia(int cuadat, Gold::Amount menhgia, bool isFly) override;
    void huycuoc() override;
    void finishXocDia(int result, Gold::Amount agwin, Gold::Amount ag) override;

    // The user's requests: a bet, {"evt":"bet","M":money,"N":cua} (one amount and door, or two semicolon lists);
    // ask to be the banker; sell the door; buy the door on sale; take the bets back; cancel the sale.
    void betXocDia(const std::string& money, const std::string& cua) requires std::derived_from<Seat, ThisPlayer>;
    void sendLamCai() requires std::derived_from<Seat, ThisPlayer>;
    void bancua() requires std::derived_from<Seat, ThisPlayer>;
    void muacua() requires std::derived_from<Seat, ThisPlayer>;
    void unbetXocDia() requires std::derived_from<Seat, ThisPlayer>;
    void huybancua() requires std::derived_from<Seat, ThisPlayer>;
};

// Every seat of the Xoc Dia table: its Xoc Dia part over the shedding seat of its kind.
template <class Seat>
using XocDiaTableSeat = XocDiaSeat<SheddingSeat<Seat>>;

extern template class XocDiaSeat<SheddingSeat<ThisPlayer>>;
extern template class XocDiaSeat<SheddingSeat<OtherPlayer>>;

using XocDiaUser = XocDiaTableSeat<ThisPlayer>;

namespace XocDiaSeats {
// The Xoc Dia part of a seat of a Xoc Dia table; none for a seat of another table, or none.
XocDiaSeating* of(Player* seat);
// The user's seat at a Xoc Dia table, or none.
XocDiaUser* user(const Game& game);
}  // namespace XocDiaSeats
