#pragma once
// The table messages that the developer scenes and the benchmarks feed a table without a server, written as the
// server writes them: the "stable" snapshot that seats a table, a table chat line, and the parts every table's
// messages are made of (a list of card codes, a message whose data is a record in its channel text).
#include <initializer_list>
#include <string>
#include <vector>

#include "json/JSONNode.h"

struct DemoSeat {
    const char* name;
    int gold;
    int vip;
    bool ready = true;
};

class DemoMessages {
  public:
    // A list of card codes.
    static JSONNode codes(std::initializer_list<int> list);
    static JSONNode codes(const std::vector<int>& list);
    // The message `evt` whose "data" is `data` in its channel text.
    static std::string withData(const char* evt, const JSONNode& data);

    // A seat record: login name, gold, VIP level and ready flag; no second balance, avatar or friend id.
    static JSONNode seat(const DemoSeat& s);
    // The snapshot's record of table `tableId` ("Bàn <id>") at `stake`, its seats in order: for a game whose
    // snapshot sets fields of its own.
    static JSONNode table(int tableId, int stake, const std::vector<DemoSeat>& seats);
    // The "stable" message of such a record, and of the plain one.
    static std::string snapshot(const JSONNode& table);
    static std::string snapshot(int tableId, int stake, const std::vector<DemoSeat>& seats);
    // A "chattable" line from a seat.
    static std::string chat(const char* from, const char* text);
};
