/*
 * Plays a recorded game log back through the table's normal packet processing. start() picks up
 * the loaded log, and each step then takes the event at logindex, puts the user in the recorder's
 * seat, wraps the text in a packet and hands it on. In automatic play a step also schedules the
 * next one by the recorded times. Two flags steer this: playing follows the play button, while
 * autoHandleNext tells whether an automatic run is under way, paused or not. Leaving must give
 * back both game time and the live connection, which onQuit and onDestroy each see to.
 */
#include "table/replay/ReplayController.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/records/GamesLogs.h"
#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "protocol/packets/SessionPackets.h"
#include "session/HTTPPOSTParam.h"
#include "session/User.h"
#include "table/model/Game.h"
#include "table/replay/ReplayTable.h"
#include "table/routing/GameTransportPacketProcessor.h"
#include "ui/Build.h"

namespace {

constexpr engine::Vec2 ICON{52, 52};

// A round icon button: the icon is the button's own picture, dimmed when the button is off.
engine::Button& iconButton(engine::Node& parent, const std::string& name, float x, const std::string& sprite,
                           std::function<void()> action) {
    engine::Node& n = ui::node(parent, name, {.anchor = {0, 1}, .position = {x, -50}, .size = ICON});
    n.add<engine::Image>().setSprite(sprite);
    engine::Button& b = n.add<engine::Button>();
    // The button owns the click subscription. A null action, as for stop, leaves it without a
    // handler.
    if (action) b.own(b.onClick(std::move(action)));
    return b;
}

// Replaces, in place, every text field that is `from` by `to`, and looks into nested documents ("data" carries
// a table record as JSON text), which go back in the channel form they came in.
void replaceSeat(JSONNode& node, const std::string& from, const std::string& to, int depth) {
    // Containers and nested documents both count as levels: a field of the message is at depth 1,
    // the document inside a "data" text at 2 and its fields at 3. Whatever lies deeper than 8
    // stays unchanged.
    if (depth > 8) return;
    if (node.isObject() || node.isArray()) {
        for (JSONNode& item : node.items()) replaceSeat(item, from, to, depth + 1);
        return;
    }
    const std::string& value = node.text();
    // Only a whole text matches: with "an1" as the recorder, a field "an12" or a chat line
    // mentioning an1 is left alone.
    if (value == from) {
        node = JSONNode(to);
        return;
    }
    // The first character decides whether parsing is worth trying. A text that merely begins with
    // a bracket and does not parse is kept as it is.
    if (value.size() > 1 && (value.front() == '{' || value.front() == '[')) {
        auto nested = JSONNode::parse(value);
        if (!nested) return;
        replaceSeat(nested.node(), from, to, depth + 1);
        node = JSONNode(nested.node().toChannelText());
    }
}

}  // namespace

// The button actions capture the controller by reference; this holds because the controller and
// its buttons sit under the same holder node.
ReplayController& ReplayController::attach(engine::Node& root) {
    engine::Node& holder = ui::node(root, NODE, ui::Place::fill());
    auto& self = holder.add<ReplayController>();
    // Top right of the felt's middle, clear of the top seat and of the chat and settings buttons.
    engine::Node& bar =
        ui::panel(holder, "ReplayBar", {.anchor = {0.5f, 1}, .position = {250, -54}, .size = {380, 100}}, "panel_info")
            .node();
    self.bar_ = &bar;
    self.text = &ui::label(bar, "text", {.anchor = {0.5f, 1}, .position = {0, -14}, .size = {340, 20}},
                           "Xem lại ván chơi", ui::type::CAPTION.withSize(16));
    self.stop = &iconButton(bar, "stop", 38, "sp_stop", nullptr);
    self.play = &iconButton(bar, "play", 96, self.sp_play, [&self] { self.onPlay(); });
    self.next = &iconButton(bar, "next", 154, "sp_next", [&self] { self.onNext(); });
    self.quit = &iconButton(bar, "quit", 212, "sp_quit", [&self] { self.onQuit(); });
    // Nothing to stop that pause does not: the button is shown, and off.
    self.stop->setInteractable(false);
    self.status = &ui::label(bar, "status", {.anchor = {1, 1}, .position = {-72, -50}, .size = {120, 48}}, "",
                             ui::type::BODY.withSize(18).withColour(ui::palette::CREAM));
    self.slider = &ui::slider(bar, "slider", {.anchor = {0.5f, 0}, .position = {0, 14}, .size = {340, 10}}, 0);
    self.slider->setInteractable(false);
    // The slider only displays progress, so its handle is hidden as well as its input turned off.
    if (engine::Node* handle = self.slider->node().findChild("Handle")) handle->setActive(false);

    engine::Button& report = ui::button(
        holder, "btnReportErr", {.anchor = {1, 1}, .position = {-100, -112}, .size = {150, 52}}, "btn_amber", REPORT,
        [&self] { self.reportErr(); }, ui::type::BUTTON.withSize(20));
    self.btnReportErr = &report;
    if (engine::Node* caption = report.node().findChild("Text")) self.textBtnReportErr = caption->get<engine::Text>();
    return self;
}

