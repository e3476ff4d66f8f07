/*
 * Folds a friend's name once, when the friend is made, so that each later filter check only
 * compares folded text by word start or substring.
 */
#include "commerce/friends/FBFriendItem.h"

#include <cctype>

#include "app/Utils.h"

// `folded(name)` reads the member, not the moved-from parameter, so `name` must stay declared
// before `name_lower_chars`.
FBFriendItem::FBFriendItem(std::string id_, std::string name_, std::string imageUrl_)
    : id(std::move(id_)), name(std::move(name_)), name_lower_chars(folded(name)), imageUrl(std::move(imageUrl_)) {}

std::string FBFriendItem::folded(std::string_view text) {
    std::string out = Utils::ConvertToUnsign(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool FBFriendItem::startWith(std::string_view prefix) const {
    std::string_view words = name_lower_chars;
    // `<=` gives an empty name one round, so an empty prefix matches it too.
    for (std::size_t start = 0; start <= words.size();) {
        std::size_t end = words.find(' ', start);
        if (end == std::string_view::npos) end = words.size();
        if (words.substr(start, end - start).substr(0, prefix.size()) == prefix) return true;
        start = end + 1;
    }
    return false;
}

bool FBFriendItem::matches(std::string_view typed) const {
    return matchesFolded(folded(typed));
}

bool FBFriendItem::matchesFolded(std::string_view t) const {
    if (t.find(' ') != std::string_view::npos) return name_lower_chars.find(t) != std::string::npos;
    return startWith(t);
}
