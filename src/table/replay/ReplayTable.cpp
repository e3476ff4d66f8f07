#include "table/replay/ReplayTable.h"

#include "app/DB.h"
#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/services/Prefs.h"
#include "session/ServerClient.h"

namespace {

constexpr int DEFAULT_GAME = 8005;

}  // namespace

void ReplayTable::begin() {
    if (saved_) return;
    Saved s;
    s.live = GameApplication::connection();
    s.user = GameApplication::user();
    engine::Prefs& prefs = DB::getInstance().prefs();
    // An absent key stays an empty optional, and end() then deletes the key instead of writing a
    // default.
    if (prefs.has(DB::K_OnPlayingGame)) s.playing = prefs.getInt(DB::K_OnPlayingGame);
    if (prefs.has(DB::K_LastTimeGameStart)) s.playingSince = prefs.getString(DB::K_LastTimeGameStart);
    // Never connected, so every send ends as "not sent"; always "connecting", so the watchdog signs in no one.
    s.standIn = ServerClient::create();
    s.standIn->setOnConnecting(true);
    s.standIn->gameId = s.live ? s.live->gameId.load() : DEFAULT_GAME;
    s.standIn->tableId = TABLE_ID;
    if (s.live) s.standIn->currentRoom = s.live->currentRoom;
    GameApplication::setConnection(s.standIn);
    GameApplication::setGame(nullptr);
    saved_ = std::move(s);
    Debug::Log("replay: offline table for game " + std::to_string(saved_->standIn->gameId.load()));
}

void ReplayTable::end() {
    if (!saved_) return;
    Saved s = std::move(*saved_);
    // Emptied before anything is restored, so active() is already false during the steps below.
    saved_.reset();
    GameApplication::setGame(nullptr);
    GameApplication::setConnection(s.live);
    GameApplication::user() = s.user;
    engine::Prefs& prefs = DB::getInstance().prefs();
    if (s.playing)
        prefs.setInt(DB::K_OnPlayingGame, *s.playing);
    else
        prefs.deleteKey(DB::K_OnPlayingGame);
    if (s.playingSince)
        prefs.setString(DB::K_LastTimeGameStart, *s.playingSince);
    else
        prefs.deleteKey(DB::K_LastTimeGameStart);
    prefs.save();
    Debug::Log("replay: back on the live connection");
}

bool ReplayTable::active() {
    return saved_.has_value();
}

std::shared_ptr<ServerClient> ReplayTable::standIn() {
    return saved_ ? saved_->standIn : nullptr;
}
