/*
 * Places two seats or four on the Tien Len table, scaled to the screen, and takes play suggestions
 * from the Tien Len card rules.
 */
#include "games/shedding/GameTienLen.h"

#include "table/rules/CardUtils.h"

Game::Positions GameTienLen::POS2() const {
    return {scaled(0, -265), scaled(0, 265)};
}

Game::Positions GameTienLen::POS4() const {
    return {scaled(0, -265), scaled(540, 30), scaled(0, 265), scaled(-540, 30)};
}

std::vector<Card> GameTienLen::suggestPlay(const std::vector<Card>& toBeat, const std::vector<Card>& hand) const {
    return CardUtils::getRecommendCardsTienLen(toBeat, hand);
}
