#pragma once
// The game ids under the names the table core has used for them, read from the catalogue.
#include "session/GameType.h"

inline constexpr int GAME_ID_TIENLEN = GameType::TIENLEN;
inline constexpr int GAME_ID_POKER = GameType::POKER;
inline constexpr int GAME_ID_LIENG = GameType::LIENG;
inline constexpr int GAME_ID_SAM = GameType::SAM;
inline constexpr int GAME_ID_XITO = GameType::XITO;
inline constexpr int GAME_ID_BINH = GameType::BINH;
inline constexpr int GAME_ID_9K = GameType::G9K;
