// The game server's table messages, through the table router into the rows of the game the table is, on a table
// just seated and on one just dealt. The first byte of an input picks the game and whether the hand was dealt; the
// rest is the message as it came off the wire. Whatever it says, the table scene stays, the user's seat stays drawn
// unless the message took the user off it, and the clock runs on.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "app/DB.h"
#include "app/GameApplication.h"
#include "base/Debug.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/services/MemorySecretStore.h"
#include "engine/services/NetProbes.h"
#include "engine/services/Prefs.h"
#include "engine/services/Settings.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "session/routing/TableMessageRouter.h"
#include "table/GameScene.h"
#include "table/model/Game.h"
#include "table/model/GameIds.h"
#include "table/model/TableGames.h"
#include "table/seats/ThisPlayer.h"

namespace {

// The games whose rows are their own, each with its normal deal.
struct Table {
    int gameId;
    const char* deal;
};
const Table TABLES[] = {
    {GAME_ID_TIENLEN, R"({"evt":"lc","Arr":[1,14,27,40,2,15,28,41,3,16,29,42,5],"NName":"lan"})"},
    {GAME_ID_SAM, R"({"evt":"lc","Arr":[1,14,27,40,2,15,28,41,3,16,29,42,5],"NName":"lan"})"},
    {GAME_ID_BINH, R"({"evt":"lc","data":"[1,14,27,40,2,15,28,41,3,16,29,42,5]"})"},
    {GAME_ID_POKER, R"({"evt":"lc","Arr":[1,14],"NName":"lan"})"},
    {GameType::TALA, R"({"evt":"lc","Arr":[1,14,27,40,2,15,28,41,3],"NName":"lan"})"},
};
constexpr const char* SEATED =
    R"({"evt":"stable","data":"{\"N\":\"B\",\"M\":1000,\"Id\":3,\"T\":0,\"AG\":10,\"V\":0,\"ArrP\":[)"
    R"({\"N\":\"me\",\"AG\":500000,\"isStart\":true},{\"N\":\"lan\",\"AG\":400000,\"isStart\":true,\"D\":1},)"
    R"({\"N\":\"minh\",\"AG\":300000,\"isStart\":true}]}"})";

class Rig {
  public:
    Rig() {
        engine::MainThread::markMainThread();
        Debug::setConsole([](Debug::Level, std::string_view, const engine::Node*) {});
        GameApplication::start(engine::Settings::defaults());
        GameApplication::DEBUG_ON = true;  // no server: the watchdog stays out of it
        engineOwner = std::make_unique<engine::Engine>();
        engine::NetProbes::install(std::make_shared<engine::FakeNetProbes>());
        DB::getInstance().attach(std::make_shared<engine::Prefs>(scratch / "prefs.json"),
                                 std::make_shared<engine::MemorySecretStore>());
        ClientScenes::registerAll();
        tables = TableGames::install();
    }

    // The table of `gameId` with the user and two others seated, dealt when asked; only when it is not that
    // already (a new table costs a scene load).
    void seat(int gameId, const char* deal) {
        const bool same = gameId == currentGame && (deal != nullptr) == dealt && seatStands();
        if (same) return;
        GameApplication::user().updateData(1001, 500000, "me", 0);
        GameApplication::user().setInGameName("");
        connection = ServerClient::create();
        connection->gameId = gameId;
        GameApplication::setConnection(connection);
        GameApplication::setGame(nullptr);
        engine::Scenes::load(GameApplication::GAMESCENE);
        for (int i = 0; i < 10 && !GameApplication::gameScene(); ++i) frames(1);
        fuzz::check(GameApplication::gameScene() != nullptr, "the table scene did not start");
        TableMessageRouter::inject(gameId, SEATED);
        frames(2);
        if (deal) {
            TableMessageRouter::inject(gameId, deal);
            engineOwner->advance(1.2, engine::Time::FIXED_DELTA);
        }
        currentGame = gameId;
        dealt = deal != nullptr;
    }

    void feed(int gameId, std::string_view text) {
        TableMessageRouter::inject(gameId, text);
        frames(3);
        engineOwner->advance(0.4, engine::Time::FIXED_DELTA);
        GameScene* scene = GameApplication::gameScene();
        fuzz::check(scene != nullptr && scene->isTableScene(), "the table scene is gone");
        // A message may take the user off the seat (a leave, a kick); the next input seats the user again.
        if (!seatStands()) currentGame = 0;
    }

  private:
    bool seatStands() const {
        auto game = Game::current();
        return GameApplication::gameScene() && game && game->thisPlayer && game->thisPlayer->rectTransform &&
               game->thisPlayer->rectTransform->activeInHierarchy();
    }
    void frames(int n) { engineOwner->frames(n, engine::Time::FIXED_DELTA); }

    fuzz::ScratchDir scratch;
    std::unique_ptr<engine::Engine> engineOwner;
    engine::Subscription tables;
    std::shared_ptr<ServerClient> connection;
    int currentGame = 0;
    bool dealt = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The rig lives as long as the process and is never destroyed: torn down at exit, its engine would destroy the
    // table scene after the statics the scene still uses on its way out (the current scene's handle) are gone. The
    // program ends its engine in main, before any static goes.
    static Rig& rig = *new Rig;
    constexpr std::size_t COUNT = sizeof(TABLES) / sizeof(TABLES[0]);
    const Table& table = TABLES[(data[0] >> 1) % COUNT];
    rig.seat(table.gameId, (data[0] & 1) ? table.deal : nullptr);
    rig.feed(table.gameId, fuzz::text(data + 1, size - 1));
    return 0;
}
