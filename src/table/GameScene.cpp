#include "table/GameScene.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "app/settings/GSetting.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "session/ServerClient.h"
#include "texts/Strings.h"
#include "ui/Build.h"

void GameScene::registerScene() {
    engine::Scenes::add(GameApplication::GAMESCENE, [] {
        engine::Node& root = ui::screen("GameCanvas", "table_felt");
        root.setTag(MAIN_CANVAS_TAG);
        root.add<engine::Canvas>();
        ui::label(root, "TableName", {.anchor = {0.5f, 0.5f}, .position = {0, 40}, .size = {600, 60}}, "",
                  ui::type::TITLE.withColour(ui::palette::GOLD));
        ui::button(root, "Leave", {.anchor = {0, 1}, .position = {100, -50}, .size = {160, 60}}, "btn_red", "Rời bàn");
        engine::Node& gear =
            ui::image(root, "SettingButton", {.anchor = {1, 1}, .position = {-50, -50}, .size = {60, 60}},
                      "icon_setting_action")
                .node();
        gear.get<engine::Image>()->setRaycastTarget(true);
        gear.add<engine::Button>();
        engine::Templates::instantiate(GSetting::TEMPLATE, &root);
        root.add<GameScene>();
    });
}

void GameScene::start() {
    SuperScene::start();
    GameApplication::setGameScene(this);
    if (connection()) connection()->unLockProcessing();
    if (auto name = bind<engine::Text>("TableName"))
        name->setText(fmt::format("{} {}", Strings::instance()->gamescene_gameinfo_table(),
                                  connection() ? connection()->tableId : 0));
    if (auto leave = bind<engine::Button>("Leave"))
        own(leave->onClick([this] {
            if (connection()) connection()->sendLeaveTable();
        }));
    if (auto gear = bind<engine::Button>("SettingButton"))
        own(gear->onClick([this] {
            if (auto panel = bind<GSetting>("GSetting")) panel->showGSetting(true);
        }));
}

void GameScene::onDestroy() {
    // The application must not keep a table scene that is gone.
    if (GameApplication::gameScene() == this) GameApplication::setGameScene(nullptr);
    SuperScene::onDestroy();
}
