#include "app/records/MsgChat.h"

#include "engine/widgets/Markup.h"
#include "json/JSONNode.h"

MsgChat::MsgChat(const std::string& json) {
    JSONParseResult parsed = JSONNode::parse(json);
    if (parsed && parsed.node().isObject()) *this = MsgChat(parsed.node());
}

MsgChat::MsgChat(const JSONNode& line) {
    const JSONNode* t = line.find("T");
    type = t ? t->asInt() : 0;
    std::string sender = line.getString("N");
    if (auto hash = sender.find('#'); hash != std::string::npos) {
        name = sender.substr(0, hash);
        vip = JSONNode(sender.substr(hash + 1)).asInt();
    } else {
        name = sender;
    }
    std::string data = line.getString("D");
    if (auto hash = data.find('#'); hash != std::string::npos) {
        msg = data.substr(0, hash);
        url = data.substr(hash + 1);
    } else {
        msg = data;
    }
}

std::string MsgChat::shownName() const {
    return engine::Markup::escape(name);
}

std::string MsgChat::shownMsg() const {
    return engine::Markup::escape(msg);
}
