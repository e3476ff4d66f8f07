#pragma once
// The two records of the common table events. A nested document travels as JSON text under "data": the parse
// the message's log line made of it is taken (NestedDocuments), else it is parsed here.
//
//   table record ("ctable", "stable", "vtable", "rjtable"):
//     "N" name, "M" stake, "Id" number, "T" type, "AG" minimum-gold factor (minimum gold = M x AG), "V" minimum
//     VIP, "ArrP" seat records in server seat order
//   seat record (the whole "data" of "jtable", an element of "ArrP" elsewhere):
//     "N" login name (the key of the seat), "AG" gold, "OV" second balance, "VIP", "isStart" ready, "IK" player
//     flag, "sIP" the player's address, "D" banker, "Av" built-in avatar, "FId" social id, "Url" avatar
// Absent numbers read as 0, absent flags as false, absent texts as empty.
#include <memory>
#include <optional>
#include <string>

#include "json/JSONNode.h"

class Game;
class Player;

namespace TableRecords {

// The "data" of a message as a JSON object or array; none (logged) when it is not one.
std::optional<JSONNode> data(const JSONNode& message);

// The avatar link of a seat record: the social picture when "FId" > 0, else the address of "Url" and "Av".
std::string avatarLink(JSONNode& seat);

// Adds the seat of a seat record to the table (Game::addPlayer with N, AG, OV, VIP, isStart, IK, avatar, sIP);
// `ready` replaces "isStart" when given.
std::shared_ptr<Player> addSeat(Game& game, JSONNode& seat, std::optional<bool> ready = std::nullopt);

// A seat already at the table takes a record's gold, second balance and VIP level (those it holds).
void refreshSeat(Player& seat, JSONNode& record);

// The table's configuration from a table record (Game::setGameConfig with N, M, Id, T, AG, V).
void configure(Game& game, JSONNode& table);

}  // namespace TableRecords
