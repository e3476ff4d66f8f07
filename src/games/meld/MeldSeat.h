#pragma once
// The seats of the meld tables, Ta La and Dummy: each seat's discards, eaten cards and laid melds with the places
// they lie in, its Dummy points, the turn, the result of a hand, and the steps of a discard, a draw, an eaten card,
// a lay-down and a send (the common part of each and what the user's and the other seats bring to it); the user's
// turn buttons and requests. GameTaLa and GameDummy make every seat of their tables as a MeldSeat (SeatFactory.h);
// the rows and scenes reach a seat's meld part through MeldSeats.
//
// Ta La positions are on the card layer (origin the table's centre), by the seat's view index v (0 the user,
// 1 right, 2 top, 3 left; any other gives the origin). W and H are the card's size (70 x 94). Moves and scales take
// 0.4 s, ease-out quart.
//   laid meld k (from 1), first card (card j of the meld 30 j to its right):
//       v0 (-25, -50 - 60k)   v1 (210, 110 - 60k)   v2 (-25, 210 - 60k)   v3 (-350, 110 - 60k)
//   discard i of n, w = 3W/5 (42): v0 (350 - w(n-1-i), -110)  v1 (350 - w(n-1-i), 110)  v2 (-350 + wi, 110)
//       v3 (-350 + wi, -110): the newest at 350 on the right-hand seats, the oldest at -350 on the others
//   eaten card k (from 0): v3 (-426, -50k)  v1 (426, -50k)  v2 (155 + 50k, the stack's y)  v0 the origin
//   revealed hand card i of n: v3 (-426, y) and v1 (426, y), y = (40n + H - 40)/2 - 40i; v2 (105 + 30i, 265)
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "base/Gold.h"
#include "engine/Math.h"
#include "table/cards/CardView.h"
#include "table/rules/Card.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

class Game;
class JSONNode;

class MeldSeating {
  public:
    // Half the plate's height, half a laid meld card's height and some room; the user's second and third Ta La
    // melds: how far above the first, and how far beside the second the third stands.
    static constexpr float PLATE_HALF_HEIGHT = 26, MELD_HALF_HEIGHT = 48, OWN_MELD_STEP = 52, OWN_MELD_BESIDE = 150;
    static constexpr float TALA_MOVE_SECONDS = 0.4f;
    static constexpr int TALA_MELD_STEP = 30;
    static constexpr int TALA_SEND_PASSES = 8;
    static constexpr float TALA_LATE_TURN = 60;
    static constexpr const char* TALA_ONE_CARD = "Hãy chọn một lá bài để đánh.";
    // The Dummy turn panel's buttons (DummyFunction, by these child names) as fbtn_1 lay, fbtn_2 discard, fbtn_3
    // sort, fbtn_4 send.
    static constexpr const char* DUMMY_BUTTONS[4] = {"btnHabai", "btnDanhbai", "btnXepbai", "btnGuibai"};

    CardList baidadanh_tala;
    CardList baidaan_tala;
    std::vector<CardList> listphomha;
    int phomIndex = 0;
    int diem_Dummy = 0;

    // The discards, eaten cards and laid melds go (their views went with the card layer), and the row counter its
    // melds are laid from, so that a rebuild lays them from the first row again.
    void clearMelds();

    // The first card of the list that shows the same face, or none: cards are shared, so what it finds is the card
    // itself.
    static std::shared_ptr<CardView> findCardInList(const Card& gcard, const CardList& cards);
    // Ta La: whether the meld with the card added is a four of a kind or a run; where a seat's laid meld k (from
    // 1), discard i of n, eaten card k (from 0) and revealed hand card i of n lie on the card layer; the discards
    // laid again in their places, oldest lowest.
    static bool try_guibai(const Card& card, const CardList& phom);
    virtual engine::Vec2 getVitriHaPhom(int phomIndex) const = 0;
    virtual engine::Vec2 getVitriBaiDanhTaLa(int i, int count) const = 0;
    virtual engine::Vec2 getVitriBaiAnTaLa(int vitricaybai) const = 0;
    virtual engine::Vec2 getVitriHienBaiTrenTayTaLa(int i, int count) const = 0;
    virtual void xepbaidadanh_tala(bool all) = 0;
    // A snapshot's discards (oldest first) and laid melds of the seat, drawn in their places; the melds from the
    // row after phomIndex, and the number of cards in them.
    virtual void rebuildDiscards(const JSONNode& cardArray) = 0;
    virtual int rebuildMelds(const JSONNode& cardArrays) = 0;
    // Dummy: the seat's points go from `diemtruoc` to `diemsau`, counted on its gold label with a pulse and the
    // difference floating up (nothing when they are equal).
    virtual void hieu_ung_an_diem_dummy(int diemtruoc, int diemsau, int AT) = 0;
    // Dummy: the lay effect's words for action code `AT` (head card 1, head card given 10, speto given 11, dummy
    // 13; none for the others) over `target` on the effect layer, for 2.8 s.
    virtual void hieu_ung_ha_bai_dummy(int AT, engine::Vec2 target) = 0;