std::string ReplayController::withSeatOf(const std::string& text, const std::string& from, const std::string& to) {
    // With nothing to replace, the text comes back untouched, without the parse and rewrite that
    // would alter its formatting.
    if (from.empty() || from == to) return text;
    auto parsed = JSONNode::parse(text);
    if (!parsed) return text;
    replaceSeat(parsed.node(), from, to, 0);
    return parsed.node().toChannelText();
}

// Gives 0 while no log is loaded, which is what keeps the indexing in elapsedTo and
// handleNextEvent within bounds.
std::size_t ReplayController::count() const {
    return game && game->logs ? game->logs->size() : 0;
}

std::int64_t ReplayController::elapsedTo(std::size_t i) const {
    if (i >= count()) return 0;
    return GamesLogs::getDuration(game->logs->front(), (*game->logs)[i]).value_or(0);
}

void ReplayController::start() {
    // Points at the shared current log and does not copy it, so a playerReported change made here
    // is seen by the log's other readers.
    game = &GamesLogs::currentGame;
    replaying_ = GamesLogs::IN_REPLAY_MODE;
    for (auto* shown : {stop.get(), play.get(), next.get()})
        if (shown) shown->node().setActive(replaying_);
    if (bar_) bar_->setActive(replaying_);
    if (btnReportErr) btnReportErr->node().setActive(!replaying_);
    if (!replaying_) return;
    if (quit) quit->node().setActive(true);
    // The total runs from the first event to the last, so a log with a single event, or none,
    // lasts 0 ms.
    const std::int64_t total = count() ? elapsedTo(count() - 1) : 0;
    floatTotalDuration = static_cast<float>(total);
    strTotalDuration = GamesLogs::durationToString(total);
    if (status) status->setText(fmt::format("{}\n{}/{}", strTotalDuration, logindex, count()));
    if (game->thisplayername.empty())
        Debug::LogWarning("replay: the log names no recorder; its seats are fed as recorded");
}

void ReplayController::update() {
    // The flag asks the service to mark a log it has named: a log without an id has nothing to mark (nor has a
    // build without the service's address), and the button, which could do nothing, does not show.
    if (btnReportErr && !replaying_)
        btnReportErr->node().setActive(game && game->named() && !GameApplication::boot.url_playerReportErr.empty());
}

void ReplayController::onDestroy() {
    // Left without the quit button (the application closing, a forced scene change): the live connection and
    // game time come back all the same.
    if (!replaying_) return;
    // Reached only when onQuit has not run, since onQuit clears replaying_ first. The pause
    // belongs to the engine and would outlast this scene if it were not lifted here.
    setPaused(false);
    if (ReplayTable::active()) {
        GamesLogs::IN_REPLAY_MODE = false;
        ReplayTable::end();
    }
}

void ReplayController::showProgress(std::int64_t elapsedMs) {
    if (status)
        status->setText(
            fmt::format("{}/{}\n{}/{}", GamesLogs::durationToString(elapsedMs), strTotalDuration, logindex, count()));
    // At 30000 ms of 120000 the bar stands at 0.25. A log of zero length shows a full bar, which
    // also avoids dividing by zero.
    if (slider)
        slider->setValue(floatTotalDuration > 0 ? static_cast<float>(elapsedMs) / floatTotalDuration : 1.0f, false);
}

// Feeds one event and, when autoNext is set, arranges the following one. The argument is stored in
// autoHandleNext, so a manual step also ends the automatic run.
void ReplayController::handleNextEvent(bool autoNext) {
    autoHandleNext = autoNext;
    if (quit) quit->node().setActive(true);
    if (static_cast<std::size_t>(logindex) >= count()) {
        Debug::LogError("empty");
        return;
    }
    // The index advances before the event is handled, so one that does not parse is logged and
    // passed over, while progress and timing go on as usual.
    const std::size_t at = static_cast<std::size_t>(logindex++);
    const GameLog& event = (*game->logs)[at];
    const std::string text = withSeatOf(event.log, game->thisplayername, GameApplication::user().inGameName());
    auto parsed = JSONNode::parse(text);
    if (parsed) {
        // The document is written out again in channel form, and those bytes become the packet's
        // payload under the offline table's id.
        const std::string compact = parsed.node().toChannelText();
        game::io::protocol::GameTransportPacket packet(ReplayTable::TABLE_ID, 0,
                                                       std::vector<uint8_t>(compact.begin(), compact.end()));
        GameTransportPacketProcessor::handleGameTransportPacket(packet);
    } else {
        Debug::LogWarning("replay: event " + std::to_string(at) + " is not JSON: " + parsed.error());
    }

    const std::int64_t elapsed = elapsedTo(at);
    showProgress(elapsed);
    // The last event schedules nothing: in a log of 10, index 9 stops here.
    if (!autoHandleNext || at + 1 >= count()) return;
    // Out-of-order times wait nothing.
    const float wait = std::max<std::int64_t>(0, elapsedTo(at + 1) - elapsed) / 1000.0f;
    engine::Tween::delayedCall(node(), wait, [this] {
        if (!autoHandleNext) return;
        Debug::Log("auto hanlde next event");
        handleNextEvent(autoHandleNext);
    });
    // Runs beside the delayed call, on the same node and for the same time, so cancelling the
    // node's tweens ends both. It only moves the display between two events.
    engine::Tween::value(node(), 0, wait, wait, [this, elapsed](float v) {
        // The clock text advances in whole seconds while the slider moves smoothly: from 4000 ms,
        // v = 2.7 shows 6000 ms as text but places the slider at 6700.
        const std::int64_t shown = elapsed + static_cast<std::int64_t>(v) * 1000;
        if (status)
            status->setText(
                fmt::format("{}/{}\n{}/{}", GamesLogs::durationToString(shown), strTotalDuration, logindex, count()));
        if (slider && floatTotalDuration > 0) slider->setValue((elapsed + v * 1000.0f) / floatTotalDuration, false);
    });
}

