/*
 * Hooks the game's model, scene class and message rows into the program, and returns a
 * subscription whose end takes the rows and the scene class out again. Templates are registered
 * first, so they exist before a table scene instantiates them.
 */
#include "games/maubinh/MauBinh.h"

#include <memory>

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "games/maubinh/BinhDemo.h"
#include "games/maubinh/BinhGameTransportPacketProcessor.h"
#include "games/maubinh/BinhTemplates.h"
#include "games/maubinh/GameBinh.h"
#include "games/maubinh/GameSceneBinh.h"
#include "session/routing/TableMessageRouter.h"
#include "table/rules/Card.h"
#include "table/scene/GameSceneStart.h"

engine::Subscription MauBinh::install() {
    BinhTemplates::registerAll();
    GameApplication::registerGame(GAME_ID_BINH,
                                  []() -> std::shared_ptr<GameModel> { return std::make_shared<GameBinh>(); });
    GameSceneStart::registerSceneClass(GAME_ID_BINH,
                                       [](engine::Node& root) -> GameScene& { return root.add<GameSceneBinh>(); });
    // Shared, so that the teardown callback can still reach the row subscription after install has
    // returned.
    auto rows = std::make_shared<engine::Subscription>(
        TableMessageRouter::gameRows(GAME_ID_BINH, BinhGameTransportPacketProcessor::rows()));
    return engine::Subscription(rows, [rows] {
        // Rows go first, so messages stop being routed here before the scene class is withdrawn.
        rows->reset();
        GameSceneStart::registerSceneClass(GAME_ID_BINH, nullptr);
    });
}

void MauBinh::registerScenes() {
    BinhTemplates::registerAll();
    BinhDemo::registerScenes();
}
