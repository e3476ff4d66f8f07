/*
 * Searches stored game logs over HTTP and leads from a result to its replay. findGames() fills
 * GamesLogs::gameslogs and adds a row for each entry; a click on a row shows its facts and calls
 * loadEvents(), whose answer is stored in the same entry and arms the start button; that button
 * calls startReplay(), which hands a copy to the table scene. Replies come later, so the callbacks
 * hold a Ref to the scene and check it, and find the log again by id.
 */
#include "lobby/logs/ReplayScene.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/records/GamesLogs.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VerticalLayout.h"
#include "hub/ScreenChrome.h"
#include "json/JSONNode.h"
#include "session/HTTPPOSTParam.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "table/replay/ReplayTable.h"
#include "ui/Build.h"

using engine::TextAlign;

namespace {

constexpr engine::Vec2 ROW_SIZE{520, 56};

// Ids, names and log texts come from the service and go into labels that read markup; escaping
// makes them show as plain characters.
std::string shown(const std::string& text) {
    return engine::Markup::escape(text);
}

}  // namespace

void ReplayScene::registerScene() {
    // The row that addRow() instantiates: its label must keep the name "Text" and the button must
    // sit on the row itself, since addRow() looks them up there.
    engine::Templates::add(ROW_TEMPLATE, [](engine::Node& row) {
        row.transform().setSize(ROW_SIZE);
        row.add<engine::Image>().setSprite("btn_blue");
        row.add<engine::Button>().setLook(engine::ButtonLook::family("btn_blue"));
        ui::label(row, "Text", ui::Place::fill(12), "", ui::type::BODY.withSize(18).withColour(ui::palette::WHITE));
    });
    engine::Scenes::add(GameApplication::REPLAYSCENE, [] {
        engine::Node& root = ScreenChrome::root("ReplayCanvas");
        ScreenChrome::title(root, "Xem lại ván chơi");
        engine::Node& search =
            ui::panel(root, "Search", {.anchor = {0, 0.5f}, .position = {330, -40}, .size = {580, 540}}, "panel_info")
                .node();
        const auto left = ui::type::BODY.withAlign(TextAlign::Left).withSize(20);
        ui::label(search, "PlayerLabel", {.anchor = {0, 1}, .position = {110, -46}, .size = {180, 32}}, "Người chơi",
                  left);
        // start() finds the fields, buttons and the list by these names and paths, so a name
        // changed here has to change there too.
        ui::field(search, "playername", {.anchor = {0, 1}, .position = {330, -46}, .size = {300, 52}},
                  "Tên người chơi");
        ui::label(search, "GameLabel", {.anchor = {0, 1}, .position = {110, -108}, .size = {180, 32}}, "Mã game", left);
        ui::field(search, "gameid", {.anchor = {0, 1}, .position = {330, -108}, .size = {300, 52}}, "8005");
        ui::button(search, "find", {.anchor = {1, 1}, .position = {-90, -170}, .size = {150, 56}}, "btn_blue", "Tìm");
        engine::Node& list = ui::node(search, "Logs", {.anchor = {0.5f, 0}, .position = {0, 170}, .size = {540, 300}});
        auto& scroll = list.add<engine::ScrollView>();
        engine::Node& rows = scroll.content();
        rows.setName("contentView");
        auto& layout = rows.add<engine::VerticalLayout>();
        // With rows 56 high, four take 4 * 56 + 3 * 8 = 248 of the list's 300; five need 312 and
        // have to be scrolled.
        layout.spacing = 8;

        engine::Node& facts =
            ui::panel(root, "Facts", {.anchor = {1, 0.5f}, .position = {-330, -40}, .size = {580, 540}}, "panel_info")
                .node();
        ui::label(facts, "info", {.anchor = {0.5f, 1}, .position = {0, -200}, .size = {520, 360}}, "",
                  ui::type::BODY.withAlign(TextAlign::Left).withSize(20).wrapped())
            .setVerticalAlign(engine::VerticalAlign::Top);
        ui::button(facts, "start", {.anchor = {0.5f, 0}, .position = {0, 60}, .size = {240, 64}}, "btn_green",
                   "Xem lại");
        // Added after the nodes that start() looks up.
        root.add<ReplayScene>();
    });
}

