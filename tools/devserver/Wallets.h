#pragma once
// The demo accounts' gold, kept for as long as devserver runs, as the game server keeps it: every connection of an
// account, its tables, the scenario's answers that pay or take gold, and the web host's card page (which credits
// the account it names) read and change the one balance. Shared between the connections' threads and the web host.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

class Wallets {
  public:
    // The account's balance; an account seen for the first time starts with `opening`.
    std::int64_t open(const std::string& account, std::int64_t opening);
    // Adds `change` (negative: takes it) and returns the balance after, held at 0 and below 2^63.
    std::int64_t add(const std::string& account, std::int64_t change);
    std::int64_t balance(const std::string& account) const;
    bool has(const std::string& account) const;

    // An account that no connection has opened yet starts with this.
    static constexpr std::int64_t OPENING = 500000;

  private:
    mutable std::mutex lock;
    std::map<std::string, std::int64_t> gold;
};

}  // namespace devserver
