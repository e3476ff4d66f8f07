#pragma once
// The service messages of the shop, the mail box, the chat rooms, the bonuses and the profile forms. What a
// person typed (a receiver, a mail, a chat line, a password, a phone number) goes out as a string whatever it holds.
#include <string>

#include "base/Gold.h"
#include "json/JSONNode.h"
#include "session/OutgoingMessage.h"

namespace CommerceSends {

// A phone card of value "M" VND from carrier "T".
inline constexpr OutgoingMessage cashOut{SERVICE, "cashout", Field<Gold::Amount>{"M"}, Field<QuotedText>{"T"}};
inline constexpr OutgoingMessage deleteCashOut{SERVICE, "deleteCardByID", Field<Gold::Id>{"ID"}};
// Gold "AG" to the account "Name".
inline constexpr OutgoingMessage transferGold{SERVICE, "10", Field<Gold::Amount>{"AG"}, Field<QuotedText>{"Name"}};

// The mail service "15", told apart by its kind "T" (a list of kind and page is SessionSends::queryMail): one mail
// read, the gold of mails taken, mails deleted (both with the ids in "Arr"), a mail sent to "NN".
inline constexpr OutgoingMessage mailRead{SERVICE, "15", Fixed<1>{"T"}, Field<Gold::Id>{"ID"}};
inline constexpr OutgoingMessage mailTakeGold{SERVICE, "15", Fixed<2>{"T"}, Field<JSONNode>{"Arr"}};
inline constexpr OutgoingMessage mailDelete{SERVICE, "15", Fixed<3>{"T"}, Field<JSONNode>{"Arr"}};
inline constexpr OutgoingMessage mailSend{SERVICE, "15", Fixed<7>{"T"}, Field<QuotedText>{"NN"},
                                          Field<QuotedText>{"D"}};

// A chat line "16" of kind "T" from "N" (the user's name and "#" and the level): to the room, to one person "NN",
// or to the players of game "G".
inline constexpr OutgoingMessage chatLine{SERVICE, "16", Field<int>{"T"}, Field<std::string>{"N"},
                                          Field<QuotedText>{"D"}};
inline constexpr OutgoingMessage chatPrivate{
    SERVICE, "16", Field<int>{"T"}, Field<std::string>{"N"}, Field<QuotedText>{"NN"}, Field<QuotedText>{"D"}};
inline constexpr OutgoingMessage chatGame{
    SERVICE, "16", Field<int>{"T"}, Field<std::string>{"N"}, Field<int>{"G"}, Field<QuotedText>{"D"}};

// The daily bonus of day "day", and the daily spin.
inline constexpr OutgoingMessage dailyBonus{SERVICE, "dp", Field<int>{"day"}};
inline constexpr OutgoingMessage dailySpin{SERVICE, "siamdaily"};

// The profile: the avatar "A", the form (name "N", phone "M", birthday "D"; the other fields empty), a name for a
// social-network account, a new password.
inline constexpr OutgoingMessage changeAvatar{SERVICE, "changea", Field<int>{"A"}};
inline constexpr OutgoingMessage profile{
    SERVICE,    "pf",       Fixed<1>{"G"}, Field<QuotedText>{"N"}, Blank{"Id"}, Field<QuotedText>{"M"},
    Blank{"J"}, Blank{"A"}, Blank{"E"},    Field<QuotedText>{"D"}};
inline constexpr OutgoingMessage registerName{SERVICE, "RUF", Field<QuotedText>{"U"}};
inline constexpr OutgoingMessage changePassword{SERVICE, "changepass", Field<QuotedText>{"OP"},
                                                Field<QuotedText>{"NP"}};

}  // namespace CommerceSends
