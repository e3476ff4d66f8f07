/*
 * Writes the login record as JSON and reads it back leniently. fromJson rejects only a text that
 * is not a JSON object; inside one, readText and readInt turn a missing or unfit value into an
 * empty text or 0, so a damaged field costs that field and not the whole record.
 */
#include "session/LoginInfo.h"

#include <charconv>

#include "json/JSONNode.h"
#include "json/JSONNumberText.h"

namespace {

// Numbers keep the text they were written in; an earlier version wrote some texts as bare numbers.
std::string readText(const JSONNode& object, std::string_view key) {
    const JSONNode* v = object.find(key);
    return v && (v->isString() || v->isNumber()) ? v->text() : std::string();
}

int readInt(const JSONNode& object, std::string_view key) {
    const JSONNode* v = object.find(key);
    if (!v) return 0;
    if (v->isNumber()) return JSONNumberText::toInt32(v->text()).value_or(0);
    if (v->isString()) {
        const std::string& text = v->text();
        int out = 0;
        // The whole text must be the number: "12" gives 12, while "12a", " 12" and a value past
        // the int range give 0.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return (ec == std::errc() && end == text.data() + text.size()) ? out : 0;
    }
    return 0;
}

}  // namespace

std::string LoginInfo::toString() const {
    return JSONNode::object()
        .add("name", name)
        .add("password", password)
        .add("operatorID", operatorID)
        .add("gameID", gameID)
        .add("host", host)
        .add("token", socialToken)
        .toStandardJson();
}

std::optional<LoginInfo> LoginInfo::fromJson(const std::string& text) {
    JSONParseResult parsed = JSONNode::parse(text);
    if (!parsed || !parsed.node().isObject()) return std::nullopt;
    const JSONNode& doc = parsed.node();
    LoginInfo info;
    info.name = readText(doc, "name");
    info.password = readText(doc, "password");
    info.host = readText(doc, "host");
    info.operatorID = readInt(doc, "operatorID");
    info.gameID = readInt(doc, "gameID");
    const JSONNode* token = doc.find("token");
    // A record without the key reads as false, so its password counts as an account password.
    info.socialToken = token && token->asBool();
    return info;
}
