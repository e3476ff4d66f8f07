/*
 * Turns one JSON entry into a board row and chooses which picture address stands for the player.
 * The list and the podium use separate rule chains, each tried from top to bottom until one
 * matches, so the order of the tests decides. setView finds the row's children by name and skips
 * one that is absent.
 */
#include "commerce/board/LeaderBoardItems.h"

#include "app/Utils.h"
#include "base/BaseUtils.h"
#include "base/GoldRead.h"
#include "engine/Node.h"
#include "engine/services/Http.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"

namespace {

constexpr std::string_view SOCIAL_MARK = "fb.";
constexpr std::size_t SOCIAL_ID_MIN = 6;

// The social picture of a hint holding "fb." and an id; one whose id is not all digits gets the numbered avatar.
std::string socialPicture(std::string_view hint, int av) {
    std::string social = Utils::socialAvatarOf(hint);
    return social.empty() ? Utils::buildAvatar(av) : social;
}

void setText(engine::Node& row, const char* child, const std::string& text) {
    if (engine::Node* n = row.findChild(child))
        if (auto* t = n->get<engine::Text>()) t->setText(text);
}

}  // namespace

LeaderBoardItems::LeaderBoardItems(JSONNode& entry)
    : url(entry.getString("Url")),
      name(entry.getString("N")),
      point(Gold::change(entry, "A")),
      av(entry.getInt("Av")),
      M(Gold::change(entry, "M")),
      V(entry.getInt("V")) {}

bool LeaderBoardItems::IsDigitsOnly(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string LeaderBoardItems::avatarAddress() const {
    if (av != 0) return Utils::buildAvatar(av);
    if (name.find(SOCIAL_MARK) != std::string::npos) return socialPicture(name, av);
    if (url.find(SOCIAL_MARK) != std::string::npos) return socialPicture(url, av);
    // With av 0 and no "fb." in name or url, "123456" is a social id, "12" is avatar 12, and
    // "12345" matches neither rule and falls back to the name.
    if (IsDigitsOnly(url) && url.size() >= SOCIAL_ID_MIN) return Utils::buildFBAvatar(url);
    // IsDigitsOnly accepts an empty text, so emptiness is tested apart; at most two digits reach
    // std::stoi, which therefore cannot throw.
    if (!url.empty() && url.size() <= 2 && IsDigitsOnly(url)) return Utils::buildAvatar(std::stoi(url));
    return Utils::buildAvatar(engine::Http::percentEncode(name), av);
}

std::string LeaderBoardItems::podiumAvatarAddress() const {
    // Unlike the row's rule, a negative av does not count here, and the fallback is built from
    // url, not the name.
    if (av > 0) return Utils::buildAvatar(av);
    if (url.find(SOCIAL_MARK) != std::string::npos) return socialPicture(url, 0);
    return Utils::buildAvatar(engine::Http::percentEncode(url), 0);
}

void LeaderBoardItems::setView(engine::Node& row, int rank) const {
    setText(row, "rannk", std::to_string(rank));
    setText(row, "playerName", engine::Markup::escape(name));
    setText(row, "point", BaseUtils::formatNumber(point));
}
