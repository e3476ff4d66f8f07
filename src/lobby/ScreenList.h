#pragma once
// The least table-list view of the lobby, until the lobby is built: the component on the scene object
// "TableList". It keeps the sorted tables and shows one row per table (number, stake, players), a table the
// user may not join greyed; a row's use joins its table.
#include <functional>
#include <vector>

#include "app/scene/ITableListView.h"
#include "engine/Behaviour.h"
#include "ui/ListView.h"

class ScreenList : public engine::Behaviour, public ITableListView {
  public:
    static constexpr float ROW_HEIGHT = 58;

    void awake() override;
    void revListTable(std::vector<TableGame>& tables) override;
    const std::vector<TableGame>& tables() const { return tables_; }
    // What a row's use does (the lobby sends the join).
    std::function<void(const TableGame&)> onChoose;
    ui::ListOf<TableGame>* list() const { return list_; }

  private:
    std::vector<TableGame> tables_;
    ui::ListOf<TableGame>* list_ = nullptr;
};
