#pragma once
// The row tables of one router: each registration adds one table and gets the Subscription that removes it.
// Tables are kept in registration order; a dispatch works on a snapshot and holds each table it runs a row of,
// so a handler may register or drop tables (its own included) while it runs.
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Subscription.h"
#include "session/routing/RouteStates.h"

template <class Row>
class RowTables {
  public:
    using Table = std::shared_ptr<const std::vector<Row>>;

    RowTables() = default;
    RowTables(const RowTables&) = delete;  // the subscriptions point at this object
    RowTables& operator=(const RowTables&) = delete;

    engine::Subscription add(std::vector<Row> rows) {
        auto table = std::make_shared<const std::vector<Row>>(std::move(rows));
        tables_.push_back(table);
        return engine::Subscription(anchor_, [this, raw = table.get()] {
            std::erase_if(tables_, [raw](const Table& t) { return t.get() == raw; });
        });
    }

    // Registration order.
    std::vector<Table> snapshot() const { return tables_; }
    // Whether the table is still registered: a handler may have dropped it while the message was under way, and
    // a dropped table's rows never run again.
    bool registered(const Table& table) const {
        return std::find(tables_.begin(), tables_.end(), table) != tables_.end();
    }
    bool empty() const { return tables_.empty(); }

    // The row an "evt" selects: the first row of that evt allowed in `state`, tables searched newest first (a
    // screen's rows stand in front of the application's while the screen lives), rows in table order.
    struct Match {
        Table table;  // keeps the row alive while its handler runs
        const Row* row = nullptr;
        // The first row of that evt whatever the state; set with no `row`: the state refused the message. Read it
        // before any handler runs: only `row` is kept alive past that.
        const Row* first = nullptr;
        bool refused() const { return first && !row; }
    };
    Match find(std::string_view evt, RouteStates state) const {
        Match match;
        for (auto t = tables_.rbegin(); t != tables_.rend(); ++t) {
            for (const Row& row : **t) {
                if (std::string_view(row.evt) != evt) continue;  // lengths first: most rows differ there
                if (!match.first) {
                    match.first = &row;
                    match.table = *t;
                }
                if (row.states & state) {
                    match.row = &row;
                    match.table = *t;
                    return match;
                }
            }
        }
        return match;
    }

  private:
    std::vector<Table> tables_;
    std::shared_ptr<int> anchor_ = std::make_shared<int>(0);
};
