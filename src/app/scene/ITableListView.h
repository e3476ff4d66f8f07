#pragma once
// The table-list view on the lobby's scene object "TableList": it keeps the sorted tables, removes the rows it
// shows and builds one row per table (setting each table's `view`).
#include <vector>

#include "session/TableGame.h"

class ITableListView {
  public:
    static constexpr const char* OBJECT_NAME = "TableList";

    virtual ~ITableListView() = default;
    virtual void revListTable(std::vector<TableGame>& tables) = 0;
};
