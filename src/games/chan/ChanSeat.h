#pragma once
// The seats at the Chan table: a hand's cards as the server reports them (a discard into a row, a draw from the
// stock, an eaten pair, a pass, a chíu offered and taken, the last draw of a level hand), the winning hand laid out
// in rows with the user's declaration panel, and the result. The client checks no rule: the server decides every
// move and the seats only show it. GameChan makes every seat of its table as a ChanSeat (SeatFactory.h); the rows,
// the scene and the panel reach a seat's Chan part through ChanSeats.
//
// Every card view has one owner list (a hand, a row, the eaten pairs), so that a clean-up destroys each view once.
// A seat or card that a message names but the table lacks is logged and that step skipped; the rest still shows.
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

class CardChanView;
class Game;
class GameChan;
class JSONNode;

class ChanSeating {
  public:
    using ChanCards = std::vector<std::shared_ptr<CardChanView>>;
    static constexpr int CHAN_TURN_SECONDS = 15;
    static constexpr int CHAN_CHIU_SECONDS = 5;
    static constexpr float CHAN_MOVE_SECONDS = 0.3f;

    // The seat's hand (the user's alone, or a winner's showing), its eaten pairs and its row.
    ChanCards chan_cards, chan_cards1, chan_cards2;
    // The user's seat alone: the chosen win patterns (indexes of the 24 names, never empty: [0] alone when nothing
    // else is chosen).
    std::vector<int> listCuocUDaChon{0};

    // A card drawn from the stock into the seat's row (`ca` the hand card the server suggests to the user), a chíu
    // offered to `nn`, a chíu taken (four cards as two eaten pairs), the last draw of a level hand, a showing row
    // laid out.
    virtual void bocbaiChan(int c, int ca) = 0;
    virtual void requestChiu(int ci, const std::string& nn, const JSONNode& obj) = 0;
    virtual void chiu(int ci, const std::string& from_name) = 0;
    // The user's seat rejoined while a chíu was offered to it: the rejoin does not carry the offer, so only the
    // refusal can answer it (the claim shows, greyed); unanswered within `secondsLeft` (at most the offer's own
    // CHAN_CHIU_SECONDS) it is refused, as an offer left unanswered is.
    virtual void rejoinChiuOffer(int secondsLeft) = 0;
    virtual void bocbaihoaco(int code) = 0;
    virtual void xepbaiu(const ChanCards& list, int row) = 0;
    // A card of a list by code (`sameisok`: any of its four copies), or none.
    static std::shared_ptr<CardChanView> findCardInList(int code, const ChanCards& cards, bool sameisok);
    // Every Chan card of the seat gone.
    void clearChanCards();
    // A press on offered declaration item p applied to the chosen patterns.
    static void choosePattern(std::vector<int>& list, int p);

  protected:
    ChanSeating() = default;
    ~ChanSeating() = default;
};

template <class Seat>
class ChanSeat : public Seat, public ChanSeating {
  public:
    using Seat::Seat;
    static constexpr bool USER = std::derived_from<Seat, ThisPlayer>;

    void startGameChan(const JSONNode& jcards) override;
    void danhBaiChan(int t, int code, int mcode, const std::string& nname, const std::string& nd) override;
    void anbaiChan(int cc1, int cc2, const std::string& fname) override;
    void duoibaiChan(const std::string& nn, int acode) override;
    void habaiuChan(const JSONNode& jarr, int cc1, int cc2, int chiuu) override;
    void kg(int m, const JSONNode& arrMark, const std::string& C, const std::string& CC, int G) override;

    void bocbaiChan(int c, int ca) override;
    void requestChiu(int ci, const std::string& nn, const JSONNode& obj) override;
    void chiu(int ci, const std::string& from_name) override;
    void rejoinChiuOffer(int secondsLeft) override;
    void bocbaihoaco(int code) override;
    void xepbaiu(const ChanCards& list, int row) override;

    // The winning hand laid out: the user's with the declaration panel (`xcode` the winning card's partner code
    // or below 1, `tcode` the winning card); another seat's from its codes.
    void showXuongU(int xcode, int tcode, int chiuu) requires std::derived_from<Seat, ThisPlayer>;
    void showXuongU(const JSONNode& jarr, int chiuu) requires(!std::derived_from<Seat, ThisPlayer>);

  private:
    // The seat's table model, or none once the table is gone.
    GameChan* chanTable() const;
    // The steps every seat takes before its own kind's.
    void discarded(int t, int code, int mcode, const std::string& nname, const std::string& nd);
    void passed(const std::string& nn);
};

extern template class ChanSeat<ThisPlayer>;
extern template class ChanSeat<OtherPlayer>;

using ChanUser = ChanSeat<ThisPlayer>;

namespace ChanSeats {
// The Chan part of a seat of a Chan table; none for a seat of another table, or none.
ChanSeating* of(Player* seat);
// The user's seat at a Chan table, or none.
ChanUser* user(const Game& game);
}  // namespace ChanSeats
