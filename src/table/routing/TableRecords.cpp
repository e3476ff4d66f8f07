/*
 * Turns the JSON nested in table messages into calls on the game. A step takes the document from
 * data, gives a table record to configure and seat records to addSeat, and uses refreshSeat where
 * a seat already present must take the record's figures. Nothing is kept between calls; the game
 * and its seats hold the result.
 */
#include "table/routing/TableRecords.h"

#include "app/Utils.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "json/NestedDocuments.h"
#include "table/model/Game.h"
#include "table/seats/Player.h"

namespace TableRecords {

std::optional<JSONNode> data(const JSONNode& message) {
    const JSONNode* member = message.find("data");
    auto parsed = NestedDocuments::parse(member ? std::string_view(member->text()) : std::string_view());
    // A bare value such as a number is refused, while an array passes, so a caller that needs
    // named fields tests isObject itself.
    if (!parsed || parsed.node().isValue()) {
        Debug::LogWarning("table message " + message.getString("evt") + ": its data is no JSON document");
        return std::nullopt;
    }
    return std::move(parsed).node();
}

std::shared_ptr<Player> seatNamed(const Game& game, const JSONNode& message, std::string_view key,
                                  std::string_view step) {
    const std::string name = message.getString(key);
    // An empty name is not looked up; it is logged and returned as no seat.
    auto seat = name.empty() ? nullptr : game.getPlayer(name);
    if (!seat)
        Debug::LogWarning(std::string(step) + ": no seat named \"" + name + "\" (" + std::string(key) + "), skipped");
    return seat;
}

std::string avatarLink(JSONNode& seat) {
    const Gold::Id fid = Gold::id(seat, "FId");
    if (fid > 0) return Utils::buildFBAvatar(std::to_string(fid));
    return Utils::buildAvatar(seat.getString("Url"), seat.getInt("Av"));
}

std::shared_ptr<Player> addSeat(Game& game, JSONNode& seat, std::optional<bool> ready) {
    const bool isReady = ready ? *ready : seat.getBool("isStart");
    return game.addPlayer(seat.getString("N"), Gold::amount(seat, "AG"), Gold::amount(seat, "OV"), seat.getInt("VIP"),
                          isReady, seat.getInt("IK"), avatarLink(seat), seat.getString("sIP"));
}

void refreshSeat(Player& seat, JSONNode& record) {
    // Each field is tested first, so one the record lacks keeps the seat's value instead of
    // dropping to 0. The view is updated last, and only if the seat has one.
    if (record.has("AG")) seat.ag = Gold::amount(record, "AG");
    if (record.has("OV")) seat.ov = Gold::amount(record, "OV");
    if (record.has("VIP")) seat.vip = record.getInt("VIP");
    if (seat.rectTransform) seat.updateView();
}

void configure(Game& game, JSONNode& table) {
    // The stake and the table id travel in the packets' 32-bit fields.
    game.setGameConfig(table.getString("N"), Gold::clamp(Gold::amount(table, "M")), Gold::clamp(Gold::id(table, "Id")),
                       table.getInt("T"), Gold::clamp(Gold::amount(table, "AG")), table.getInt("V"));
}

}  // namespace TableRecords
