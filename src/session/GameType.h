#pragma once
// The game catalogue: the game and screen ids of the whole client, as the server and the boot configuration give
// them, and one row for each game the client knows by name. Every screen and registry that needs a fact about a
// game reads it here (its titles, logo, seat count, family, whether it has a table model); a new game is one row.
//
//     const GameInfo* info = GameCatalogue::find(8004);   // none for an id without a row
//     for (int id : GameCatalogue::TABLE_IDS) ...         // the ids that have a table model
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "texts/TextKey.h"

struct GameType {
    static constexpr int TALA = 8006;
    static constexpr int BACAY = 8002;
    static constexpr int TIENLEN = 8005;
    static constexpr int BINH = 8004;
    static constexpr int LIENG = 8010;
    static constexpr int LUCKYCARD = 8801;
    static constexpr int AUCTION = 8802;
    static constexpr int XITO = 8003;
    static constexpr int CHAN = 8007;
    static constexpr int SAM = 8012;
    static constexpr int ROULETTE = 9006;
    static constexpr int XOSO = 1004;
    static constexpr int CARO = 8009;
    static constexpr int POKER = 8008;
    static constexpr int BONGDA = 1003;
    static constexpr int XOCDIA = 8013;
    static constexpr int TEST = 1000;
    static constexpr int GAME_DOITHUONG = 1001;
    static constexpr int BANK_FUNCTION = 1112;
    static constexpr int BANK_SABLON = 1006;
    static constexpr int SLOTS = 1008;
    static constexpr int G9K = 8020;
    static constexpr int DUMMY = 8021;
    static constexpr int DUNGSI = 8016;
    static constexpr int NEWS = 1007;
    static constexpr int PAYMENT = 1009;
    static constexpr int GATE = 8005;  // the same value as TIENLEN
    static constexpr int BAIMAYMAN = 1005;
};

// The families whose tables share their seat operations and their folder under src/games.
enum class GameFamily { None, Shedding, MauBinh, Betting, XocDia, Chan, Meld, Roulette, MiniGame, Service };

// The create-table dialog's options of a game's own, beside the stake and the seats.
enum class TableOptions { None, Chan, XiTo };

struct GameInfo {
    int id = 0;
    // The game's word: the lobby art's name part ("lb_<key>_sablon") and the logo's ("logo_<key>").
    std::string_view key;
    // The table model's class (the log names it); none for a game without a table.
    const char* modelClass = nullptr;
    // The lobby header's title: a text of the text tables where one exists, else the literal.
    std::string_view lobbyTitle;
    std::optional<TextKey> lobbyTitleKey;
    // The label that names the connected game on the table and lobby screens.
    std::string_view tableTitle;
    // The home grid tile's name, and whether the grid shows the game at all.
    std::string_view gridName;
    bool onGrid = false;
    // The logo's index in the grid's picture list: the common editions' and GNX's.
    int gridLogo = 0;
    int gridLogoNX = 0;
    // The tile's place on GNX's own home grid, which is also its logo's index in that grid's short picture list
    // (GameListControlDummy); -1: not on that grid.
    int gridPlaceNX = -1;
    // The game's name in the analytics events; empty: its id.
    std::string_view trackingName;
    std::string_view logo;
    // The most players a table can be made for (a new table offers 2 .. seats).
    int seats = 4;
    GameFamily family = GameFamily::None;
    // The game's position in the leaderboard's game tabs; -1: not there.
    int boardTab = -1;
    // The lobby's leaderboard and hero board buttons open the boards; false: the game has none of its own to show
    // there (the buttons say so, or open the mail in GKR).
    bool lobbyBoards = true;
    // The room list keeps its two last rooms (not one) out of the choosable range.
    bool roomsKeepTwo = false;
    // The table shows the jackpot ("jp", "jpw").
    bool jackpot = false;
    // The table starts hands without a ready step.
    bool autoReady = false;
    // The name the table scene writes on its felt; empty: none.
    std::string_view feltTitle;
    // The table is a floor, not a felt (its own corner buttons, no title on it).
    bool tableFloor = false;
    // The scale of a seat's view, and what separates the parts of the table's information line.
    float seatScale = 1;
    // The scale of the user's own hand cards, and the size of a card's view at the table.
    float handScale = 1.5f;
    int cardWidth = 70;
    int cardHeight = 94;
    // The table numbers its cards' suits from clubs, one step on from the poker numbering (9K).
    bool suitsFromClubs = false;
    std::string_view infoSeparator = "\n";
    // Which of the scene's two invite pictures an empty seat shows (1 or 2).
    int invitePicture = 1;
    // The set word of the table chat's ready phrases (gamescene_chatpanel_quickchat_<word>_chat1..10); empty:
    // the generic set.
    std::string_view chatPhrases;
    // Chan's three switches (house rules) or Xi To's deal choice in the create-table dialog.
    TableOptions tableOptions = TableOptions::None;
    // The seats keep the four-seat places whatever their number, and two players do not sit face to face.
    bool fourPlaces = false;
    // While a hand is played the user's seat moves aside, to this x. The betting tables keep it at its place: their
    // hands deal it none of the shedding tables' wide row.
    bool userSeatMoves = true;
    float playingSeatX = -440;
    // The table has ready and start buttons between hands.
    bool readyButtons = true;
    // Every seat of a table snapshot ("stable") counts as ready.
    bool seatsJoinReady = false;
    // A seat's gold line leads with the seat's points.
    bool seatPoints = false;
    // The queen of spades and the two of clubs carry a star.
    bool starredCards = false;
    // The lobby and the table stand on the bowl's art, not on the card felt.
    bool bowlArt = false;
    // The player layer shows the dealer.
    bool dealer = false;
    // The gold a table asks of whoever joins it, in stakes: the lobby shows a table of a higher stake disabled.
    int joinGoldStakes = 10;
    // The game's own name of three of a kind in its results (Lieng's "Sáp"); none: the tables' common one.
    std::optional<TextKey> threeOfAKindText;

