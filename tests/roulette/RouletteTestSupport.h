/*
 * Each test gets a fresh engine and a tilted, enlarged table node. Under it stand one child per
 * entry of BoardLayout::cells(), with its BetHandle, and a ChipStore pointed at those cells. A
 * test places chips with add(), which finds the cell by name, then compares the store's events
 * through takeEvents() and its bets through describe(). The order in SetUp() matters: the cells
 * exist before the store refers to them, and the listeners come after the first frame.
 */
#pragma once
// What the roulette's unit tests share: a headless engine on the manual clock and a board made of the table's own
// cells (BoardLayout) with a chip store over it, and a record of the events the store raises.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/records/RouletteEventSink.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Subscription.h"
#include "roulette/BetHandle.h"
#include "roulette/BoardLayout.h"
#include "roulette/ChipStore.h"
#include "roulette/RouletteTable.h"

namespace roulette_test {

class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes random draws repeat from one run to the next.
        engine::Random::seed(7);
        table = &engine::Node::create("Table");
        table->transform().setLocalEulerAngles({52, 0, 0});  // under a tilted view, as in the scene
        table->transform().setLocalScale({10, 10, 10});
        cells = &table->addChild("Cells");
        for (const Roulette::CellSpec& spec : Roulette::BoardLayout::cells()) {
            engine::Node& cell = cells->addChild(spec.name);
            cell.transform().setLocalPosition({spec.x, Roulette::BoardLayout::HEIGHT, spec.z});
            auto& handle = cell.add<Roulette::BetHandle>();
            handle.Values = spec.values;
            handle.PlaceChipAtCell = spec.placeOnCell;
        }
        store = &table->addChild("ChipStore").add<Roulette::ChipStore>();
        store->CellParent = engine::Ref<engine::Node>(*cells);
        store->space = engine::Ref<engine::Node>(*table);
        store->chipTemplate = &Roulette::RouletteTable::chip;
        const int values[] = {10, 20, 100, 200, 1000};
        for (int i = 0; i < 5; ++i) {
            store->unitInfo[static_cast<std::size_t>(i)].value = values[i];
            store->unitInfo[static_cast<std::size_t>(i)].mat = "rchip_" + std::to_string(i);
        }
        // This frame runs before the listeners below are attached, so anything raised while the
        // store starts up is not recorded.
        engine->frames(1);
        subscriptions += Roulette::EventSink::onChangeBet.add([this](int d) { events.push_back(std::to_string(d)); });
        subscriptions += Roulette::EventSink::onClear.add([this] { events.push_back("clear"); });
    }
    void TearDown() override {
        // The listeners capture this fixture, so they go before the engine is taken down.
        subscriptions.clear();
        engine.reset();
    }

    // The name must be one of the layout's, since the node found is dereferenced at once.
    engine::Node& cell(const std::string& name) const { return *cells->findChild(name); }
    void add(const std::string& name, int value) {
        store->Add(cell(name), value, cell(name).get<Roulette::BetHandle>()->PlaceChipAtCell);
    }
    // Hands over the list and leaves it empty, so a second call returns just what was raised in
    // between.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }
    // The bets as "cell=amount" in their order.
    static std::string describe(const Roulette::BetMap& map) {
        std::string out;
        for (const auto& [key, amount] : map) out += (out.empty() ? "" : " ") + key + "=" + std::to_string(amount);
        return out;
    }

    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::Node* table = nullptr;
    engine::Node* cells = nullptr;
    Roulette::ChipStore* store = nullptr;
    std::vector<std::string> events;
    engine::Subscriptions subscriptions;
};

}  // namespace roulette_test
