#pragma once
// How a table makes its seats. Game::addPlayer asks the table model's factory (Game::seatFactory) for the user's
// seat, a ThisPlayer, and for every other seat, an OtherPlayer; the plain factory makes the shared seats, which play
// the neutral bodies of the seat operations on Player.
//
// A family of games brings its seat behaviour in one class template over both seat kinds, in its own folder:
//
//   src/games/<family>/<Family>Seat.h
//     // What every seat of the family's tables has beside the shared seat: its fields and the steps only the
//     // family's own rows and panels call (an interface, when they call any).
//     class <Family>Seating { public: <fields>; virtual void step(...) = 0; ... protected: ~<Family>Seating(); };
//     template <class Seat>
//     class <Family>Seat : public Seat, public <Family>Seating {
//       public:
//         using Seat::Seat;
//         // The seat operations of Player that the family plays, with their names and arguments.
//         void finishX(...) override;
//         // A step of the user's seat alone.
//         void sendX(...) requires std::derived_from<Seat, ThisPlayer>;
//     };
//     extern template class <Family>Seat<ThisPlayer>;
//     extern template class <Family>Seat<OtherPlayer>;
//
//   src/games/<family>/<Family>Seat.cpp
//     the bodies (`this->` reaches the seat's own members); one body for both kinds, with
//     `if constexpr (std::derived_from<Seat, ThisPlayer>)` for a small difference, or a body of each kind as a
//     member specialisation (`template <> void <Family>Seat<ThisPlayer>::op(...) { ... }`, declared in the header
//     after the class); then `template class <Family>Seat<ThisPlayer>; template class <Family>Seat<OtherPlayer>;`.
//
//   the family's table models
//     const SeatFactory& seatFactory() const override { return FamilySeats<<Family>Seat>::factory(); }
//
// The family's rows and panels reach a seat's family part with `seatPart<<Family>Seating>(player)` and the user's
// seat with `seatPart<<Family>Seat<ThisPlayer>>(game.thisPlayer.get())`: every seat of the family's table was made
// by its factory, so the part is there; at another table it is none. A seat operation the shared table calls keeps
// its virtual on Player with a neutral body there, and the family seat overrides it.
#include <memory>
#include <string>

#include "base/Gold.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

// A seat record's fields, in the order Game::addPlayer takes them.
struct SeatRecord {
    std::string name;
    Gold::Amount ag = 0;
    Gold::Amount ov = 0;
    int vip = 0;
    bool isReady = false;
    int ik = 0;
    std::string avatar;
    std::string sIP;
};

class SeatFactory {
  public:
    virtual ~SeatFactory() = default;
    virtual std::shared_ptr<ThisPlayer> user(const SeatRecord& record) const { return make<ThisPlayer>(record); }
    virtual std::shared_ptr<OtherPlayer> other(const SeatRecord& record) const { return make<OtherPlayer>(record); }

    // The shared seats.
    static const SeatFactory& plain() {
        static const SeatFactory factory;
        return factory;
    }

  protected:
    template <class Seat>
    static std::shared_ptr<Seat> make(const SeatRecord& r) {
        return std::make_shared<Seat>(r.name, r.ag, r.ov, r.vip, r.isReady, r.ik, r.avatar, r.sIP);
    }
};

// The factory of a family's seats, FamilySeat<ThisPlayer> for the user and FamilySeat<OtherPlayer> for the others.
template <template <class> class FamilySeat>
class FamilySeats final : public SeatFactory {
  public:
    std::shared_ptr<ThisPlayer> user(const SeatRecord& record) const override {
        return make<FamilySeat<ThisPlayer>>(record);
    }
    std::shared_ptr<OtherPlayer> other(const SeatRecord& record) const override {
        return make<FamilySeat<OtherPlayer>>(record);
    }

    static const FamilySeats& factory() {
        static const FamilySeats made;
        return made;
    }
};

// The family part `Part` of a seat (its family seat class, or an interface of it); none for a seat without one.
template <class Part>
Part* seatPart(Player* seat) {
    return dynamic_cast<Part*>(seat);
}
