#pragma once
// One stake choice of the new-table options.
class TableOptionItem {
  public:
    TableOptionItem(int stakevalue, bool ennable, bool suggest)
        : stakevalue(stakevalue), ennable(ennable), suggest(suggest) {}

    int stakevalue;
    bool ennable;
    bool suggest;
};
