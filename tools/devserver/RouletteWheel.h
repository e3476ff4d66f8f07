#pragma once
// The demo's roulette: devserver spins the wheel itself for a scenario's "roulette" key (Scenario.h). A spin
// request "rlm" ("OV" the amount on each staked number, "Num" the numbers, each followed by ";") takes the stakes
// off the user's gold and is answered by "rl" (N the number, id the spin id, OV the gold after the stakes); the end
// of the show "frl" with that id is answered by "frl" (AG the win: 36 times the amount on the number, 0 for a loss)
// and the win is added to the gold. A request that stakes nothing or more than the gold, or whose lists do not
// pair up, and an "frl" for no spin waiting, get nothing. The wheel knows nothing of sockets: it takes the
// client's message and gives the messages to send.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace devserver {

struct RouletteConfig {
    std::int64_t gold = 500000;
    std::optional<std::uint32_t> seed;
    std::vector<int> numbers;  // drawn in this order, round again at the end; none: drawn from the seed
};

class RouletteWheel {
  public:
    RouletteWheel(const RouletteConfig& config, std::uint32_t seed);

    // The channel messages answering `message` (compact JSON texts); none when the wheel does not answer it.
    std::vector<std::string> answer(const rapidjson::Value& message);
    std::int64_t gold() const { return gold_; }
    // The user's gold as the table it is shared with has it (a demo lobby's wallet).
    void setGold(std::int64_t gold) { gold_ = gold; }

  private:
    int draw();
    RouletteConfig config_;
    std::mt19937 random_;
    std::int64_t gold_;
    int lastId_ = 0;
    std::size_t nextNumber_ = 0;
    std::optional<int> waiting_;  // the spin whose show has not ended
    std::int64_t pendingWin_ = 0;
};

}  // namespace devserver
