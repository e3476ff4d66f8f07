/*
 * Builds the home screen's nodes by name, then has the HomeScene component find them again by path
 * and bring them to life. start() fills the game grid and connects the buttons; a tap on a logo
 * leads to loginToGame, which either selects the game on the current connection or replaces that
 * connection with one to another server. Names in the builder and paths in the methods must match,
 * since a button or grid that is not found is skipped without a message.
 */
#include "lobby/HomeScene.h"

#include <algorithm>

#include "app/DB.h"
#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/services/Prefs.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "lobby/GameCatalog.h"
#include "session/GetIPConfig.h"
#include "session/OperatorGame.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"
#include "ui/Build.h"

void HomeScene::registerScene() {
    engine::Scenes::add(GameApplication::HOMESCENE, [] {
        engine::Node& root = ScreenChrome::root("HomeCanvas");
        ScreenChrome::title(root, GameApplication::gameName);
        ui::node(root, "Games", {.anchor = {0.5f, 0.5f}, .position = {0, -70}, .size = {1120, 340}});
        engine::Node& bar = ui::node(root, "Actions", {.anchor = {0.5f, 0}, .position = {0, 56}, .size = {900, 70}});
        ui::button(bar, "Payment", {.position = {-300, 0}, .size = {250, 66}}, "btn_amber", "Nạp Gold");
        ui::button(bar, "Mail", {.position = {0, 0}, .size = {250, 66}}, "btn_blue", "Hộp thư");
        ui::button(bar, "Bank", {.position = {300, 0}, .size = {250, 66}}, "btn_green", "Chuyển Gold");
        ScreenChrome::settingsMenu(root);
        root.add<HomeScene>();
        ScreenChrome::noticeBar(root);
    });
}

std::vector<int> HomeScene::gridGames() {
    // A list from the operator replaces the defaults entirely and keeps its order. The result is
    // empty if all its games are disabled.
    std::vector<int> ids = OperatorGame::games.empty() ? GameCatalog::defaultGames() : OperatorGame::games;
    std::vector<int> shown;
    for (int id : ids) {
        if (OperatorGame::isDisabled(id)) {
            Debug::LogWarning("disable game: " + std::to_string(id));
            continue;
        }
        shown.push_back(id);
    }
    return shown;
}

void HomeScene::start() {
    SuperScene::start();
    // Without a signed-in user nothing below runs, so the grid stays empty and the action buttons
    // get no handlers.
    if (!ScreenChrome::signedIn()) return;
    engine::Prefs& prefs = DB::getInstance().prefs();
    prefs.setInt(DB::K_CheckLoadConfig, GameApplication::isClicklogin ? 1 : 0);
    prefs.save();
    GameApplication::setGame(nullptr);

    if (engine::Node* canvas = mainCanvas ? &mainCanvas->node() : nullptr) user_ = ScreenChrome::userPanel(*canvas);
    buildGrid();
    auto wire = [this](const char* path, void (SuperScene::*operation)()) {
        if (auto button = bind<engine::Button>(path)) own(button->onClick([this, operation] { (this->*operation)(); }));
    };
    wire("Actions/Payment", &SuperScene::gotoPaymentScreen);
    wire("Actions/Mail", &SuperScene::gotoMailScreen);
    wire("Actions/Bank", &SuperScene::gotoBankScreen);
    updateInfo();
    checkMail();
}

void HomeScene::buildGrid() {
    auto grid = bind<engine::Node>("Games");
    if (!grid) return;
    std::vector<int> ids = gridGames();
    const int columns = 8;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const GameCatalog* game = GameCatalog::of(ids[i]);
        if (!game) continue;
        // Eight columns span x -490 to 490, and the second row is at y -90: index 9 gives x =
        // -350, y = -90. The index counts unknown ids too, so one that is skipped above leaves its
        // cell blank.
        float x = -490 + 140.0f * static_cast<float>(i % columns);
        float y = 80 - 170.0f * static_cast<float>(i / columns);
        engine::Node& item =
            ui::node(*grid, "Game" + std::to_string(game->id), {.position = {x, y}, .size = {124, 156}});
        // The picture has to take pointer hits because the button is added to it and not to the
        // item around it.
        ui::image(item, "Logo", {.anchor = {0.5f, 1}, .position = {0, -60}, .size = {120, 120}}, game->logo)
            .setRaycastTarget(true);
        ui::label(item, "Text", {.anchor = {0.5f, 0}, .position = {0, 12}, .size = {136, 26}}, game->name,
                  ui::type::CAPTION.withColour(ui::palette::CREAM));
        // The child was created just above under this name, so the lookup is not checked for null;
        // rename both together.
        auto& button = item.findChild("Logo")->add<engine::Button>();
        own(button.onClick([this, id = game->id] { loginToGame(id); }));
    }
}

void HomeScene::updateInfo() {
    user_.show(GameApplication::user());
    dismissWaittingDialog();
}

void HomeScene::loginToGame(int gameId) {
    // The grid also holds games that are not table games: 9006 is among the default ids but fails
    // this test, so its tap ends in the notice.
    if (!GameCatalog::isTableGame(gameId)) {
        showInfoDialog(Strings::instance()->common_comming_soon());
        return;
    }
    if (OperatorGame::isDisabled(gameId)) {
        showInfoDialog(Strings::instance()->login_error_disable_game());
        return;
    }
    const auto& current = connection();
    if (!current) return;
    LoginInfo& record = GameApplication::user().loginInfo;
    // A game with no address of its own falls back to the connected server, which makes the
    // comparison below succeed and keeps the session on this connection.
    std::string host = GetIPConfig::getIpByGameId(gameId).value_or(current->connectedIP());
    record.gameID = gameId;
    showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
    if (host == current->connectedIP()) {
        current->gameId = gameId;
        current->sendSelectGame(gameId);
        return;
    }
    // Another server: a new connection signs in there after the switch pause.
    record.host = host;
    auto next = ServerClient::create();
    setConnection(next);
    next->loginChangeGame(record);
}
