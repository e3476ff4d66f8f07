#pragma once
// The offline table a recorded hand is replayed on. While it is open the application's connection is a stand-in
// that never connects and sends nothing (table commands the user makes meanwhile go nowhere), and the watchdog
// leaves it alone; the live connection waits aside, untouched (its table id too), and its packets wait in its
// queue. What the replayed messages change of the user (gold, in-game name, hands played) and the stored
// playing mark is put back when the replay ends. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "session/User.h"

class ServerClient;

class ReplayTable {
  public:
    // The table id every replayed message carries.
    static constexpr int TABLE_ID = 1111;

    // Opens the offline table for the live connection's game (8005 without one). Opening it again while it is
    // open changes nothing.
    static void begin();
    // Puts the live connection, the user and the playing mark back, and drops the replay's table model.
    static void end();
    static bool active();
    // The stand-in connection (none when the replay is not open).
    static std::shared_ptr<ServerClient> standIn();

  private:
    struct Saved {
        std::shared_ptr<ServerClient> live, standIn;
        User user;
        std::optional<int> playing;
        std::optional<std::string> playingSince;
    };
    static inline std::optional<Saved> saved_;
};
