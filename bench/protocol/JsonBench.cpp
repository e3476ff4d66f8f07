// JSON costs on the paths every message takes: parsing a received message and reading its members, writing the
// channel text of an outgoing one, and parsing a large catalogue document from a web service.

#include <benchmark/benchmark.h>

#include <string>

#include "json/JSONNode.h"

namespace {

// A received message of 50 members of the usual kinds: whole numbers, texts, decimals, flags.
std::string fiftyMemberMessage() {
    JSONNode message = JSONNode::object().add("evt", "lgi");
    for (int i = 1; i < 50; ++i) {
        const std::string key = "K" + std::to_string(i);
        switch (i % 4) {
            case 0:
                message.add(key, i * 1000);
                break;
            case 1:
                message.add(key, "Người chơi " + std::to_string(i));
                break;
            case 2:
                message.add(key, i + 0.25);
                break;
            default:
                message.add(key, i % 2 == 0);
                break;
        }
    }
    return message.toStandardJson();
}

void BM_ParseAndReadFiftyMembers(benchmark::State& state) {
    const std::string text = fiftyMemberMessage();
    std::string keys[50];
    for (int i = 1; i < 50; ++i) keys[i] = "K" + std::to_string(i);
    for (auto _ : state) {
        JSONParseResult parsed = JSONNode::parse(text);
        JSONNode& message = parsed.node();
        long long sum = message.getString("evt").size();
        for (int i = 1; i < 50; ++i) {
            switch (i % 4) {
                case 0:
                    sum += message.getInt(keys[i]);
                    break;
                case 1:
                    sum += message.getString(keys[i]).size();
                    break;
                case 2:
                    sum += static_cast<long long>(message.getDouble(keys[i]));
                    break;
                default:
                    sum += message.getBool(keys[i]);
                    break;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ParseAndReadFiftyMembers);

// The deal of a 13-card hand as the table sends it.
JSONNode dealMessage() {
    JSONNode cards = JSONNode::array();
    for (int card = 5; card < 18; ++card) cards.append(card * 3);
    return JSONNode::object()
        .add("evt", "dc")
        .add("Arr", std::move(cards))
        .add("N", "nguoichoi01")
        .add("M", 1000)
        .add("T", 20);
}

void BM_ChannelTextOfThirteenCardDeal(benchmark::State& state) {
    const JSONNode message = dealMessage();
    for (auto _ : state) benchmark::DoNotOptimize(message.toChannelText());
}
BENCHMARK(BM_ChannelTextOfThirteenCardDeal);

void BM_BuildAndWriteThirteenCardDeal(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(dealMessage().toChannelText());
}
BENCHMARK(BM_BuildAndWriteThirteenCardDeal);

// A catalogue of about 400 KiB: an array of items with ids, prices, names, addresses and a nested detail.
std::string catalogue() {
    JSONNode items = JSONNode::array();
    std::string text;
    for (int i = 0; text.size() < 400 * 1024; ++i) {
        items.append(JSONNode::object()
                         .add("id", i)
                         .add("name", "Thẻ cào " + std::to_string(i % 7 * 10000) + " đồng")
                         .add("price", i * 1000 + 500)
                         .add("rate", 1.25 + i % 10)
                         .add("img", "https://content.example.test/images/items/item_" + std::to_string(i) + ".png")
                         .add("enabled", i % 3 != 0)
                         .add("detail", JSONNode::object().add("provider", "VT").add("stock", i % 50)));
        if (i % 256 == 0) text = items.toStandardJson();
    }
    return JSONNode::object().add("list", std::move(items)).toStandardJson();
}

void BM_ParseCatalogue(benchmark::State& state) {
    const std::string text = catalogue();
    for (auto _ : state) benchmark::DoNotOptimize(JSONNode::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseCatalogue)->Unit(benchmark::kMicrosecond);

// One object of many members: the repeat check of each key must not make the parse quadratic.
void BM_ParseWideObject(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; i < state.range(0); ++i) text += "\"key" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text.back() = '}';
    for (auto _ : state) benchmark::DoNotOptimize(JSONNode::parse(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseWideObject)->Arg(50)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Writing the catalogue back: as standard JSON (a local cache file) and as channel text.
template <std::string (JSONNode::*write)() const>
void BM_WriteCatalogue(benchmark::State& state) {
    const std::string text = catalogue();
    const JSONNode document = JSONNode::parse(text).node();
    for (auto _ : state) benchmark::DoNotOptimize((document.*write)());
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK_TEMPLATE(BM_WriteCatalogue, &JSONNode::toStandardJson)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_WriteCatalogue, &JSONNode::toChannelText)->Unit(benchmark::kMicrosecond);

}  // namespace