  protected:
    MeldSeating() = default;
    ~MeldSeating() = default;
};

template <class Seat>
class MeldSeat : public Seat, public MeldSeating {
  public:
    using Seat::Seat;

    engine::Vec2 getVitriHaPhom(int phomIndex) const override;
    engine::Vec2 getVitriBaiDanhTaLa(int i, int count) const override;
    engine::Vec2 getVitriBaiAnTaLa(int vitricaybai) const override;
    engine::Vec2 getVitriHienBaiTrenTayTaLa(int i, int count) const override;
    void xepbaidadanh_tala(bool all) override;
    void rebuildDiscards(const JSONNode& cardArray) override;
    int rebuildMelds(const JSONNode& cardArrays) override;
    void hieu_ung_an_diem_dummy(int diemtruoc, int diemsau, int AT) override;
    void hieu_ung_ha_bai_dummy(int AT, engine::Vec2 target) override;

    // The seat operations of both meld tables. Ta La: the user's seat moves its hand on the server's word of a
    // discard, draw, eat, meld and send, another seat flies cards from and to its stack; the turn; the result (the
    // user's hand greyed beneath the other cards, another seat's hand revealed).
    void finishDummy(int v, Gold::Amount ag, int d, Gold::Amount winnings, const JSONNode& jcards) override;
    void finishTala(int v, Gold::Amount ag, int d, Gold::Amount winnings, const JSONNode& jcards) override;
    void danhTaLa(const Card& card, const std::string& nn, int jsonA) override;
    void bocbaiTaLa(const Card& card) override;
    std::shared_ptr<CardView> anbaiTaLa(int code) override;
    void guibaiTaLa(const std::string& player_nhan, CardList cards_gui) override;
    void guibaiDummy(const std::string& player_nhan, const Card& card, const std::vector<Card>& xcards, int CM,
                     int NNCM) override;
    void habaiTaLa(const std::vector<Card>& cards) override;
    void onTurnTaLa(int time) override;
    void onTurnDummy(int time) override;
    void danhbaiDummy(const Card& card, const std::string& nn, int jsonA, int M, bool goiyan) override;
    void bocbaiDummy(const Card& card, bool goiyU) override;
    void habaiDummy(const std::vector<Card>& cards, int CM, int M, int AT, int DT, const std::string& NN, int NNCM,
                    bool goiyan) override;

    // The user's seat. The Ta La panel's buttons (TalaFunction) as fbtn_1 lay, fbtn_2 discard, fbtn_3 arrange,
    // fbtn_4 send; the Dummy turn panel's buttons, every click listener taken off: the panel binds its own.
    void initializeTaLaButtons() requires std::derived_from<Seat, ThisPlayer>;
    void initializeDummyButtons() requires std::derived_from<Seat, ThisPlayer>;
    // The hand of a rejoin from its Ta La codes (above 100: a card the user ate, code - 100), at its slots at once.
    void hienbaitrentay_tala(const JSONNode& jcards) requires std::derived_from<Seat, ThisPlayer>;
    // The Ta La sends: {"evt":"dc","C":[the one chosen code]} (after {"evt":"autod"} in the lay phase when no meld
    // is laid and 3 or more discards are; with none or several chosen the table notice asks for one card),
    // {"evt":"hc","Arr":[[codes ascending]]} or {"evt":"autod"}, {"evt":"gc1","Arr":[codes ascending]} or
    // {"evt":"autoa"}, {"evt":"ac","C":[code]}, {"evt":"bc"}, {"evt":"autod"}.
    void send_danhtala() requires std::derived_from<Seat, ThisPlayer>;
    void send_habaitala() requires std::derived_from<Seat, ThisPlayer>;
    void send_guibaiTala() requires std::derived_from<Seat, ThisPlayer>;
    void send_anbaitala(int code) requires std::derived_from<Seat, ThisPlayer>;
    void send_bocbaitala() requires std::derived_from<Seat, ThisPlayer>;
    void send_habaitudong() requires std::derived_from<Seat, ThisPlayer>;
    // The selected hand cards' Ta La codes, in hand order.
    std::vector<int> selectedTalaCodes() const requires std::derived_from<Seat, ThisPlayer>;