void ReplayController::setPaused(bool paused) {
    // During shutdown there may be no engine left, and then there is nothing to pause.
    if (auto* e = engine::Engine::currentOrNull()) e->setGamePaused(paused);
}

void ReplayController::onNext() {
    SoundManager::playButtonClicked();
    // Automatic play stops here, and so does a pause: the event fed now plays its animations.
    engine::Tween::cancel(node());
    setPaused(false);
    handleNextEvent(false);
    playing = false;
    if (play)
        if (auto* icon = play->node().get<engine::Image>()) icon->setSprite(sp_play);
}

void ReplayController::onPlay() {
    SoundManager::playButtonClicked();
    playing = !playing;
    effectPlayPauseButton();
}

// Play has two meanings. If an automatic run was paused, autoHandleNext is still true and lifting
// the pause lets the old wait finish. At the start, or after next, it is false, and the next event
// is fed at once.
void ReplayController::effectPlayPauseButton() {
    auto* icon = play ? play->node().get<engine::Image>() : nullptr;
    if (playing) {
        if (icon) icon->setSprite(sp_pause);
        if (autoHandleNext)
            setPaused(false);
        else
            handleNextEvent(true);
    } else {
        if (icon) icon->setSprite(sp_play);
        // The whole table stops with the replay's own wait: every tween, timed step and animation on game time.
        if (autoHandleNext) setPaused(true);
    }
}

void ReplayController::onQuit() {
    SoundManager::playButtonClicked();
    GamesLogs::IN_REPLAY_MODE = false;
    // Cleared before the scene changes, so that onDestroy finds nothing left to undo.
    replaying_ = false;
    engine::Tween::cancelAll();
    setPaused(false);
    // The seats are emptied while the replay's model is still the current game; ReplayTable::end()
    // drops it right after.
    if (auto table = Game::current()) table->players.clear();
    ReplayTable::end();
    if (SuperScene* scene = SuperScene::instance()) scene->goToReplayScene();
}

void ReplayController::reportErr() {
    SuperScene* scene = SuperScene::instance();
    // The same conditions that show the button are checked again, because this method can also be
    // called directly.
    if (!scene || !game || !game->named() || GameApplication::boot.url_playerReportErr.empty()) return;
    JSONNode form = JSONNode::array()
                        .append(HTTPPOSTParam::createParam("gamelogid", game->id))
                        .append(HTTPPOSTParam::createParam("playerReported", !game->playerReported));
    // The reply can arrive after the scene has gone, so the callbacks hold a Ref and test it
    // instead of using this.
    engine::Ref<ReplayController> self(this);
    // The press shows at once: the button is off until the service answers.
    if (btnReportErr) btnReportErr->setInteractable(false);
    auto answered = [self] {
        if (ReplayController* c = self.get(); c && c->btnReportErr) c->btnReportErr->setInteractable(true);
    };
    scene->doHTTPRequest(
        GameApplication::boot.url_playerReportErr, form,
        [self, answered](const std::string& reply) {
            answered();
            ReplayController* c = self.get();
            if (!c || !c->game) return;
            auto parsed = JSONNode::parse(reply);
            // The flag flips only when the service confirms at least one updated record. With any
            // other reply the flag and the caption keep their state, and the button can be pressed
            // again.
            if (parsed && parsed.node().isObject() && parsed.node().getInt("updated") >= 1)
                c->game->playerReported = !c->game->playerReported;
            if (c->textBtnReportErr) c->textBtnReportErr->setText(c->game->playerReported ? UNREPORT : REPORT);
        },
        answered, false);
}
