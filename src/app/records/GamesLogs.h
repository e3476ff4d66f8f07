#pragma once
// Game logs: the table messages one client received at a table, each with the time it arrived, stored on the
// operator's game-log service and replayed later on an offline table. `currentGame` is the log of the table in
// play, or the log being replayed; `gameslogs` the logs the replay browser found last. Main thread.
//
// A stored log is expected to begin with a table-state message ("ctable", "stable", "vtable", "rjtable"), to list
// its events oldest first, and to belong to the signed-in game (the table router dispatches by that game).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One recorded table message.
struct GameLog {
    std::string timeInFormat;  // arrival, UTC, "yyyy-MM-dd HH:mm:ss.fff"
    std::string log;           // the message text as received: one JSON object with "evt"
};

// One game log.
struct GameLogs {
    std::string id = "notset";  // the service's id, "notset" until the service has named it
    int gameid = 0;
    int tableid = 0;
    std::string thisplayername;  // the recorder, as the messages name them
    // The events, oldest first; none while they were never loaded.
    std::optional<std::vector<GameLog>> logs;
    // The game server the recorder was on. Sent with the first upload; never shown or logged.
    std::string ip;
    std::string time;  // start time as the service gives it (shown only)
    bool playerReported = false;

    bool named() const { return id != NOTSET; }
    static constexpr const char* NOTSET = "notset";
};

class GamesLogs {
  public:
    using Form = std::vector<std::pair<std::string, std::string>>;

    static inline GameLogs currentGame;
    static inline std::vector<GameLogs> gameslogs;
    // From the browser's start button until the replay's quit button.
    static inline bool IN_REPLAY_MODE = false;

    // A new log for the connection's game: no events, id "notset", not reported. Replay mode is left alone.
    static void newLog();
    static void setThisPlayerName(const std::string& name);
    static void setTableID(int id);
    // Records one table message (now, UTC) and uploads it to the game-log service, which names the log on its
    // first answer; a failed upload is ignored, so the next one carries the table's facts again.
    static void addGameLog(const std::string& log);

    // The upload form of `event`, the `count`-th event of `game`: the four event fields, and while the service
    // has not named the log the table's facts after them.
    static Form uploadForm(const GameLogs& game, const GameLog& event, std::size_t count, const std::string& ip);
    // Whether a message text holds a table-state or a leave event, anywhere in its text.
    static bool hasStartEvent(const std::string& text);
    static bool hasLeaveEvent(const std::string& text);

    // "yyyy-MM-dd HH:mm:ss.fff" (UTC) in milliseconds since 1970; none when the text is not such a time.
    static std::optional<std::int64_t> millisOf(const std::string& timeInFormat);
    static std::string formatTime(std::int64_t millis);
    // Milliseconds from the first event to `event` (none when either time does not read).
    static std::optional<std::int64_t> getDuration(const GameLog& first, const GameLog& event);
    // A replay's clock: whole minutes, ":", seconds, without leading zeros ("2:5" for 125 s).
    static std::string durationToString(std::int64_t millis);
    // A log's length as the browser prints it: "hh:mm:ss", with seven fraction digits when not whole seconds,
    // and "d." in front from one day.
    static std::string durationText(std::int64_t millis);

    // Back to the start-up state (tests).
    static void reset();
};
