/*
 * Times packing, unpacking and the full round trip of a transport packet at three message sizes,
 * with a plain buffer copy as the floor, then packing and unpacking a list of 1,000 table
 * snapshots. The inputs are built before the timed loops, so those hold only the serializer's work
 * or the copy. The transport cases report throughput over the bytes of the JSON message, while the
 * table list cases count the bytes of the packed frame, so the two rates do not compare directly.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol/ParamUtil.h"
#include "protocol/ProtocolObjectFactory.h"
#include "protocol/WireSerializer.h"

namespace {

using namespace game::io::protocol;

std::vector<uint8_t> jsonOfSize(std::size_t size) {
    std::string json = "{\"evt\":\"dc\",\"Arr\":\"";
    // The opening takes 19 bytes and the ending two, so `size` must be at least 21: less cuts the
    // opening, and below 2 the subtraction wraps round. For 100, 79 x's fill the text to 98 and
    // the ending makes it exactly 100.
    json.resize(size - 2, 'x');
    json += "\"}";
    return {json.begin(), json.end()};
}

GameTransportPacket transportOfSize(std::size_t size) {
    return GameTransportPacket(12, 34, jsonOfSize(size));
}

void BM_TransportPack(benchmark::State& state) {
    const Wire::WireSerializer serializer;
    const GameTransportPacket packet = transportOfSize(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(serializer.pack(packet));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_TransportUnpack(benchmark::State& state) {
    const Wire::WireSerializer serializer;
    const std::vector<uint8_t> frame = serializer.pack(transportOfSize(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(serializer.unpack(frame));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_TransportRoundTrip(benchmark::State& state) {
    const Wire::WireSerializer serializer;
    const GameTransportPacket packet = transportOfSize(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(serializer.unpack(serializer.pack(packet)));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The floor for the two above: copying the message into a fresh buffer of its own.
void BM_MemcpyBaseline(benchmark::State& state) {
    const std::vector<uint8_t> source = jsonOfSize(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Allocated inside the loop, so the floor includes the allocation and the vector's zero
        // fill, not just the copy.
        std::vector<uint8_t> copy(source.size());
        std::memcpy(copy.data(), source.data(), source.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Texts and amounts vary with the index, so the snapshots differ: table 999 has id 100999, M
// 499500 and AG 4995000.
TableSnapshotListPacket tableList(int tables) {
    TableSnapshotListPacket list;
    for (int t = 0; t < tables; ++t) {
        list.snapshots.emplace_back(
            100000 + t, "0/3", "B\xC3\xA0n " + std::to_string(t), int16_t{4}, int16_t{2},
            std::vector<Param>{ParamUtil::stringParam("N", "Ph\xC3\xB2ng " + std::to_string(t)),
                               ParamUtil::stringParam("ArrN", "an,binh"), ParamUtil::intParam("M", 500 * t),
                               ParamUtil::intParam("T", 1), ParamUtil::intParam("AG", 5000 * t)});
    }
    return list;
}

void BM_TableListPack(benchmark::State& state) {
    const Wire::WireSerializer serializer;
    const TableSnapshotListPacket list = tableList(1000);
    std::size_t frameSize = 0;
    for (auto _ : state) {
        auto frame = serializer.pack(list);
        // Kept for the throughput figure, since the frame's length is known only once it has been
        // packed.
        frameSize = frame.size();
        benchmark::DoNotOptimize(frame);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frameSize));
}

void BM_TableListUnpack(benchmark::State& state) {
    const Wire::WireSerializer serializer;
    const std::vector<uint8_t> frame = serializer.pack(tableList(1000));
    for (auto _ : state) benchmark::DoNotOptimize(serializer.unpack(frame));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}

}  // namespace

BENCHMARK(BM_TransportPack)->Arg(100)->Arg(4 << 10)->Arg(64 << 10);
BENCHMARK(BM_TransportUnpack)->Arg(100)->Arg(4 << 10)->Arg(64 << 10);
BENCHMARK(BM_TransportRoundTrip)->Arg(100)->Arg(4 << 10)->Arg(64 << 10);
BENCHMARK(BM_MemcpyBaseline)->Arg(100)->Arg(4 << 10)->Arg(64 << 10);
BENCHMARK(BM_TableListPack);
BENCHMARK(BM_TableListUnpack);
