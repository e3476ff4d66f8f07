#pragma once
// One chat line as the service channel carries it, and the lines received so far by kind. Main thread.
//
// "N" holds the sender's name and VIP level joined by "#" (no "#": VIP -1), "T" the chat type (1 world, 2 game,
// 4 private) and "D" the text with an optional link after the first "#". Name and text are the players' own:
// `shownName` and `shownMsg` are the same made safe for a widget that reads markup.
#include <string>
#include <vector>

class JSONNode;

class MsgChat {
  public:
    static constexpr int WORLD = 1;
    static constexpr int GAME = 2;
    static constexpr int PRIVATE = 4;

    // From the JSON text of the message; a text that is not a JSON object gives an empty line of type 0.
    explicit MsgChat(const std::string& json);
    // From the message as the router parsed it.
    explicit MsgChat(const JSONNode& line);

    int type = 0;
    std::string name;
    int vip = -1;
    std::string msg;
    std::string url;

    std::string shownName() const;
    std::string shownMsg() const;

    // Every line, and those of each kind; they only grow while the application runs.
    static inline std::vector<MsgChat> all;
    static inline std::vector<MsgChat> game;
    static inline std::vector<MsgChat> thegio;  // world
    static inline std::vector<MsgChat> rieng;   // private
};
