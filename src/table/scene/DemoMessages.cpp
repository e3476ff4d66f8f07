/*
 * Builds table messages from the inside out: seat records fill the ArrP list of a table record,
 * and the snapshot wraps that record as the data of a "stable" message. The record is turned into
 * channel text before it is added, so data is a string inside the message and a reader has to
 * parse twice.
 */
#include "table/scene/DemoMessages.h"

JSONNode DemoMessages::codes(std::initializer_list<int> list) {
    JSONNode out = JSONNode::array();
    for (int code : list) out.append(code);
    return out;
}

JSONNode DemoMessages::codes(const std::vector<int>& list) {
    JSONNode out = JSONNode::array();
    for (int code : list) out.append(code);
    return out;
}

std::string DemoMessages::withData(const char* evt, const JSONNode& data) {
    return JSONNode::object().add("evt", evt).add("data", data.toChannelText()).toChannelText();
}

JSONNode DemoMessages::seat(const DemoSeat& s) {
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

JSONNode DemoMessages::table(int tableId, int stake, const std::vector<DemoSeat>& seats) {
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

// The last point at which the record is still a node: a caller that needs extra fields adds them
// to the result of table() first.
std::string DemoMessages::snapshot(const JSONNode& table) {
    return withData("stable", table);
}

std::string DemoMessages::snapshot(int tableId, int stake, const std::vector<DemoSeat>& seats) {
    return snapshot(table(tableId, stake, seats));
}

// Name and Data, with a capital D, sit directly on the message; no record is nested as text.
std::string DemoMessages::chat(const char* from, const char* text) {
    return JSONNode::object().add("evt", "chattable").add("Name", from).add("Data", text).toChannelText();
}
