#pragma once
// Bets by cell name, enumerated in the order their keys were first put in (a copy keeps that order): the order
// of the numbers in a spin request follows it.
#include <string>
#include <utility>
#include <vector>

namespace Roulette {

template <class Key>
class OrderedAmounts {
  public:
    using Entry = std::pair<Key, int>;
    bool contains(const Key& key) const { return find(key) != nullptr; }
    int at(const Key& key) const {
        const Entry* e = find(key);
        return e ? e->second : 0;
    }
    // The amount of `key`, put in (with 0) when absent.
    int& operator[](const Key& key) {
        if (Entry* e = find(key)) return e->second;
        return entries_.emplace_back(key, 0).second;
    }
    void erase(const Key& key) {
        std::erase_if(entries_, [&](const Entry& e) { return e.first == key; });
    }
    std::vector<Key> keys() const {
        std::vector<Key> out;
        for (const auto& e : entries_) out.push_back(e.first);
        return out;
    }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    bool operator==(const OrderedAmounts&) const = default;

  private:
    const Entry* find(const Key& key) const {
        for (const auto& e : entries_)
            if (e.first == key) return &e;
        return nullptr;
    }
    Entry* find(const Key& key) { return const_cast<Entry*>(static_cast<const OrderedAmounts*>(this)->find(key)); }
    std::vector<Entry> entries_;
};

using BetMap = OrderedAmounts<std::string>;
using NumberStakes = OrderedAmounts<int>;

}  // namespace Roulette
