// The seats at the Chan table (Player.h): every seat's neutral Chan steps (the deal, a discard, an eaten card, the
// declarations), which the user's and the other seats bring their own of.
#include "json/JSONNode.h"
#include "table/seats/Player.h"

void Player::startGameChan(const JSONNode&) {}

void Player::danhBaiChan(int, int, int, const std::string&, const std::string&) {}

void Player::anbaiChan(int, int, const std::string&) {}

void Player::duoibaiChan(const std::string&, int) {}

void Player::habaiuChan(const JSONNode&, int, int, int) {}

void Player::kg(int, const JSONNode&, const std::string&, const std::string&, int) {}
