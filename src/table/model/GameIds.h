#pragma once
// The game ids under the names the table core has used for them, read from the catalogue. The card rules name
// those whose card numbering or size differs (Xi To, Mau Binh, 9K) in a layer of their own; they must agree.
#include "session/GameType.h"
#include "table/rules/Card.h"

inline constexpr int GAME_ID_TIENLEN = GameType::TIENLEN;
inline constexpr int GAME_ID_POKER = GameType::POKER;
inline constexpr int GAME_ID_LIENG = GameType::LIENG;
inline constexpr int GAME_ID_SAM = GameType::SAM;
static_assert(GAME_ID_XITO == GameType::XITO && GAME_ID_BINH == GameType::BINH && GAME_ID_9K == GameType::G9K);
