#pragma once
// The replay's controls on the table scene. In replay mode (GamesLogs::IN_REPLAY_MODE, read once when the
// scene starts) it feeds the loaded log's events into the table router, one at a time (next) or on their
// recorded timing (play), on the offline table of ReplayTable; pause stops game time (every tween, timed step
// and animation of the table) until play again; quit goes back to the replay browser. Outside replay mode it
// offers only the button that flags the table's game log as wrong, which shows once the log has an id.
//
// The recorder's seat becomes the user's: wherever a field of a fed message (nested documents too) names the
// recorder, it names the user instead. A log that names no recorder is fed as it stands.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

struct GameLogs;
class JSONNode;

namespace engine {
class Button;
class Image;
class Node;
class Slider;
class Text;
}  // namespace engine

class ReplayController : public engine::Behaviour {
  public:
    static constexpr const char* NODE = "ReplayController";
    static constexpr const char* REPORT = "Báo lỗi";
    static constexpr const char* UNREPORT = "Hủy báo lỗi";

    // Builds the controls on the table scene's root and adds the controller.
    static ReplayController& attach(engine::Node& root);
    // The message text with every field that names `from` naming `to` instead; the text as it was when it does
    // not parse or `from` is empty.
    static std::string withSeatOf(const std::string& text, const std::string& from, const std::string& to);

    void start() override;
    void onDestroy() override;
    void update() override;
    // Its update only follows what frames change (the game's name comes with a packet, in the step before it).
    engine::Due nextDue() const override { return engine::Due::never(); }

    void handleNextEvent(bool autoNext);
    void effectPlayPauseButton();
    void reportErr();
    // The buttons' actions in replay mode.
    void onNext();
    void onPlay();
    void onQuit();

    bool replaying() const { return replaying_; }
    int logindex = 0;
    GameLogs* game = nullptr;
    bool playing = false;
    bool autoHandleNext = false;
    float floatTotalDuration = 0;  // ms
    std::string strTotalDuration;

    engine::Ref<engine::Button> stop, play, next, quit, btnReportErr;
    engine::Ref<engine::Text> text, status, textBtnReportErr;
    engine::Ref<engine::Slider> slider;
    std::string sp_play = "sp_play", sp_pause = "sp_pause";

  private:
    std::size_t count() const;
    // Milliseconds from the first event to event i (0 when a time does not read).
    std::int64_t elapsedTo(std::size_t i) const;
    void showProgress(std::int64_t elapsedMs);
    void setPaused(bool paused);

    bool replaying_ = false;
    engine::Ref<engine::Node> bar_;
};