void ReplayScene::start() {
    // Without an initialized application there is no user or connection to read below, so the
    // scene goes to the login scene before anything is bound.
    if (!GameApplication::IsInitialized()) {
        engine::Scenes::load(GameApplication::LOGINSCENE);
        return;
    }
    SuperScene::start();
    // The back button is made here and not in the scene builder because its action needs this
    // instance.
    if (mainCanvas) ScreenChrome::backButton(mainCanvas->node(), [this] { backToPreviousScene(); });
    find = bind<engine::Button>("Search/find");
    start_ = bind<engine::Button>("Facts/start");
    playername = bind<engine::InputField>("Search/playername/Text");
    gameid = bind<engine::InputField>("Search/gameid/Text");
    info = bind<engine::Text>("Facts/info");
    if (engine::Node* rows = node().findChild("Search/Logs"))
        if (auto* scroll = rows->get<engine::ScrollView>()) contentView = &scroll->content();
    if (find)
        own(find->onClick([this] {
            SoundManager::playButtonClicked();
            findGames();
        }));
    // Nothing is loaded yet, so there is nothing to replay.
    setStart(false);
    if (playername) playername->setText(GameApplication::user().name);
    if (gameid && connection()) gameid->setText(std::to_string(connection()->gameId.load()));
}

// Switching off also drops the click listeners: loadEvents() adds a new action for each log it
// loads, and the one of the log before would otherwise run as well.
void ReplayScene::setStart(bool on) {
    if (!start_) return;
    start_->setInteractable(on);
    if (!on) start_->removeAllListeners();
}

std::string ReplayScene::rowText(const std::string& id, int logcount, bool reported) {
    // The flag is spelled out because fmt would print a bool in lower case. rowText("a1", 8,
    // false) gives "a1 logcount: 8 reported: False".
    return fmt::format("{} logcount: {} reported: {}", id, logcount, reported ? "True" : "False");
}

void ReplayScene::findGames() {
    // The old results and their rows go together, before the request: a row refers to its log by
    // index into this list.
    GamesLogs::gameslogs.clear();
    if (info) info->setText("");
    if (contentView) contentView->destroyChildren();
    JSONNode form = JSONNode::array()
                        .append(HTTPPOSTParam::createParam("playername", playername ? playername->text() : ""))
                        .append(HTTPPOSTParam::createParam("gameid", gameid ? gameid->text() : ""));
    // The answer may come after the scene is gone; the callbacks get the scene through this Ref
    // and stop when it is empty.
    engine::Ref<ReplayScene> self(this);
    doHTTPRequest(
        GameApplication::boot.url_receivegamelog, form,
        [self](const std::string& reply) {
            ReplayScene* scene = self.get();
            if (!scene) return;
            auto parsed = JSONNode::parse(reply);
            // A reply that is not a JSON array is reported like a failed request. An empty array
            // is a valid answer and leaves the list without rows.
            if (!parsed || !parsed.node().isArray()) {
                if (scene->info) scene->info->setText(GET_FAILED);
                return;
            }
            for (JSONNode& item : parsed.node().items()) {
                if (!item.isObject()) continue;
                GameLogs log;
                log.id = item.getString("_id");
                log.thisplayername = item.getString("playername");
                log.gameid = item.getInt("gameid");
                log.tableid = item.getInt("tableid");
                log.ip = item.getString("ip");
                log.time = item.getString("time");
                GamesLogs::gameslogs.push_back(log);
                // The row gets the index of the entry just pushed, 0 for the first result.
                // logcount and playerReported are only shown in the row and not kept in the log;
                // its events stay unset until loadEvents().
                scene->addRow(GamesLogs::gameslogs.size() - 1,
                              rowText(log.id, item.getInt("logcount"), item.getBool("playerReported")));
            }
        },
        [self] {
            if (ReplayScene* scene = self.get(); scene && scene->info) scene->info->setText(GET_FAILED);
        },
        false);
}

void ReplayScene::addRow(std::size_t index, const std::string& text) {
    if (!contentView) return;
    engine::Node* row = engine::Templates::instantiate(ROW_TEMPLATE, contentView.get());
    if (!row) return;
    row->setName("Log " + std::to_string(index));
    if (engine::Node* label = row->findChild("Text"))
        if (auto* t = label->get<engine::Text>()) t->setText(shown(text));
    if (auto* button = row->get<engine::Button>())
        own(button->onClick([this, index] {
            // The index is checked against the list as it is at the click, since a new search may
            // have emptied it after the row was made.
            if (index >= GamesLogs::gameslogs.size()) return;
            GameLogs& log = GamesLogs::gameslogs[index];
            if (info) info->setText(shown(facts(log)));
            loadEvents(log);
        }));
}

