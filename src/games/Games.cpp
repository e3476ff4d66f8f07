#include "games/Games.h"

#include <memory>

#include "games/maubinh/MauBinh.h"
#include "table/model/TableGames.h"

engine::Subscription Games::install() {
    auto held = std::make_shared<engine::Subscriptions>();
    *held += TableGames::install();
    *held += MauBinh::install();
    return engine::Subscription(held, [held] { held->clear(); });
}

void Games::registerScenes() {
    MauBinh::registerScenes();
}
