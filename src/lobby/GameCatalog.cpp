/*
 * Answers questions about game ids from one fixed table, which lookups scan from the top.
 */
#include "lobby/GameCatalog.h"

#include <array>

namespace {

constexpr std::array<GameCatalog, 16> ENTRIES = {{
    {8005, "logo_tienlen", "Tiến lên"},
    {8012, "logo_samloc", "Sâm lốc"},
    {8004, "logo_binh", "Mậu Binh"},
    {8006, "logo_tala", "Tá lả"},
    {8007, "logo_chan", "Chắn"},
    {8008, "logo_poker", "Poker"},
    {8003, "logo_xito", "Xì tố"},
    {8010, "logo_lieng", "Liêng"},
    {8020, "logo_9k", "9K"},
    {8021, "logo_dummy", "Dummy"},
    {8013, "logo_xocdia", "Xóc đĩa"},
    {9006, "logo_roulette", "Roulette"},
    {8002, "logo_bacay", "Ba Cây"},
    {1003, "logo_bongda", "Bóng đá"},
    {1004, "logo_xoso", "Xổ số"},
    {1006, "logo_bank", "Bank"},
}};

}  // namespace

const GameCatalog* GameCatalog::of(int id) {
    for (const auto& entry : ENTRIES)
        if (entry.id == id) return &entry;
    return nullptr;
}

const std::vector<int>& GameCatalog::defaultGames() {
    // Four ids of ENTRIES are left out here: 8002, 1003, 1004 and 1006.
    static const std::vector<int> ids = {8005, 8012, 8004, 8006, 8007, 8008, 8003, 8010, 8020, 8021, 8013, 9006};
    return ids;
}

bool GameCatalog::isTableGame(int id) {
    // The range and the table must agree: 9006 has an entry but lies outside the range, while 8009
    // lies inside it but has no entry, so both give false.
    return id >= 8003 && id <= 8021 && id != 8002 && of(id);
}
