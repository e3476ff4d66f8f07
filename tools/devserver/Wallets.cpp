/*
 * Keeps one gold balance per account in a map, with each method holding the one mutex for its
 * whole run.
 */
#include "Wallets.h"

#include <limits>

namespace devserver {

std::int64_t Wallets::open(const std::string& account, std::int64_t opening) {
    std::lock_guard<std::mutex> guard(lock);
    return gold.try_emplace(account, opening < 0 ? 0 : opening).first->second;
}

std::int64_t Wallets::add(const std::string& account, std::int64_t change) {
    std::lock_guard<std::mutex> guard(lock);
    std::int64_t& balance = gold.try_emplace(account, OPENING).first->second;
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Compares before adding, because signed overflow is undefined; a sum past the maximum stays
    // at the maximum.
    if (change > 0 && balance > most - change)
        balance = most;
    else
        balance = balance + change < 0 ? 0 : balance + change;
    return balance;
}

// An unknown account reads as OPENING without being entered, so has stays false.
std::int64_t Wallets::balance(const std::string& account) const {
    std::lock_guard<std::mutex> guard(lock);
    auto it = gold.find(account);
    return it == gold.end() ? OPENING : it->second;
}

bool Wallets::has(const std::string& account) const {
    std::lock_guard<std::mutex> guard(lock);
    return gold.count(account) > 0;
}

}  // namespace devserver
