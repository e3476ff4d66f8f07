#pragma once
// The rows a bet panel shows (matches, bets, winners, the day's results), kept apart from the list view that
// shows them: a web reply replaces them, and the record tells whoever listens (the panel's list) that they
// changed. A list view bound with show() counts and binds its rows from the record alone, so no panel rebuilds
// its rows by hand.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Listeners.h"
#include "engine/Subscription.h"
#include "ui/ListView.h"

template <class T>
class BetRecord {
  public:
    const std::vector<T>& rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    const T& operator[](std::size_t i) const { return rows_[i]; }

    void replace(std::vector<T> rows) {
        rows_ = std::move(rows);
        changed_();
    }
    void clear() { replace({}); }

    engine::Subscription onChange(std::function<void()> f) { return changed_.add(std::move(f)); }

  private:
    std::vector<T> rows_;
    engine::Listeners<> changed_;
};

// Shows the record in the list: row i of the list is row i of the record, bound again whenever the record
// changes. Keep the subscription as long as the list.
template <class T>
engine::Subscription show(BetRecord<T>& record, ui::ListView& list,
                          std::function<void(engine::Node& row, const T& value, std::size_t index)> bind) {
    list.setBinder([&record, bind = std::move(bind)](engine::Node& row, std::size_t i) {
        if (i < record.size()) bind(row, record[i], i);
    });
    list.setCount(record.size());
    return record.onChange([&record, &list] {
        list.setCount(record.size());
        list.refresh();
    });
}
