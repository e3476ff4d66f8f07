// The game catalogue against what the screens show and what the table core holds: every row's titles are what the
// lobby header, the game label and the home grid show, its logo is packed in the art, and every game the table
// core registers has a row (and one without a row is refused).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/services/BundleFolder.h"
#include "engine/services/ContentBundle.h"
#include "lobby/home/GameListControl.h"
#include "lobby/home/GameName.h"
#include "lobby/rooms/LobbyScene.h"
#include "lobby/rooms/NewTableOptions.h"
#include "protocol/packets/Records.h"
#include "session/GameType.h"
#include "table/model/TableGames.h"
#include "texts/Strings.h"

namespace {

std::shared_ptr<engine::ContentBundle> artBundle() {
    auto loaded = engine::BundleFolder::loadAll(FERRO_BUNDLE_DIR, FERRO_BUNDLE_PLATFORM);
    for (auto& b : loaded.bundles)
        if (b->name() == "art") return b;
    return nullptr;
}

// The create-table dialog's own options come from the row: Chan's three switches, Xi To's deal choice, none for
// the others (all switches off here).
TEST(GameCatalogueTest, TheCreateTableDialogSendsTheOptionsItsRowNames) {
    engine::Engine engine;
    auto& options = engine::Node::create("NewTableOptions").add<NewTableOptions>();
    const struct {
        int game;
        std::vector<std::string> keys;
    } cases[] = {{GameType::CHAN, {"Type", "Guide", "Fail"}},
                 {GameType::XITO, {"Type"}},
                 {GameType::TIENLEN, {}},
                 {GameType::POKER, {}}};
    for (const auto& c : cases) {
        options.gameId = c.game;
        std::vector<std::string> keys;
        for (const auto& p : options.extraParams()) keys.push_back(p.key);
        EXPECT_EQ(keys, c.keys) << c.game;
    }
}

}  // namespace

TEST(GameCatalogueTest, EveryRowIsWhatTheScreensShow) {
    auto art = artBundle();
    ASSERT_TRUE(art);
    GameListControl grid;
    for (const GameInfo& row : GameCatalogue::ROWS) {
        SCOPED_TRACE(row.id);
        EXPECT_FALSE(row.key.empty());
        if (row.hasTable()) {
            const std::string lobby =
                row.lobbyTitleKey ? Strings::instance()->text(*row.lobbyTitleKey) : std::string(row.lobbyTitle);
            EXPECT_FALSE(lobby.empty());
            EXPECT_EQ(LobbyScene::titleOf(row.id), lobby);
            EXPECT_EQ(GameName::nameOf(row.id), row.tableTitle);
            EXPECT_FALSE(row.tableTitle.empty());
            EXPECT_EQ(LobbyScene::logoOf(row.id), row.logo);
            EXPECT_TRUE(art->contains(std::string(row.logo))) << row.logo << " is not in the art";
            EXPECT_GE(row.seats, 2);
            EXPECT_NE(row.family, GameFamily::None);
        }
        EXPECT_EQ(grid.gameIsAvalable(row.id), row.onGrid);
        EXPECT_EQ(grid.getNameGameByID(row.id), row.gridName);
        if (row.onGrid) {
            EXPECT_FALSE(row.gridName.empty());
        }
    }
    // An id without a row: nothing is named, the lobby falls back to a logo it has.
    EXPECT_EQ(GameName::nameOf(4242), "");
    EXPECT_EQ(LobbyScene::titleOf(4242), "");
    EXPECT_EQ(LobbyScene::logoOf(4242), "logo_tienlen");
    EXPECT_FALSE(grid.gameIsAvalable(4242));
}

// GNX's own home grid: the rows that have a place on it, in place order, each drawn with the logo at its place in
// that grid's short picture list.
TEST(GameCatalogueTest, GnxsOwnGridShowsTheRowsWithAPlaceOnIt) {
    const std::vector<int> tiles(GameCatalogue::GRID_IDS_NX.begin(), GameCatalogue::GRID_IDS_NX.end());
    EXPECT_EQ(tiles, (std::vector<int>{GameType::G9K, GameType::DUMMY, GameType::POKER, GameType::ROULETTE,
                                       GameType::XOCDIA}));
    GameListControlDummy grid;
    for (std::size_t place = 0; place < tiles.size(); ++place)
        EXPECT_EQ(grid.logoIndex(tiles[place]), static_cast<int>(place)) << tiles[place];
    EXPECT_EQ(grid.logoIndex(GameType::TIENLEN), 0) << "a game off that grid keeps the first picture";
}

TEST(GameCatalogueTest, EveryTableTheCoreHoldsHasARow) {
    engine::Engine engine;
    ClientScenes::registerAll();
    engine::Subscription tables = TableGames::install();
    for (int id : TableGames::GAME_IDS) {
        SCOPED_TRACE(id);
        const GameInfo* row = GameCatalogue::find(id);
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->hasTable());
        EXPECT_STREQ(GameApplication::modelClassOf(id), row->modelClass);
        EXPECT_TRUE(GameApplication::makeGame(id)) << "no model for a table id";
    }
    for (int id : {GameType::TIENLEN, GameType::SAM, GameType::BINH})
        EXPECT_TRUE(TableGames::entryOf(id)) << id << " has its own table";
    // Only behaviour is registered, and only for an id with a table row.
    EXPECT_FALSE(TableGames::registerGame(GameType::ROULETTE, {}));
    EXPECT_FALSE(TableGames::registerGame(4242, {}));
    EXPECT_FALSE(TableGames::entryOf(GameType::ROULETTE));
}
