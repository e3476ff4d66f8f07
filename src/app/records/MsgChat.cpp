/*
 * Turns chat messages from JSON into lines and files them into bounded lists. from() splits the
 * sender into name and VIP level and the text into message and link; the JSON constructor goes
 * through it too. receive() copies a line into the common list and the one for its type, while the
 * shown texts are escaped only when asked for, so the stored fields stay raw.
 */
#include "app/records/MsgChat.h"

#include "engine/widgets/Markup.h"
#include "json/JSONNode.h"

namespace {

void keep(MsgChat::List& list, const MsgChat& line) {
    list.push_back(line);
    while (list.size() > MsgChat::LIMIT) list.pop_front();
}

// A whole number, with blanks around it and a sign allowed, as the server writes a level.
std::optional<int> wholeNumber(const std::string& text) {
    std::size_t at = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    // Empty or blank text stops here; past this point `core` has at least one character, so
    // core[0] can be read.
    if (at == std::string::npos) return std::nullopt;
    std::string core = text.substr(at, end - at + 1);
    std::size_t digits = core[0] == '-' || core[0] == '+' ? 1 : 0;
    // Refuses a lone sign and any stray character; std::stoi alone would read "5a" as 5.
    if (digits >= core.size() || core.find_first_not_of("0123456789", digits) != std::string::npos) return std::nullopt;
    try {
        return std::stoi(core);
    } catch (const std::exception&) {
        return std::nullopt;  // past the 32-bit range
    }
}

}  // namespace

MsgChat::MsgChat(int type, std::string name, int vip, std::string msg, std::string url)
    : type(type), name(std::move(name)), vip(vip), msg(std::move(msg)), url(std::move(url)) {}

MsgChat::MsgChat(const std::string& json) {
    JSONParseResult parsed = JSONNode::parse(json);
    if (!parsed || !parsed.node().isObject()) return;
    // When no line can be made, the members keep their defaults: type 0, VIP -1 and empty texts.
    if (auto line = from(parsed.node())) *this = *line;
}

std::optional<MsgChat> MsgChat::from(const JSONNode& line) {
    MsgChat made(0, {}, -1, {});
    const JSONNode* t = line.find("T");
    made.type = t ? t->asInt() : 0;
    std::string sender = line.getString("N");
    if (auto hash = sender.find('#'); hash != std::string::npos) {
        made.name = sender.substr(0, hash);
        // The pieces split at every "#": the second is the level.
        std::size_t next = sender.find('#', hash + 1);
        // "An#3#x" gives the name "An" and level 3; whatever follows the second "#" is dropped.
        auto vip =
            wholeNumber(sender.substr(hash + 1, next == std::string::npos ? std::string::npos : next - hash - 1));
        if (!vip) return std::nullopt;
        made.vip = *vip;
    } else {
        made.name = sender;
    }
    std::string data = line.getString("D");
    if (auto hash = data.find('#'); hash != std::string::npos) {
        made.msg = data.substr(0, hash);
        // Unlike the sender, the text splits only at its first "#", so a link keeps any later "#"
        // of its own.
        made.url = data.substr(hash + 1);
    } else {
        made.msg = data;
    }
    return made;
}

std::string MsgChat::shownName() const {
    return engine::Markup::escape(name);
}

std::string MsgChat::shownMsg() const {
    return engine::Markup::escape(msg);
}

void MsgChat::receive(const MsgChat& line) {
    // A type without a list of its own, such as 0, is kept here only.
    keep(all, line);
    if (line.type == GAME) keep(game, line);
    if (line.type == WORLD) keep(thegio, line);
    if (line.type == PRIVATE) keep(rieng, line);
}

void MsgChat::clearAll() {
    account.clear();
    all.clear();
    game.clear();
    thegio.clear();
    rieng.clear();
}
