#pragma once
// The demo's Sam table (SheddingTable.h): 10 cards each, devserver's own Sam rules (SamRules.h), no chops paid.
//
// After the deal every seat answers whether it declares Sam ("asam" from the user: "sam" 2 declares, 1 declines;
// the table tells everyone each answer as {"evt":"asam","N":...,"sam":2 or 1}). The bots decline, one after the
// other `botMs` apart; the user has the turn's time (`turnMs`) and then declines by lapse. Once every seat has
// answered, "sdc" names who plays first: the declarer ("sam" 1) or the leader of the deal ("sam" 0). A declarer
// who lays all cards while no other seat plays wins 20 stakes from each other seat; the first other seat to play
// catches the Sam and the hand ends there, the declarer paying it 20 stakes for each other seat. Without a Sam the
// hand is the shared one. A seat left with one card is announced ("bao", "N"). "V" of the finish: 0 the winner,
// 6 a declarer caught, 10 the others.
#include "SheddingTable.h"

namespace devserver {

class SamTable : public SheddingTable {
  public:
    static constexpr int SAM_STAKES = 20;

    SamTable(DemoTableConfig config, std::uint32_t seed, Time now) : SheddingTable(std::move(config), seed, now) {}

    bool declaring() const { return answering; }
    std::string declarer() const { return samSeat < 0 ? "" : nameOf(samSeat); }

  private:
    int handSize() const override { return 10; }
    Codes sortedHand(Codes cards) const override;
    bool isSet(const Codes& cards) const override;
    bool beats(const Codes& play, const Codes& table) const override;
    int chopMultiple(const Codes&, const Codes&) const override { return 0; }
    Codes botAnswer(const Codes& hand, const Codes& table) const override;
    int resultCode(int seat, int winner) const override;

    void afterDeal(int leader, Time now) override;
    void afterPlay(int who, Time now) override;
    void onGameMessage(const std::string& evt, const rapidjson::Value& message, Time now) override;
    void settle(int winner) override;
    void gameStep(Time at) override;

    void answer(int seat, int sam);
    void concludeIfAnswered(Time now);

    bool answering = false;
    std::vector<bool> answered;
    std::vector<int> botsToAnswer;  // seats, in order
    std::optional<Time> userAnswerBy;
    int leaderOfDeal = -1;
    int samSeat = -1;  // the declarer of this hand
    int catcher = -1;  // the seat that caught the Sam
};

}  // namespace devserver
