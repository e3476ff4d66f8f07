#include "texts/Strings_VI.h"

namespace {
constexpr int LIENG_GAME_ID = 8010;
}

Strings_VI::Strings_VI() : Strings(Language{vietnameseTextTable(), "<vi>", "</vi>", "Textures/flags/flag_vn"}) {}

std::string Strings_VI::gameplay_group_card_type_threeofakind() const {
    const auto& gameId = environment().connectionGameId;
    if (gameId && gameId() == LIENG_GAME_ID) return "Sáp";
    return Strings::gameplay_group_card_type_threeofakind();
}
