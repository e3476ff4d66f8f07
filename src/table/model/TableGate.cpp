/*
 * Locks the current connection and has TableTimer unlock that same one later, even if another has
 * replaced it; the weak pointer keeps no closed connection alive.
 */
#include "table/model/TableGate.h"

#include <memory>

#include "app/GameApplication.h"
#include "session/ServerClient.h"
#include "table/model/TableTimer.h"

void TableGate::hold(float seconds) {
    const auto& connection = GameApplication::connection();
    if (!connection) return;
    connection->lockProcessing();
    std::weak_ptr<ServerClient> held = connection;
    TableTimer::after(seconds, [held] {
        if (auto c = held.lock()) c->unLockProcessing();
    });
}