    // Another seat: a drawn card flying to its stack; the discards and melds of a snapshot (the number of cards in
    // the melds); where the stack lies on the card layer (the seat's place and the stack's offset beside it).
    void bocbaiTaLa_animation(const Card& card) requires std::derived_from<Seat, OtherPlayer>;
    void hienbaidadanh_tala(const JSONNode& cardArray) requires std::derived_from<Seat, OtherPlayer>;
    int hienbaidaha_tala(const JSONNode& cardArrays) requires std::derived_from<Seat, OtherPlayer>;
    engine::Vec2 stackPosition() const requires std::derived_from<Seat, OtherPlayer>;

  protected:
    // The points the gold label shows at a table that counts them.
    int seatPoints() const override { return diem_Dummy; }

  private:
    // The common part of the Ta La steps: a discard (the card joins the seat's discards, its timer stops, the seat
    // `nn` starts its turn and the user's turn buttons go), a draw, an eat, a lay, a send, the turn and the result.
    void talaDiscard(std::shared_ptr<CardView> card, const std::string& nn);
    void drawn();
    std::shared_ptr<CardView> eat(int code);
    void sendOnto(const std::string& player_nhan, CardList cards_gui);
    void turn(int time);
    void result(int v, Gold::Amount newAg, int d, Gold::Amount winnings);
    // The user's seat: the arrange button's order flipped; a card drawn or eaten slides into the hand; the turn
    // after it.
    void arrangeTaLa() requires std::derived_from<Seat, ThisPlayer>;
    void takeIntoHand(const std::shared_ptr<CardView>& card) requires std::derived_from<Seat, ThisPlayer>;
    void turnAfterTaking() requires std::derived_from<Seat, ThisPlayer>;
};

template <>
void MeldSeat<ThisPlayer>::finishTala(int, Gold::Amount, int, Gold::Amount, const JSONNode&);
template <>
void MeldSeat<OtherPlayer>::finishTala(int, Gold::Amount, int, Gold::Amount, const JSONNode&);
template <>
void MeldSeat<ThisPlayer>::danhTaLa(const Card&, const std::string&, int);
template <>
void MeldSeat<OtherPlayer>::danhTaLa(const Card&, const std::string&, int);
template <>
void MeldSeat<ThisPlayer>::bocbaiTaLa(const Card&);
template <>
void MeldSeat<OtherPlayer>::bocbaiTaLa(const Card&);
template <>
std::shared_ptr<CardView> MeldSeat<ThisPlayer>::anbaiTaLa(int);
template <>
std::shared_ptr<CardView> MeldSeat<OtherPlayer>::anbaiTaLa(int);
template <>
void MeldSeat<ThisPlayer>::guibaiTaLa(const std::string&, CardList);
template <>
void MeldSeat<OtherPlayer>::guibaiTaLa(const std::string&, CardList);
template <>
void MeldSeat<ThisPlayer>::habaiTaLa(const std::vector<Card>&);
template <>
void MeldSeat<OtherPlayer>::habaiTaLa(const std::vector<Card>&);
template <>
void MeldSeat<ThisPlayer>::onTurnTaLa(int);
template <>
void MeldSeat<OtherPlayer>::onTurnTaLa(int);

extern template class MeldSeat<ThisPlayer>;
extern template class MeldSeat<OtherPlayer>;

using MeldUser = MeldSeat<ThisPlayer>;
using MeldOther = MeldSeat<OtherPlayer>;

namespace MeldSeats {
// The meld part of a seat of a meld table; none for a seat of another table, or none.
MeldSeating* of(Player* seat);
const MeldSeating* of(const Player* seat);
// The user's seat at a meld table, or none.
MeldUser* user(const Game& game);
// Every seat's discards, eaten cards and melds go (a rejoin rebuilds them).
void clearAll(const Game& game);
}  // namespace MeldSeats