std::string ReplayScene::facts(const GameLogs& game) {
    return fmt::format("id: {}\ngameid: {}\nplayername: {}\ntableid: {}\nstart time: {}", game.id, game.gameid,
                       game.thisplayername, game.tableid, game.time);
}

// Tells a log whose events were never loaded ("get failed") from one loaded with no events ("logs
// count: 0"). The duration runs from the first event to the last, and is "?" when getDuration()
// gives none.
void ReplayScene::printInfo(const GameLogs& game) {
    std::string text = facts(game);
    if (!game.logs) {
        text += "\nlogs count: get failed";
    } else {
        text += fmt::format("\nlogs count: {}", game.logs->size());
        if (!game.logs->empty()) {
            auto length = GamesLogs::getDuration(game.logs->front(), game.logs->back());
            text += "\nduration: " + (length ? GamesLogs::durationText(*length) : std::string("?"));
        }
    }
    if (info) info->setText(shown(text));
}

void ReplayScene::loadEvents(GameLogs& game) {
    // Off until the events of this log are in; otherwise the button would still start the log
    // loaded before.
    setStart(false);
    JSONNode form = JSONNode::array().append(HTTPPOSTParam::createParam("gamelogid", game.id));
    engine::Ref<ReplayScene> self(this);
    // The row's log lives in gameslogs until the next search, which a new answer would then no longer match.
    const std::string id = game.id;
    auto logOf = [id]() -> GameLogs* {
        for (auto& log : GamesLogs::gameslogs)
            if (log.id == id) return &log;
        return nullptr;
    };
    doHTTPRequest(
        GameApplication::boot.url_receivelogs, form,
        [self, logOf](const std::string& reply) {
            ReplayScene* scene = self.get();
            GameLogs* log = logOf();
            // The scene has been left, or a new search has dropped this log: the answer is
            // discarded.
            if (!scene || !log) return;
            auto parsed = JSONNode::parse(reply);
            if (!parsed || !parsed.node().isArray()) {
                scene->printInfo(*log);
                return;
            }
            std::vector<GameLog> events;
            for (JSONNode& item : parsed.node().items())
                if (item.isObject()) events.push_back({item.getString("time"), item.getString("log")});
            // Set even when the list is empty, so that printInfo() shows a count of 0 and not a
            // failure.
            log->logs = std::move(events);
            scene->printInfo(*log);
            // A log without events has nothing to replay.
            if (log->logs->empty()) return;
            // The info text was escaped by printInfo() already, so only the added first event is
            // escaped here.
            if (scene->info) scene->info->setText(scene->info->text() + "\n" + shown(log->logs->front().log));
            if (!scene->start_) return;
            scene->start_->setInteractable(true);
            // The action keeps its own copy, so a later search that clears gameslogs does not
            // touch what the button replays.
            GameLogs loaded = *log;
            scene->own(scene->start_->onClick([self, loaded] {
                if (ReplayScene* s = self.get()) s->startReplay(loaded);
            }));
        },
        [self, logOf] {
            if (ReplayScene* scene = self.get(); scene && logOf()) scene->printInfo(*logOf());
        },
        false);
}

// The mode and the log are set before ReplayTable::begin() and the scene change, so both find them
// ready.
void ReplayScene::startReplay(const GameLogs& game) {
    GamesLogs::IN_REPLAY_MODE = true;
    GamesLogs::currentGame = game;
    ReplayTable::begin();
    goToGameScene();
}

void ReplayScene::backToPreviousScene() {
    SoundManager::playButtonClicked();
    // With no scene before this one, or when it was the replay scene itself, back leads to the
    // lobby.
    if (previousScene && *previousScene != GameApplication::REPLAYSCENE)
        engine::Scenes::load(*previousScene);
    else
        engine::Scenes::load(GameApplication::LOBBYSCENE);
    // Set last: the test above needs the old value, and setting it sooner would lead to the lobby
    // each time.
    previousScene = GameApplication::REPLAYSCENE;
}
