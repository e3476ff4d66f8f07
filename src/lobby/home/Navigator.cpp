/*
 * Turns a build index into a scene name through one fixed list, then loads that scene by name. A
 * refused index or name is logged and no load is requested.
 */
#include "lobby/home/Navigator.h"

#include "app/GameApplication.h"
#include "app/startup/StartScene.h"
#include "base/Debug.h"
#include "engine/Scenes.h"

const std::vector<std::string>& Navigator::buildOrder() {
    // The position is the index: inserting a name renumbers those after it.
    static const std::vector<std::string> order = {
        StartScene::SCENE,
        "TransitionScene",
        GameApplication::LOGINSCENE,
        GameApplication::HOMESCENE,
        GameApplication::LOBBYSCENE,
        GameApplication::GAMESCENE,
        GameApplication::STABSSCENE,
        GameApplication::PAYMENTSCENE,
        GameApplication::ROULETTE,
        GameApplication::SLOTSSCENE,
        GameApplication::REPLAYSCENE,
    };
    return order;
}

void Navigator::NavigateTo(int level) {
    const auto& order = buildOrder();
    // The sign is tested before the cast, as -1 would become a huge size_t; eleven names allow 0
    // to 10.
    if (level < 0 || static_cast<std::size_t>(level) >= order.size()) {
        Debug::LogError("NavigateTo: no scene with build index " + std::to_string(level));
        return;
    }
    const std::string& name = order[static_cast<std::size_t>(level)];
    if (!engine::Scenes::has(name)) {
        Debug::LogError("NavigateTo: the scene " + name + " is not in this build");
        return;
    }
    engine::Scenes::load(name);
}
