#pragma once
// The demo's Chan table (DemoTable.h): the user and three bots, played by devserver's own simple Chan (ChanRules.h),
// without chíu and without patterns: the server keeps every hand and the stock.
//
// A hand: "lc" deals 19 cards each from the shuffled 100 and the 20th to the first player ("N" and "NN" that seat,
// "C" the card, "Arr" the user's hand), who discards first. A discard ("dc", into the next seat's row: "ND" and "NN"
// the next seat) offers the card to the next seat, which eats it ("ac", "Arr": the card and the hand card it pairs
// with) and discards, or draws from the stock ("bc") and then eats the drawn card or passes ("np"), offering it to
// the seat after. A seat that takes a card making its cards (hand and eaten pairs) pairs only wins: "finish" (its
// cards, the winning pair last), then, once the winner has declared ("fg" or "autoX"; a bot at once), "kg": each
// other seat pays the winner stake x POINTS (at most its gold) and every seat's gold is listed. A draw from an
// empty stock ends the hand level ("fbc" with the last card). Bots eat a card that pairs, else draw; keep a drawn
// card that pairs, else pass; discard one that pairs nothing. The user's "bc", "ac" {"C"}, "dc" {"C"}, "np", "fg",
// "autoX" and "rtable" are answered; a move out of turn, or of a card the user lacks, gets the server notice. The
// user's lapsed turn (`turnMs`, 20 s by default) is played as a bot would. The next hand follows the result after
// `nextHandMs`, or when the user is ready: by default once the client has shown the result and the user has had
// the ready ring's time, so that the hands leave the user a moment to go.
#include <optional>
#include <string>
#include <vector>

#include "DemoTable.h"

namespace devserver {

class ChanTable : public DemoTable {
  public:
    static constexpr int SEATS = 4;
    static constexpr int HAND = 19;
    static constexpr int POINTS = 4;
    static constexpr int TURN_MS = 20000;
    // The client shows a result for 2.5 s and 3 s more ("finish", "kg"), then gives the user 20 s to be ready.
    static constexpr int NEXT_HAND_MS = 25500;

    ChanTable(DemoTableConfig config, std::uint32_t seed, Time now);

    void onMessage(const rapidjson::Value& message, Time now) override;
    void advance(Time now) override;
    std::optional<Time> due() const override;

    const Codes& hand(const std::string& name) const override;
    int handsDealt() const override { return dealt; }
    std::size_t stockLeft() const { return stock.size(); }

  private:
    // Discard: `turn` holds a card too many. Take: `turn` may eat `offered` or draw. Drawn: `turn` drew `offered`
    // and may eat it or pass. Declare: `turn` has won.
    enum class Phase { Seated, Discard, Take, Drawn, Declare, Finished };

    void deal(Time now);
    void act(Time now);  // a bot's move, or the user's lapsed one
    void discard(int card, Time now);
    void eat(int card, int partner, Time now);
    void draw(Time now);
    void pass(Time now);
    bool wins(int card) const;
    void finish(int card, bool drawn, Time now);
    void result(Time now);
    void userMove(const std::string& evt, const rapidjson::Value& m, Time now);
    void schedule(Time now);
    int next(int seat) const { return (seat + 1) % SEATS; }
    Codes& handOf(int seat) { return hands[static_cast<std::size_t>(seat)]; }
    const std::string& nameOf(int seat) const { return seats()[static_cast<std::size_t>(seat)].name; }

    std::vector<Codes> hands;  // by seat: the cards in hand
    std::vector<Codes> eaten;  // by seat: the pairs laid out
    Codes stock;
    Phase phase = Phase::Seated;
    int turn = 0;
    int offered = 0;
    int first = 0;
    int dealt = 0;
    std::optional<Time> dealAt;
    std::optional<Time> actAt;
};

}  // namespace devserver
