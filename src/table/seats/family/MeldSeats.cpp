// The seats at the meld tables, Ta La and Dummy (Player.h): the turn, the result of a hand, and the neutral
// steps of a discard, a draw, an eaten card, a lay-down and a send, which the user's and the other seats bring
// their own of.
#include "json/JSONNode.h"
#include "table/seats/Player.h"

void Player::onTurnTaLa(int time) {
    countDown(time);
}

void Player::onTurnDummy(int time) {
    countDown(time);
}

void Player::finishDummy(int, Gold::Amount newAg, int, Gold::Amount winnings, const JSONNode&) {
    finishGold(newAg, winnings);
}

void Player::finishTala(int, Gold::Amount newAg, int, Gold::Amount winnings, const JSONNode&) {
    finishGold(newAg, winnings);
}

Card Player::anbaiTaLa(int code) {
    return Card::decode_tala(code);
}

void Player::danhTaLa(const Card&, const std::string&, int) {}

void Player::bocbaiTaLa(const Card&) {}

void Player::guibaiTaLa(const std::string&, const std::vector<Card>&) {}

void Player::guibaiDummy(const std::string&, const Card&, const std::vector<Card>&, int, int) {}

void Player::habaiTaLa(const std::vector<Card>&) {}

void Player::danhbaiDummy(const Card&, const std::string&, int, int, bool) {}

void Player::bocbaiDummy(const Card&, bool) {}

void Player::habaiDummy(const std::vector<Card>&, int, int, int, int, const std::string&, int, bool) {}
