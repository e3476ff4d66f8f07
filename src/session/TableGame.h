#pragma once
// One table of the lobby's table list, with the rule that decides whether the user may join it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session/TableOptionItem.h"

namespace game::io::protocol {
class TableSnapshotPacket;
}

class TableGame {
  public:
    // The stake choices of a new table, refilled by the service router's "pctable".
    static inline std::vector<TableOptionItem> tableOptionList;

    std::string name;
    int mark = 0;
    int id = 0;
    int type = 0;
    std::int16_t capacity = 0;
    std::int16_t seated = 0;
    std::string address;
    int agmin = 0;
    std::vector<std::string> plNames;  // one entry per seated player; only the count is used
    bool disable = false;

    // From a table snapshot: "N" name, "ArrN" players, "M" stake, "T" type, "AG" gold to sit (a missing or
    // unreadable INT is -1, a missing STRING empty); `disable` from the signed-in user.
    explicit TableGame(const game::io::protocol::TableSnapshotPacket& snapshot);
    // From the values of a table snapshot; `disable` is decided here, once, from the signed-in user.
    TableGame(std::string name, int mark, int id, int type, int capacity, int seated, std::string address,
              std::string_view arrN, int agmin);
    TableGame(std::string name, int mark, int id, int type);

    void setPlayers(std::string_view arrN);
    std::string tostring() const;

    // What the disable rule reads, so that it can be decided for any user and game.
    struct JoinContext {
        int vip = 0;
        int ag = 0;
        int gameId = 0;           // the connection's game id; 0 when there is none
        std::vector<int> ladder;  // the lobby's stake ladder
    };
    static bool isDisabled(int seated, int capacity, int mark, const JoinContext& who);
    // The signed-in user, the connection's game id and the lobby's ladder of the moment.
    static JoinContext currentContext();
};
