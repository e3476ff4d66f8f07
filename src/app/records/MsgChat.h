#pragma once
// One chat line as the service channel carries it, and the last lines received by kind. Main thread.
//
// "N" holds the sender's name and VIP level joined by "#" (no "#": VIP -1), "T" the chat type (1 world, 2 game,
// 4 private) and "D" the text with an optional link after the first "#". Name and text are the players' own:
// `shownName` and `shownMsg` are the same made safe for a widget that reads markup.
//
// Each list keeps its last LIMIT lines: a busy channel does not grow the lists, or the chat room's rows, without
// end. They outlive scenes, game changes and the same account's sign-ins (each game chosen brings a login data);
// they are emptied when a user signs out and when a login data of another account arrives, so that the next
// account on the device sees none of the previous one's lines.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

class JSONNode;

class MsgChat {
  public:
    static constexpr int WORLD = 1;
    static constexpr int GAME = 2;
    static constexpr int PRIVATE = 4;
    static constexpr std::size_t LIMIT = 80;
    // The server's own lines come on the private channel under this name.
    static constexpr const char* SYSTEM_NAME = "Hệ thống";

    MsgChat(int type, std::string name, int vip, std::string msg, std::string url = {});
    // From the JSON text of the message; a text that is not a JSON object gives an empty line of type 0.
    explicit MsgChat(const std::string& json);
    // From the message as the router parsed it; a VIP level after "#" that is not a whole number makes no line.
    static std::optional<MsgChat> from(const JSONNode& line);

    int type = 0;
    std::string name;
    int vip = -1;
    std::string msg;
    std::string url;

    std::string shownName() const;
    std::string shownMsg() const;
    // A line of the server itself: on the private channel, from "Hệ thống".
    bool isSystem() const { return type == PRIVATE && name == SYSTEM_NAME; }

    using List = std::deque<MsgChat>;
    // Every line, and those of each kind, oldest first.
    static inline List all;
    static inline List game;
    static inline List thegio;  // world
    static inline List rieng;   // private
    // Appends a received line to `all` and to its kind's list, dropping the oldest past LIMIT.
    static void receive(const MsgChat& line);
    // Empties every list; they then belong to no account.
    static void clearAll();
    // The account whose lines the lists hold (its "Username"); another account's login data empties them.
    static inline std::string account;
};
