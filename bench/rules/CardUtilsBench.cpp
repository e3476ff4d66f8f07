// The Tien Len play suggestion for each play shape against random 13-card hands.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "table/rules/CardUtils.h"

namespace {

using Cards = std::vector<Card>;

// The two never share a card: the hand is the first 13 of a shuffled deck and the play comes from
// the other 39.
struct Deal {
    Cards play;
    Cards hand;
};

// The values serve as the benchmark's argument and as an offset to the random seed, so reordering
// them changes the deals a shape is measured on.
enum Shape { SINGLE, TWO, PAIR, THREE, FOUR, STRAIGHT, THREE_PAIRS };

// Plays drawn from the cards the hand does not hold; a shape the rest cannot make is drawn again.
std::vector<Deal> deals(Shape shape, int count) {
    std::mt19937 engine(100 + shape);
    Cards deck;
    for (int code = 1; code <= 52; ++code) deck.push_back(Card::decode_tienlen(code));
    std::vector<Deal> out;
    while (static_cast<int>(out.size()) < count) {
        std::shuffle(deck.begin(), deck.end(), engine);
        Deal deal{{}, Cards(deck.begin(), deck.begin() + 13)};
        const Cards rest(deck.begin() + 13, deck.end());
        // Keeps the shuffled order of the rest, so taking the first cards of a rank gives varying
        // suits.
        auto ofRank = [&](int r) {
            Cards cards;
            for (const Card& c : rest)
                if (c.N == r) cards.push_back(c);
            return cards;
        };
        // A starting rank from 3 to 12. It is drawn on each round, also for the shapes that do not
        // use it.
        const int r = 3 + static_cast<int>(engine() % 10);
        switch (shape) {
            case SINGLE:
                deal.play = {rest[0].N == 15 ? rest[1] : rest[0]};
                break;
            case TWO:
                deal.play = ofRank(15);
                // Leaves one two, or none when the hand holds all four. Taking the smaller size
                // keeps `resize` from adding a default card to an empty play.
                deal.play.resize(std::min<size_t>(deal.play.size(), 1));
                break;
            case PAIR:
            case THREE:
            case FOUR: {
                const size_t size = shape == PAIR ? 2 : shape == THREE ? 3 : 4;
                Cards cards = ofRank(r);
                // With too few cards of the rank left, the play stays empty and the round is
                // dropped below; a FOUR needs the whole rank outside the hand.
                if (cards.size() >= size) deal.play.assign(cards.begin(), cards.begin() + size);
                break;
            }
            case STRAIGHT:
                for (int k = 0; k < 4; ++k) {
                    const Cards cards = ofRank(r + k);
                    if (cards.empty()) break;
                    deal.play.push_back(cards[0]);
                }
                // A gap in the ranks ends the loop with a partial run, which must not pass as a
                // play.
                if (deal.play.size() < 4) deal.play.clear();
                break;
            case THREE_PAIRS:
                for (int k = 0; k < 3; ++k) {
                    // Starts at 10 or lower, so the run ends at 12 or lower: 12 becomes 10 and
                    // gives pairs of 10, 11 and 12.
                    const Cards cards = ofRank(std::min(r, 10) + k);
                    if (cards.size() < 2) break;
                    deal.play.insert(deal.play.end(), cards.begin(), cards.begin() + 2);
                }
                // Three ranks of two cards make six; fewer means that a rank had no pair left.
                if (deal.play.size() < 6) deal.play.clear();
                break;
        }
        if (!deal.play.empty()) out.push_back(deal);
    }
    return out;
}

void BM_TienLenSuggestion(benchmark::State& state) {
    // The count must stay a power of two and match the mask below: `i & 1023` goes from 1023 back
    // to 0.
    const std::vector<Deal> all = deals(static_cast<Shape>(state.range(0)), 1024);
    size_t i = 0;
    for (auto _ : state) {
        const Deal& deal = all[i++ & 1023];
        benchmark::DoNotOptimize(CardUtils::getRecommendCardsTienLen(deal.play, deal.hand));
    }
    state.counters["suggestions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TienLenSuggestion)
    ->ArgName("shape")
    ->Arg(SINGLE)
    ->Arg(TWO)
    ->Arg(PAIR)
    ->Arg(THREE)
    ->Arg(FOUR)
    ->Arg(STRAIGHT)
    ->Arg(THREE_PAIRS);

}  // namespace
