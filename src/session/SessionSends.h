#pragma once
// The messages the connection's own named sends put on the two channels.
#include <cstdint>
#include <string>

#include "session/OutgoingMessage.h"

namespace SessionSends {

// The service channel.
inline constexpr OutgoingMessage selectGame{SERVICE, "selectG", Field<int>{"gameid"}};
inline constexpr OutgoingMessage selectRoom{SERVICE, "selectR", Field<int>{"gameid"}, Field<int>{"id"}};
// The mail list of kind "T", page "P" (10 and 1: the inbox's first page).
inline constexpr OutgoingMessage queryMail{SERVICE, "15", Field<int>{"T"}, Field<int>{"P"}};
inline constexpr OutgoingMessage cashOutHistory{SERVICE, "getListCashOut"};
inline constexpr OutgoingMessage userGold{SERVICE, "uag"};
inline constexpr OutgoingMessage logout{SERVICE, "logout"};

// The table channel. The start button shows only between hands; a ready comes from the table's ready button
// (between hands too) and from Dummy's result panel, which may still stand when the next hand is dealt.
inline constexpr OutgoingMessage ready{TABLE, "rtable", TableStates::ANY};
inline constexpr OutgoingMessage start{TABLE, "sgame", TableStates::WAITING};
inline constexpr OutgoingMessage kick{TABLE, "ktable", TableStates::ANY, Field<QuotedText>{"Name"}};
// A chat line, or with type "*f<0..5>" a thrown emoticon and "*e<1..12>" an animated one.
inline constexpr OutgoingMessage chat{TABLE,
                                      "chattable",
                                      TableStates::ANY,
                                      Field<QuotedText>{"Name"},
                                      Field<QuotedText>{"NName"},
                                      Field<QuotedText>{"Data"},
                                      Field<std::string>{"T"}};

}  // namespace SessionSends
