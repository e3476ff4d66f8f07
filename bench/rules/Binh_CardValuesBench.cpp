// Mau Binh row marks over every five-card hand of the deck, and the automatic arrangement of 13-card hands.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>

#include "table/rules/BinhAutoArrange.h"
#include "table/rules/Binh_CardValues.h"

namespace {

// Index i holds the card of code i + 1, so the deck has 52 entries; the nested loops below rely on
// that count.
std::vector<Card> binhDeck() {
    std::vector<Card> deck;
    for (int code = 1; code <= 52; ++code) deck.push_back(Card::decode_binh(code));
    return deck;
}

void BM_FiveCardMarkEveryHand(benchmark::State& state) {
    const std::vector<Card> deck = binhDeck();
    long long hands = 0;
    for (auto _ : state) {
        std::array<Card, 5> row;
        long long sum = 0;
        // Each index starts one past the one outside it, so a hand is met once and in one order
        // only. The upper bounds leave room for the cards still to come: `a` stops at 47 because
        // four more must follow it, up to index 51.
        for (int a = 0; a < 48; ++a) {
            row[0] = deck[a];
            for (int b = a + 1; b < 49; ++b) {
                row[1] = deck[b];
                for (int c = b + 1; c < 50; ++c) {
                    row[2] = deck[c];
                    for (int d = c + 1; d < 51; ++d) {
                        row[3] = deck[d];
                        for (int e = d + 1; e < 52; ++e) {
                            row[4] = deck[e];
                            sum += Binh_CardValues::getMark(row);
                        }
                    }
                }
            }
        }
        benchmark::DoNotOptimize(sum);
        // The number of ways to take 5 cards from 52, which is how often the innermost line runs
        // in one iteration. It has to follow any change to the loop bounds.
        hands += 2598960;
    }
    state.counters["hands/s"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FiveCardMarkEveryHand)->Unit(benchmark::kMillisecond);

// Deals `count` hands of 13 different cards. The deck is shuffled on from its last order rather
// than reset, so a hand depends on the seed and on the hands dealt before it.
std::vector<std::vector<Card>> randomHands(int count, unsigned seed) {
    std::mt19937 engine(seed);
    std::vector<Card> deck = binhDeck();
    std::vector<std::vector<Card>> hands;
    for (int i = 0; i < count; ++i) {
        std::shuffle(deck.begin(), deck.end(), engine);
        hands.emplace_back(deck.begin(), deck.begin() + 13);
    }
    return hands;
}

// The whole arrangement: quick tries, and the search when they fail.
void BM_Xepbai(benchmark::State& state) {
    const auto hands = randomHands(256, 11);
    std::mt19937 engine(12);
    // Gives a number from 0 to bound - 1, so `bound` must be at least 1. The engine is held by
    // reference and runs on between calls: when the 256 hands come round again, they meet other
    // draws than the first time.
    const RandomInt random = [&engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine); };
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(BinhAutoArrange::xepbai(hands[i++ % hands.size()], random));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Xepbai)->Unit(benchmark::kMicrosecond);

// Hands whose seven quick tries all fail, so that every call runs the search.
void BM_XepbaiWhenQuickTriesFail(benchmark::State& state) {
    std::vector<std::pair<std::vector<Card>, unsigned>> cases;
    unsigned seed = 0;
    for (const auto& hand : randomHands(20000, 17)) {
        // Hand k, counted from 1, is tried with seed k, and the seed is stored beside a hand that
        // fails. Failure depends on the draws as well as on the cards, so the hand alone would not
        // be enough to repeat it.
        std::mt19937 engine(++seed);
        const RandomInt random = [&engine](int bound) {
            return std::uniform_int_distribution<int>(0, bound - 1)(engine);
        };
        if (!BinhAutoArrange::quickTries(hand, random)) cases.emplace_back(hand, seed);
        // At most 64 of the 20,000 hands are kept; the `hands` counter reports how many were
        // found. The timed loop needs at least one, as it takes its index modulo that number.
        if (cases.size() == 64) break;
    }
    size_t i = 0;
    for (auto _ : state) {
        const auto& [hand, handSeed] = cases[i++ % cases.size()];
        // Seeded afresh for each call, so the draws start from the same point as when the quick
        // tries failed on this hand. Seeding is therefore part of the measured time.
        std::mt19937 engine(handSeed);
        const RandomInt random = [&engine](int bound) {
            return std::uniform_int_distribution<int>(0, bound - 1)(engine);
        };
        benchmark::DoNotOptimize(BinhAutoArrange::xepbai(hand, random));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hands"] = static_cast<double>(cases.size());
}
BENCHMARK(BM_XepbaiWhenQuickTriesFail)->Unit(benchmark::kMicrosecond);

// The search over the 72,072 splits of one hand (strongest fronts first, stopping at the first front with an
// unfouled split).
void BM_BestArrangementSearch(benchmark::State& state) {
    // The number of splits comes from 286 ways to choose a front of 3 from 13 cards, times 252
    // ways to choose a row of 5 from the 10 left. No random source is passed, so a hand costs the
    // same search each time it comes round.
    const auto hands = randomHands(256, 13);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(BinhAutoArrange::bestArrangement(hands[i++ % hands.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BestArrangementSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
