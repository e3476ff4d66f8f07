/*
 * Parses a sprite name into a card's kind, rank and suit, and gives the texts and colour to draw
 * it with. The name is lowercased and stripped of a card prefix, then tried against one naming
 * form after another, from the most specific to the loosest. The order matters, because a later
 * form could misread a name meant for an earlier one. A name that fits none gives a CardFace of
 * kind None.
 */
#include "table/cards/CardFace.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/services/BundleAsset.h"

namespace {

// The cast to unsigned char is needed because suit glyphs bring bytes above 127, and std::tolower
// is undefined for negative values other than EOF.
std::string lowerBaseName(std::string_view name) {
    std::string out = engine::BundleAsset::nameForPath(std::string(name));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isSeparator(char c) {
    return c == '_' || c == '-' || c == ' ' || c == '.';
}

std::string_view skipSeparators(std::string_view s) {
    while (!s.empty() && isSeparator(s.front())) s.remove_prefix(1);
    return s;
}

// The limit of three digits also keeps the later std::stoi from overflowing.
bool allDigits(std::string_view s) {
    if (s.empty() || s.size() > 3) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// A rank at the start of s; its length in bytes through `used`, 0 when none.
int readRank(std::string_view s, std::size_t& used) {
    struct Word {
        std::string_view text;
        int rank;
    };
    // The first match wins, so the words stand before their initials. Were "k" ahead of "king",
    // "king_of_hearts" would leave "ing_of_hearts", which holds no suit. A lone "1" is no rank.
    static constexpr std::array<Word, 18> words{{{"ace", 1},
                                                 {"king", 13},
                                                 {"queen", 12},
                                                 {"jack", 11},
                                                 {"10", 10},
                                                 {"a", 1},
                                                 {"k", 13},
                                                 {"q", 12},
                                                 {"j", 11},
                                                 {"t", 10},
                                                 {"2", 2},
                                                 {"3", 3},
                                                 {"4", 4},
                                                 {"5", 5},
                                                 {"6", 6},
                                                 {"7", 7},
                                                 {"8", 8},
                                                 {"9", 9}}};
    for (const Word& w : words)
        if (s.substr(0, w.text.size()) == w.text) {
            used = w.text.size();
            return w.rank;
        }
    used = 0;
    return 0;
}

// The whole of s as a suit, 0 when it is not one.
int readSuit(std::string_view s) {
    // The comparison is with the whole text, so anything trailing the suit makes it fail. The last
    // four entries are second glyphs for the same four suits.
    struct Word {
        std::string_view text;
        int suit;
    };
    static constexpr std::array<Word, 24> words{{{"s", 1},
                                                 {"spade", 1},
                                                 {"spades", 1},
                                                 {"\xE2\x99\xA0", 1},
                                                 {"bich", 1},
                                                 {"c", 2},
                                                 {"club", 2},
                                                 {"clubs", 2},
                                                 {"\xE2\x99\xA3", 2},
                                                 {"tep", 2},
                                                 {"d", 3},
                                                 {"diamond", 3},
                                                 {"diamonds", 3},
                                                 {"\xE2\x99\xA6", 3},
                                                 {"ro", 3},
                                                 {"h", 4},
                                                 {"heart", 4},
                                                 {"hearts", 4},
                                                 {"\xE2\x99\xA5", 4},
                                                 {"co", 4},
                                                 {"\xE2\x99\xA4", 1},
                                                 {"\xE2\x99\xA7", 2},
                                                 {"\xE2\x99\xA2", 3},
                                                 {"\xE2\x99\xA1", 4}}};
    for (const Word& w : words)
        if (s == w.text) return w.suit;
    return 0;
}

CardFace standard(int rank, int suit) {
    return {CardFace::Kind::Standard, rank, suit};
}

}  // namespace

CardFace CardFace::fromSpriteName(std::string_view spriteName) {
    std::string name = lowerBaseName(spriteName);
    std::string_view s = name;
    if (s.empty()) return {};

    bool prefixed = false;
    // "cards" is tried before "card"; otherwise "cards_14" would leave "s_14" and lose its number.
    for (std::string_view p : {std::string_view("cards"), std::string_view("card")})
        if (s.substr(0, p.size()) == p) {
            s.remove_prefix(p.size());
            s = skipSeparators(s);
            prefixed = true;
            break;
        }
    // A bare "card", with nothing after the prefix, is also a back. The two Chan names are
    // compared with the whole name, as they have no card prefix to strip.
    if (s == "back" || (s.empty() && prefixed) || name == CHAN_BACK || name == "chanback") return {Kind::Back, 0, 0};

    // Chan: suit type then one digit.
    for (auto [word, suit] : {std::pair<std::string_view, int>{"ven", 1}, {"van", 2}, {"sach", 3}})
        if (s.size() == word.size() + 1 && s.substr(0, word.size()) == word &&
            std::isdigit(static_cast<unsigned char>(s.back())))
            return {Kind::Chan, s.back() - '0', suit};

    // "a_" + face number + Vietnamese suit word.
    if (!prefixed && s.substr(0, 2) == "a_") {
        // "a_12co" leaves "12co": two digits give face 12 and "co" gives suit 4, the queen of
        // hearts.
        std::string_view rest = s.substr(2);
        std::size_t digits = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
        if (digits > 0 && digits <= 2) {
            int face = std::stoi(std::string(rest.substr(0, digits)));
            int suit = readSuit(rest.substr(digits));
            if (face >= 1 && face <= 13 && suit) return standard(face, suit);
        }
        // This form does not fall through to the rank and suit reading below, so "a_hearts" is no
        // card here, although "a" and "hearts" would fit there.
        return {};
    }

    // A generic face code after the prefix.
    if (prefixed && allDigits(s)) {
        // Code 14 gives rank 13 % 13 + 1 = 1 and suit 13 / 13 + 1 = 2, the ace of clubs; 52 gives
        // rank 13 and suit 4. The 1 is taken off first so that 13 stays a king of the first suit
        // instead of wrapping to rank 0.
        int code = std::stoi(std::string(s));
        if (code >= 1 && code <= 52) return standard((code - 1) % 13 + 1, (code - 1) / 13 + 1);
        return {};
    }

    // Rank, then an optional separator or "of", then the suit. Without the card prefix only short names count,
    // so that an ordinary picture name is not taken for a card.
    std::size_t used = 0;
    int rank = readRank(s, used);
    if (!rank) return {};
    // For "king_of_hearts" the rank uses 4 bytes, and skipping the separator leaves "of_hearts".
    // The "of" is then removed and "hearts" reads as suit 4.
    std::string_view rest = skipSeparators(s.substr(used));
    bool spelled = false;
    // The separator after "of" is part of the test, so "kofhearts" is not accepted.
    if (rest.substr(0, 3) == "of_" || rest.substr(0, 3) == "of-" || rest.substr(0, 3) == "of ") {
        rest = rest.substr(3);
        spelled = true;
    }
    int suit = readSuit(rest);
    if (!suit) return {};
    // The limit counts bytes, not characters: a suit glyph takes three, so "10" with a glyph just
    // fits at five. "k_spade" has seven and is refused, while "card_k_spade" passes because of its
    // prefix.
    if (!prefixed && !spelled && s.size() > 5) return {};
    return standard(rank, suit);
}

// For a Chan card only suit 2 counts as red here. The painter also uses red for the rank 0 cards,
// which it decides by itself.
bool CardFace::red() const {
    if (kind == Kind::Standard) return suit == 3 || suit == 4;
    if (kind == Kind::Chan) return suit == 2;
    return false;
}

// A back or a non-card gives an empty text.
std::string CardFace::rankText() const {
    if (kind == Kind::Chan) return std::to_string(rank);
    if (kind != Kind::Standard) return {};
    switch (rank) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(rank);
    }
}

// Entry 0 of both tables is a filler so that the suit number can be the index. A suit outside the
// range gives an empty text instead of reading past the table.
std::string CardFace::suitGlyph() const {
    if (kind == Kind::Chan) {
        static constexpr std::array<const char*, 4> words{"", "VEN", "VAN", "SACH"};
        return suit >= 1 && suit <= 3 ? words[suit] : "";
    }
    if (kind != Kind::Standard) return {};
    static constexpr std::array<const char*, 5> glyphs{"", "\xE2\x99\xA0", "\xE2\x99\xA3", "\xE2\x99\xA6",
                                                       "\xE2\x99\xA5"};
    return suit >= 1 && suit <= 4 ? glyphs[suit] : "";
}
