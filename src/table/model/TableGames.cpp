#include "table/model/TableGames.h"

#include <memory>

#include "app/GameApplication.h"
#include "engine/Subscription.h"
#include "session/routing/TableMessageRouter.h"
#include "table/model/GenericGame.h"
#include "table/model/GenericMeldGame.h"
#include "table/routing/GameTransportPacketProcessor.h"

engine::Subscription TableGames::install() {
    auto held = std::make_shared<engine::Subscriptions>();
    *held += GameTransportPacketProcessor::install();
    for (int id : GAME_IDS) {
        GameApplication::registerGame(id, [id]() -> std::shared_ptr<GameModel> {
            if (GenericMeldGame::isMeldGameId(id)) return std::make_shared<GenericMeldGame>(id);
            return std::make_shared<GenericGame>(id);
        });
        *held += TableMessageRouter::gameRows(id, GenericGame::rows());
    }
    return engine::Subscription(held, [held] { held->clear(); });
}
