#pragma once
// The service messages of the application shell: the answers to the login data and to a reconnection, the search
// for another table, and a store receipt.
#include <string>

#include "session/OutgoingMessage.h"

namespace AppSends {

// After the login data: the referrer "data", the e-mail and the version, then the "7" request.
inline constexpr OutgoingMessage referrer{SERVICE, "ref", Field<std::string>{"data"}, Field<std::string>{"email"},
                                          Field<std::string>{"version"}};
inline constexpr OutgoingMessage afterLogin{SERVICE, "7"};
// The answer to the server's "reconnect": the table and the game.
inline constexpr OutgoingMessage reconnect{SERVICE, "reconnect", Field<int>{"tableid"}, Field<int>{"gameid"}};
// Another table, when the one joined is full.
inline constexpr OutgoingMessage searchAgain{SERVICE, "searchTRe"};
// A store receipt, which the server checks before it credits the gold.
inline constexpr OutgoingMessage storeReceipt{SERVICE, "iap_ios", Field<std::string>{"receipt_encoded64"}};

}  // namespace AppSends
