#pragma once
// The seats of the shedding tables, Tien Len and Sam: a play and a pass (the trick ends when every other seat has
// passed, or when the turn comes back to the seat whose play lies on the table), the turn, the Sam notices, the
// hand of a rejoin and the result of a hand; the user's turn with its suggested play lifted, the button to press
// blinking and the automatic pass of a hand too short to answer, and the user's buttons and sends. GameTienLen and
// GameSam make every seat of their tables as a SheddingSeat (SeatFactory.h), and so does the Xoc Dia table, which
// takes a Tien Len play and binds the Tien Len buttons as these do; the rows, models and scenes reach a seat's
// shedding part through SheddingSeats.
//
// The client validates no play: a send goes out once and the server's answer moves the cards. The sends, each one
// table-channel message:
//   pass {"evt":"cc"}, play {"evt":"dc", "Arr":[ Tien Len codes of the selected cards in hand order ]}.
#include <concepts>
#include <string>
#include <vector>

#include "base/Gold.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "table/rules/Card.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

class Game;
class JSONNode;

class SheddingSeating {
  public:
    // A trick's cards lie face down this long before they go.
    static constexpr float TRICK_CLEAR_SECONDS = 2.5f;
    // A hand that holds fewer cards than the play to beat passes by itself after this long.
    static constexpr float AUTO_PASS_SECONDS = 3;
    // The row of cards another seat still held when a hand ends: each card moves into it after FINISH_DELAY and
    // the row shows for FINISH_SECONDS; every card of it carries FINISH_TAG.
    static constexpr float FINISH_SECONDS = 4;
    static constexpr float FINISH_DELAY = 0.1f;
    static constexpr const char* FINISH_TAG = "finishCard";

    // Whether the seat has passed in this trick: set by its pass, cleared for every seat when the trick ends and at
    // every hand start.
    bool boLuot = false;

    // The pass text over the seat ("Bỏ Lượt", white to black), the seat darkened.
    virtual void showBoLuot() = 0;
    // Sam notices on the seat's badge: one card left ("Báo 1", with a bubble), and a standing declaration.
    virtual void bao_mot() = 0;
    virtual void bao_sam() = 0;

    // The result text of a Tien Len or Sam finish (v the seat's result code, d the record's "D", cards the seat
    // still held), as finishTienLen shows it; `logged` tells whether the result line is written.
    static std::string tienLenResultText(int v, int d, bool atSam, bool samDeclared, bool cardsLeft,
                                         Gold::Amount winnings, bool& logged);

    // A Tien Len or Sam play lands in a fan of its cards 0.7 card widths apart near the middle of the table,
    // shifted at random: card i of c goes to (0.7 W i - d, e). The table cards of a rejoin lie the same way.
    struct PlayFan {
        int d = 0;
        int e = 0;
        engine::Vec3 at(int i) const;
    };
    static PlayFan drawPlayFan(int count);
    static constexpr float PLAY_SECONDS = 0.4f;

    // Every finish row of every seat goes.
    static void removeFinishCards();

  protected:
    SheddingSeating() = default;
    ~SheddingSeating() = default;
};

template <class Seat>
class SheddingSeat : public Seat, public SheddingSeating {
  public:
    using Seat::Seat;

    void showBoLuot() override;
    void bao_mot() override;
    void bao_sam() override;

    // The seat operations of the shedding tables. A play: it becomes the play to beat, the beaten seat pays `mc`
    // stakes, the turn passes to `nn`; then the user's played cards leave the hand into a fan on the table and the
    // rest of the hand closes up, another seat's play grows out of its stack and flies into the fan. The result,
    // then the user's account gold and the turn's buttons stop blinking, or another seat's row of the cards it
    // still held. The turn (the user's: the ring and the enlarged seat, the panel, the suggested play lifted;
    // another seat's: the user's pass and play buttons go) and the Sam declaration turn. The user's hand of a
    // rejoin, from its Tien Len codes, at its slots at once. A pass.
    void danhbaiTienlen(const std::vector<Card>& cards, int mc, const std::string& nn) override;
    void finishTienLen(int v, Gold::Amount ag, Gold::Amount winnings, int d, const JSONNode& jcards) override;
    void onTurnTienLen() override;
    void onTurnSam() override;
    void showCardsInHandByReconnectionTienLen(const JSONNode& jcards) override;
    void boluot(const std::string& nextPlayer) override;

    // The user's seat alone: the automatic pass waiting to run.
    engine::RoutineHandle e_sendboluot_delayed;
    // The Tien Len panel's buttons (TienLenFunctions) as fbtn_1 pass, fbtn_2 deselect, fbtn_3 play: the scenes
    // that carry them bind them once.
    void initializeTienlenButtons() requires std::derived_from<Seat, ThisPlayer>;
    void send_boluot() requires std::derived_from<Seat, ThisPlayer>;
    void send_danhbai() requires std::derived_from<Seat, ThisPlayer>;
    // Deselects every selected card; sends nothing.
    void send_bochon() requires std::derived_from<Seat, ThisPlayer>;
    // The Tien Len or Sam play the hand suggests against `lastCards` (empty when the user leads, or at a table
    // that suggests nothing).
    std::vector<Card> suggestion() const requires std::derived_from<Seat, ThisPlayer>;
    // The pending automatic pass goes without a send.
    void cancelAutoPass() requires std::derived_from<Seat, ThisPlayer>;
    // The pass and play buttons stop pointing at themselves.
    void stopTurnBlinking() requires std::derived_from<Seat, ThisPlayer>;

  private:
    // The common part of a play, a result and a turn.
    void play(const std::vector<Card>& cards, int mc, const std::string& nn);
    void result(int v, Gold::Amount newAg, Gold::Amount winnings, int d, const JSONNode& jcards);
    void turn();
    // The user's hand of a rejoin.
    void rejoinHand(const JSONNode& jcards) requires std::derived_from<Seat, ThisPlayer>;
};

template <>
void SheddingSeat<ThisPlayer>::danhbaiTienlen(const std::vector<Card>&, int, const std::string&);
template <>
void SheddingSeat<OtherPlayer>::danhbaiTienlen(const std::vector<Card>&, int, const std::string&);
template <>
void SheddingSeat<ThisPlayer>::finishTienLen(int, Gold::Amount, Gold::Amount, int, const JSONNode&);
template <>
void SheddingSeat<OtherPlayer>::finishTienLen(int, Gold::Amount, Gold::Amount, int, const JSONNode&);
template <>
void SheddingSeat<ThisPlayer>::onTurnTienLen();
template <>
void SheddingSeat<OtherPlayer>::onTurnTienLen();

extern template class SheddingSeat<ThisPlayer>;
extern template class SheddingSeat<OtherPlayer>;

using SheddingUser = SheddingSeat<ThisPlayer>;

namespace SheddingSeats {
// The shedding part of a seat of a shedding table; none for a seat of another table, or none.
SheddingSeating* of(Player* seat);
const SheddingSeating* of(const Player* seat);
// The user's seat at a shedding table, or none.
SheddingUser* user(const Game& game);
}  // namespace SheddingSeats
