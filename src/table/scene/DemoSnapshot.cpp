/*
 * Makes the messages that seat a table and speak in it, going from seat to table record to
 * finished text. The short form of message() builds the plain record and hands it to the other
 * one, so both share one wrapping.
 */
#include "table/scene/DemoSnapshot.h"

JSONNode DemoSnapshot::seat(const DemoSeat& s) {
    return JSONNode::object()
        .add("N", s.name)
        .add("AG", s.gold)
        .add("OV", 0)
        .add("VIP", s.vip)
        .add("isStart", s.ready)
        .add("IK", 0)
        .add("Av", 0)
        .add("FId", 0)
        .add("Url", "");
}

JSONNode DemoSnapshot::table(int tableId, int stake, const std::vector<DemoSeat>& seats) {
    JSONNode list = JSONNode::array();
    for (const auto& s : seats) list.append(seat(s));
    return JSONNode::object()
        .add("N", "Bàn " + std::to_string(tableId))
        .add("M", stake)
        .add("Id", tableId)
        .add("T", 0)
        .add("AG", 10)
        .add("V", 0)
        .add("ArrP", std::move(list));
}

std::string DemoSnapshot::message(const JSONNode& table) {
    // Two conversions on purpose: the inner one makes data a string holding the record, the outer
    // one writes the whole message.
    return JSONNode::object().add("evt", "stable").add("data", table.toChannelText()).toChannelText();
}

std::string DemoSnapshot::message(int tableId, int stake, const std::vector<DemoSeat>& seats) {
    return message(table(tableId, stake, seats));
}

std::string DemoSnapshot::chat(const char* from, const char* text) {
    return JSONNode::object().add("evt", "chattable").add("Name", from).add("Data", text).toChannelText();
}