    constexpr bool hasTable() const { return modelClass != nullptr; }
};

namespace game_catalogue_rows {
using F = GameFamily;
// A row names only what it has; the rest keeps its default.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
inline constexpr std::array ROWS = {
    GameInfo{.id = GameType::BACAY,
             .key = "bacay",
             .lobbyTitle = "Ba Cây",
             .tableTitle = "Ba Cây",
             .trackingName = "Ba Cay",
             .logo = "logo_bacay",
             .seats = 9,
             .family = F::Betting},
    GameInfo{.id = GameType::XITO,
             .key = "xito",
             .modelClass = "GameXiTo",
             .lobbyTitle = "Xì Tố",
             .tableTitle = "Xì Tố",
             .gridName = "Xì tố",
             .onGrid = true,
             .gridLogo = 10,
             .gridLogoNX = 10,
             .trackingName = "Xi To",
             .logo = "logo_xito",
             .seats = 5,
             .family = F::Betting,
             .boardTab = 2,
             .roomsKeepTwo = true,
             .feltTitle = "Xì Tố",
             .cardWidth = 66,
             .cardHeight = 89,
             .chatPhrases = "xito",
             .tableOptions = TableOptions::XiTo,
             .userSeatMoves = false},
    GameInfo{.id = GameType::BINH,
             .key = "binh",
             .modelClass = "GameBinh",
             .lobbyTitle = "Binh",
             .tableTitle = "Mậu Binh",
             .gridName = "Binh",
             .onGrid = true,
             .gridLogo = 1,
             .gridLogoNX = 1,
             .trackingName = "Binh",
             .logo = "logo_binh",
             .family = F::MauBinh,
             .boardTab = 3,
             .roomsKeepTwo = true,
             .jackpot = true,
             .feltTitle = "Mậu Binh",
             .cardWidth = 84,
             .cardHeight = 106,
             .chatPhrases = "binh",
             .playingSeatX = -380},
    GameInfo{.id = GameType::TIENLEN,
             .key = "tienlen",
             .modelClass = "GameTienLen",
             .lobbyTitle = "Tiến Lên",
             .tableTitle = "Tiến Lên",
             .gridName = "Tiến lên",
             .onGrid = true,
             .gridLogo = 9,
             .gridLogoNX = 9,
             .trackingName = "Tien Len",
             .logo = "logo_tienlen",
             .family = F::Shedding,
             .boardTab = 0,
             .feltTitle = "Tiến Lên",
             .chatPhrases = "tienlen"},
    GameInfo{.id = GameType::TALA,
             .key = "tala",
             .modelClass = "GameTaLa",
             .lobbyTitle = "Phỏm",
             .tableTitle = "Phỏm",
             .gridName = "Tá lả",
             .onGrid = true,
             .gridLogo = 8,
             .gridLogoNX = 8,
             .trackingName = "Phom",
             .logo = "logo_tala",
             .family = F::Meld,
             .boardTab = 1,
             .feltTitle = "Phỏm",
             .chatPhrases = "tala"},
    GameInfo{.id = GameType::CHAN,
             .key = "chan",
             .modelClass = "GameChan",
             .lobbyTitle = "Chắn",
             .tableTitle = "Chắn",
             .gridName = "Chắn",
             .onGrid = true,
             .gridLogo = 3,
             .gridLogoNX = 3,
             .trackingName = "Chan",
             .logo = "logo_chan",
             .family = F::Chan,
             .boardTab = 5,
             .tableFloor = true,
             .chatPhrases = "chan",
             .tableOptions = TableOptions::Chan,
             .userSeatMoves = false},
    GameInfo{.id = GameType::POKER,
             .key = "poker",
             .modelClass = "GamePoker",
             .lobbyTitleKey = TextKey::lobby_game_name_poker,
             .tableTitle = "Poker",
             .gridName = "Poker",
             .onGrid = true,
             .gridLogo = 5,
             .gridLogoNX = 2,
             .gridPlaceNX = 2,
             .trackingName = "Poker",
             .logo = "logo_poker",
             .seats = 9,
             .family = F::Betting,
             .autoReady = true,
             .feltTitle = "Poker",
             .chatPhrases = "poker",
             .userSeatMoves = false},
    GameInfo{.id = GameType::LIENG,
             .key = "lieng",
             .modelClass = "GameLieng",
             .lobbyTitle = "Liêng",
             .tableTitle = "Liêng",
             .gridName = "Liêng",
             .onGrid = true,
             .gridLogo = 4,
             .gridLogoNX = 4,
             .trackingName = "Lieng",
             .logo = "logo_lieng",
             .seats = 9,
             .family = F::Betting,
             .boardTab = 4,
             .roomsKeepTwo = true,
             .autoReady = true,
             .feltTitle = "Liêng",
             .chatPhrases = "lieng",
             .userSeatMoves = false,
             .threeOfAKindText = TextKey::gameplay_group_card_type_sap},
    GameInfo{.id = GameType::SAM,
             .key = "samloc",
             .modelClass = "GameSam",
             .lobbyTitle = "Sâm Lốc",
             .tableTitle = "Sâm Lốc",
             .gridName = "Sâm lốc",
             .onGrid = true,
             .gridLogo = 7,
             .gridLogoNX = 7,
             .trackingName = "Sam",
             .logo = "logo_samloc",
             .seats = 5,
             .family = F::Shedding,
             .boardTab = 6,
             .feltTitle = "Sâm Lốc",
             .chatPhrases = "sam"},
    GameInfo{.id = GameType::XOCDIA,
             .key = "xocdia",
             .modelClass = "GameXocDia",
             .lobbyTitleKey = TextKey::lobby_game_name_xocdia,
             .tableTitle = "Xóc Đĩa",
             .gridName = "Xóc đĩa",
             .onGrid = true,
             .gridLogo = 11,
             .gridLogoNX = 4,
             .gridPlaceNX = 4,
             .trackingName = "Xoc Dia",
             .logo = "logo_xocdia",
             .seats = 9,
             .family = F::XocDia,
             .lobbyBoards = false,
             .roomsKeepTwo = true,
             .autoReady = true,
             .tableFloor = true,
             .invitePicture = 2,
             .chatPhrases = "xocdia",
             .userSeatMoves = false,
             .readyButtons = false,
             .seatsJoinReady = true,
             .bowlArt = true},
    GameInfo{.id = GameType::G9K,
             .key = "9k",
             .modelClass = "Game9K",
             .lobbyTitleKey = TextKey::lobby_game_name_poker9k,
             .tableTitle = "9K",
             .gridName = "9K",
             .onGrid = true,
             .gridLogo = 13,
             .gridLogoNX = 13,
             .gridPlaceNX = 0,
             .logo = "logo_9k",
             .seats = 9,
             .family = F::Betting,
             .autoReady = true,
             .feltTitle = "9K",
             .seatScale = 0.9f,
             .suitsFromClubs = true,
             .infoSeparator = " ",
             .userSeatMoves = false,
             .dealer = true},
    GameInfo{.id = GameType::DUMMY,
             .key = "dummy",
             .modelClass = "GameDummy",
             .lobbyTitleKey = TextKey::lobby_game_name_dummy,
             .tableTitle = "Dummy",
             .gridName = "Dummy",
             .onGrid = true,
             .gridLogo = 14,
             .gridLogoNX = 14,
             .gridPlaceNX = 1,
             .logo = "logo_dummy",
             .family = F::Meld,
             .feltTitle = "ดัมมี่",
             .seatScale = 0.9f,
             .handScale = 1.38f,
             .infoSeparator = " ",
             .chatPhrases = "tala",
             .fourPlaces = true,
             .userSeatMoves = false,
             .seatPoints = true,
             .starredCards = true,
             .joinGoldStakes = 200},
    GameInfo{.id = GameType::BONGDA,
             .key = "bongda",
             .gridName = "Bóng đá",
             .onGrid = true,
             .gridLogo = 2,
             .gridLogoNX = 2,
             .family = F::MiniGame},
    GameInfo{.id = GameType::XOSO, .key = "xoso", .gridName = "Xổ số", .onGrid = true, .family = F::MiniGame},
    GameInfo{.id = GameType::BANK_SABLON,
             .key = "bank",
             .gridName = "Bank",
             .gridLogo = 12,
             .gridLogoNX = 12,
             .family = F::Service},
    GameInfo{.id = GameType::SLOTS,
             .key = "slots",
             .gridName = "Slots",
             .gridLogo = 11,
             .gridLogoNX = 11,
             .family = F::MiniGame},
    GameInfo{.id = GameType::ROULETTE,
             .key = "roulette",
             .gridName = "Roulette",
             .onGrid = true,
             .gridLogo = 6,
             .gridLogoNX = 3,
             .gridPlaceNX = 3,
             .family = F::Roulette},
};
#pragma GCC diagnostic pop

constexpr bool uniqueIds() {
    for (std::size_t i = 0; i < ROWS.size(); ++i)
        for (std::size_t j = i + 1; j < ROWS.size(); ++j)
            if (ROWS[i].id == ROWS[j].id) return false;
    return true;
}
static_assert(uniqueIds(), "two catalogue rows share a game id");

constexpr std::size_t tableCount() {
    return static_cast<std::size_t>(
        std::count_if(ROWS.begin(), ROWS.end(), [](const GameInfo& g) { return g.hasTable(); }));
}

constexpr std::array<int, tableCount()> tableIds() {
    std::array<int, tableCount()> ids{};
    std::size_t n = 0;
    for (const GameInfo& g : ROWS)
        if (g.hasTable()) ids[n++] = g.id;
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The rows that hold a place (0, 1, ...) in the member `place` (-1: none), counted and listed by place.
template <int GameInfo::*place>
constexpr std::size_t placedCount() {
    return static_cast<std::size_t>(
        std::count_if(ROWS.begin(), ROWS.end(), [](const GameInfo& g) { return g.*place >= 0; }));
}

template <int GameInfo::*place>
constexpr std::array<int, placedCount<place>()> placedIds() {
    std::array<int, placedCount<place>()> ids{};
    for (const GameInfo& g : ROWS)
        if (g.*place >= 0) ids[static_cast<std::size_t>(g.*place)] = g.id;
    return ids;
}
}  // namespace game_catalogue_rows

struct GameCatalogue {
    static constexpr const auto& ROWS = game_catalogue_rows::ROWS;
    // The ids that have a table model, in ascending order.
    static constexpr auto TABLE_IDS = game_catalogue_rows::tableIds();
    // The leaderboard's game tabs, in tab order.
    static constexpr auto BOARD_IDS = game_catalogue_rows::placedIds<&GameInfo::boardTab>();
    // The tiles of GNX's own home grid, in grid order.
    static constexpr auto GRID_IDS_NX = game_catalogue_rows::placedIds<&GameInfo::gridPlaceNX>();

    // The row of an id, or none.
    static constexpr const GameInfo* find(int id) {
        for (const GameInfo& g : ROWS)
            if (g.id == id) return &g;
        return nullptr;
    }
    // The row of an id; for an id without one, a row with every trait at its default.
    static constexpr GameInfo NONE{};
    static constexpr const GameInfo& of(int id) {
        const GameInfo* g = find(id);
        return g ? *g : NONE;
    }
    static constexpr bool hasTable(int id) {
        const GameInfo* g = find(id);
        return g && g->hasTable();
    }
    static constexpr GameFamily familyOf(int id) {
        const GameInfo* g = find(id);
        return g ? g->family : GameFamily::None;
    }
};

static_assert(GameCatalogue::TABLE_IDS.size() == 11);
static_assert(GameCatalogue::BOARD_IDS[0] == GameType::TIENLEN);
