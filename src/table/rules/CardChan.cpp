/*
 * Derives suit type, rank, names, picture and copy group from a Chan code by whole-number division
 * of code - 1. Decoding and naming single out the chi chi codes first, since the same arithmetic
 * would read them as a two.
 */
#include "table/rules/CardChan.h"

#include <cmath>
#include <numbers>

namespace {

constexpr const char* RANK_WORDS[] = {"nhị", "tam", "tứ", "ngũ", "lục", "thất", "bát", "cửu"};

bool isChiChi(int code) {
    return code >= 97 && code <= 100;
}

}  // namespace

CardChan CardChan::decode(int code) {
    CardChan card;
    card.code = code;
    if (isChiChi(code)) return card;                                              // ven, rank 0
    // Eight ranks repeat in each block of 32: code 38 gives 37 / 4 = 9, 9 % 8 = 1, so rank 3, and
    // the range tests below make it van.
    card.N = static_cast<int>(((static_cast<long long>(code) - 1) / 4) % 8) + 2;  // a code from outside, of any size
    if (code >= 65 && code <= 96) {
        card.S = CType::sach;
    } else if (code >= 33 && code <= 64) {
        card.S = CType::van;
    }
    return card;
}

std::string CardChan::getName(int code) {
    if (isChiChi(code)) return "chi chi";
    const CardChan card = decode(code);
    const int rank = card.N - 2;
    // A far negative code leaves a negative remainder in decode, so the lower bound keeps the
    // array from being read before its start.
    const std::string word = rank >= 0 && rank < 8 ? RANK_WORDS[rank] : "";
    const char* suit = card.S == CType::sach ? "sách" : card.S == CType::van ? "vạn" : "văn";
    return word + " " + suit;
}

int CardChan::pictureIndex(int code) {
    return code < 1 ? 0 : (code - 1) / 4 + 1;
}

bool CardChan::equalCode(int c) const {
    // For c = 7 the start is 4, so codes 5..8 match.
    const long long groupStart = ((static_cast<long long>(c) - 1) / 4) * 4;  // a code from outside, of any size
    return groupStart < code && code <= groupStart + 4;
}

std::string CardChan::getSuitInVietnamese() const {
    switch (S) {
        case CType::ven:
            return "ven";
        case CType::van:
            return "van";
        case CType::sach:
            return "sach";
    }
    return "-1";
}

std::string CardChan::getResourceName() const {
    return getSuitInVietnamese() + std::to_string(N);
}

CardChan::Offset CardChan::getSelectedVector(double alphaDegrees) {
    // 0 degrees gives (0, 30), 90 degrees gives (30, 0).
    const double a = alphaDegrees * std::numbers::pi / 180.0;
    return {30.0 * std::sin(a), 30.0 * std::cos(a)};
}
