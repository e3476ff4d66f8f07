#pragma once
// A declared message (session/OutgoingMessage.h) on the application's connection.
#include "app/GameApplication.h"
#include "session/OutgoingMessage.h"
#include "session/ServerClient.h"

// False when there is no connection, or when the open table's state refuses the message (logged).
template <class... F, class... V>
bool sendDeclared(const OutgoingMessage<F...>& message, V&&... values) {
    const auto& connection = GameApplication::connection();
    return connection && connection->send(message, std::forward<V>(values)...);
}
