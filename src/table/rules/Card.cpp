#include "table/rules/Card.h"

#include <algorithm>
#include <climits>

namespace {

// Codes come from the server, whole numbers of any size: the arithmetic of a code runs in 64 bits and its result is
// brought back into an int, so no code overflows it. A code outside the deck decodes, as always, to a card outside
// the suits and ranks, and such a card encodes back to a code outside the deck.
int narrow(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
long long before(int code) {
    return static_cast<long long>(code) - 1;
}

// Ace 1, two 2 (whether numbered 15 or 2), every other rank its own number.
int faceNumber(int n) {
    if (n == 14) return 1;
    if (n == 15) return 2;
    return n;
}

}  // namespace

Card Card::decode_tienlen(int code) {
    if (code == 0) return UnknownCard();
    const long long c = before(code);
    return Card(narrow(c / 13 + 1), narrow(c % 13 + 3));
}

Card Card::decode_sam(int code) {
    return decode_tienlen(code);
}

Card Card::decode_tala(int code) {
    if (code == 0) return UnknownCard();
    const long long c = before(code);
    const int r = narrow(c % 13);
    const int n = r == 0 ? 14 : r == 1 ? 15 : r + 1;
    return Card(narrow(c / 13 + 1), n);
}

Card Card::decode_poker(int code, bool suitsFromClubs) {
    if (code == 0) return UnknownCard();
    const long long c = before(code);
    const int r = narrow(c % 13);
    int s = narrow(c / 13 + 1);
    if (suitsFromClubs) s = s % 4 + 1;
    return Card(s, r == 0 ? 15 : r + 2);
}

Card Card::decode_lieng(int code, bool suitsFromClubs) {
    return decode_poker(code, suitsFromClubs);
}

Card Card::decode_xito(int code) {
    if (code == 0) return UnknownCard();
    const long long c = before(code);
    return Card(narrow(c / 8 + 1), code < 0 ? 0 : narrow(c % 8 + 7));
}

Card Card::decode_binh(int code) {
    if (code == 0) return UnknownCard();
    const long long c = before(code);
    return Card(narrow(c / 13 + 1), narrow(c % 13 + 2));
}

Card Card::decode_dummy(int code) {
    if (code == 0) return UnknownCard();
    // The offset of 100 is the Dummy table's own marker; the face is that of the code less 100.
    return decode_binh(code > 100 ? code - 100 : code);
}

Card Card::decode(int code) {
    return decode_tala(code);
}

// The Poker numbering without the 9K suit turn.
Card Card::decode_luckycards(int code) {
    return decode_poker(code);
}

int Card::encode_tienlen() const {
    return narrow(N + 13LL * S - 15);
}
int Card::encode_tala() const {
    return narrow(faceNumber(N) + 13LL * (S - 1LL));
}
int Card::encode_poker() const {
    return narrow((N == 15 ? 2 : N) + 13LL * S - 14);
}
int Card::encode_lieng() const {
    return encode_poker();
}
int Card::encode_xito() const {
    return narrow(N + 8LL * S - 14);
}
int Card::encode_binh() const {
    return narrow(N + 13LL * S - 14);
}
int Card::encode_dummy() const {
    return encode_binh();
}
int Card::encode() const {
    return encode_tala();
}

std::string Card::getSuitInVietnamese() const {
    switch (S) {
        case 1:
            return "bich";
        case 2:
            return "tep";
        case 3:
            return "ro";
        case 4:
            return "co";
        default:
            return "-1";
    }
}

std::string Card::getResourceName() const {
    if (N < 1) return "card_back";
    return "a_" + std::to_string(faceNumber(N)) + getSuitInVietnamese();
}
