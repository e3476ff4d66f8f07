#pragma once
// The pace of the user's own chat lines (the table's phrases, emoticons and typed lines, the chat rooms' lines):
// the server relays each one to every seat or every room, so a burst of taps must not become a flood. A bucket
// of `chat_send_burst` lines, refilled by one line every `chat_send_interval` seconds: a few lines go at once,
// then one per interval. A line past the pace is not sent: the user is told how long to wait (a toast) and
// the line stays where it was typed; one log line per burst. Either setting at 0 is no limit. Main thread; the
// clock is the frames' real time, so a test on the manual clock steps it.

namespace engine {
class Settings;
}

class ChatPace {
  public:
    static constexpr const char* BURST = "chat_send_burst";
    static constexpr const char* INTERVAL = "chat_send_interval";
    static constexpr int DEFAULT_BURST = 5;
    static constexpr double DEFAULT_INTERVAL = 2.0;

    // The limits of the deployment, with a full bucket.
    static void configure(const engine::Settings& settings);
    // Takes one line from the bucket when it holds one (true: send it); else tells the user and returns false.
    static bool take();
};
