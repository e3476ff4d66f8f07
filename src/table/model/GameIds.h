#pragma once
// The game ids that the table core treats apart (the connection's game id, chosen at sign-in). The card rules name
// those whose card numbering differs (Xi To, Mau Binh, 9K, Dummy); the rest are the table's.
#include "table/rules/Card.h"

inline constexpr int GAME_ID_TIENLEN = 8005;
inline constexpr int GAME_ID_TALA = 8006;
inline constexpr int GAME_ID_CHAN = 8007;
inline constexpr int GAME_ID_POKER = 8008;
inline constexpr int GAME_ID_LIENG = 8010;
inline constexpr int GAME_ID_SAM = 8012;
inline constexpr int GAME_ID_XOCDIA = 8013;
