#pragma once
// The table messages developer scenes feed a table without a server, written as the server writes them: the
// "stable" snapshot that seats a table, and a table chat line.
#include <string>
#include <vector>

#include "json/JSONNode.h"

struct DemoSeat {
    const char* name;
    int gold;
    int vip;
    bool ready = true;
};

class DemoSnapshot {
  public:
    // A seat record: login name, gold, VIP level and ready flag; no second balance, avatar or friend id.
    static JSONNode seat(const DemoSeat& s);
    // The snapshot's record of table `tableId` ("Bàn <id>") at `stake`, its seats in order: for a game whose
    // snapshot sets fields of its own.
    static JSONNode table(int tableId, int stake, const std::vector<DemoSeat>& seats);
    // The "stable" message of such a record, and of the plain one.
    static std::string message(const JSONNode& table);
    static std::string message(int tableId, int stake, const std::vector<DemoSeat>& seats);
    // A "chattable" line from a seat.
    static std::string chat(const char* from, const char* text);
};
