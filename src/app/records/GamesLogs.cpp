#include "app/records/GamesLogs.h"

#include "app/GameApplication.h"
#include "base/Debug.h"

void GamesLogs::newLog() {
    current = Log{GameApplication::connectionGameId(), "notset", {}, false};
    Debug::LogError("new game log: id is notset");
}
