#pragma once
// The log of the table game being played, for the game-log upload and replay: a new one begins with each table
// the user joins. Main thread.
#include <optional>
#include <string>
#include <vector>

class GamesLogs {
  public:
    struct Log {
        int gameId = 0;
        std::string id = "notset";  // the server's id, once known
        std::vector<std::string> entries;
        bool reported = false;
    };

    static inline std::optional<Log> current;

    // A new log for the connection's game with no entries and no id yet.
    static void newLog();
};
