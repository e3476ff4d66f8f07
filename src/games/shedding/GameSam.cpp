/*
 * Gives the shedding table its Sam seat places, result codes and play suggestions, and times the
 * declaration panel. The panel opens a fixed delay after a deal and is closed again on a
 * reconnection.
 */
#include "games/shedding/GameSam.h"

#include <array>

#include "app/Utils.h"
#include "games/shedding/GameSceneSam.h"
#include "table/rules/CardUtils.h"

Game::Positions GameSam::POS2() const {
    return {scaled(0, -265), scaled(0, 265)};
}

Game::Positions GameSam::POS4() const {
    return {scaled(0, -265), scaled(540, 20), scaled(0, 265), scaled(-540, 20)};
}

Game::Positions GameSam::POS5() const {
    return {scaled(0, -235), scaled(522, -9), scaled(305, 267), scaled(-305, 267), scaled(-522, -9)};
}

// The range is tested on the signed value before the cast, because -1 cast to an unsigned index
// would be huge. Code 1 becomes 7; 8 and -1 come back unchanged.
int GameSam::remapResult(int v) {
    static constexpr std::array<int, 8> SEAT_CODE = {1, 7, 6, 5, 4, 3, 2, 8};
    return v >= 0 && v < static_cast<int>(SEAT_CODE.size()) ? SEAT_CODE[static_cast<std::size_t>(v)] : v;
}

void GameSam::afterDeal() {
    if (!scene()) return;
    // The scene is looked up again when the delay ends, as it may have changed since the deal.
    laterAs<GameSam>(DECLARE_AFTER, [](GameSam& g) {
        if (auto* sam = dynamic_cast<GameSceneSam*>(g.scene())) sam->showBaoSam();
    });
}

std::vector<Card> GameSam::suggestPlay(const std::vector<Card>& toBeat, const std::vector<Card>& hand) const {
    return CardUtils::getRecommendCardsSam(toBeat, hand);
}

void GameSam::onReconnection() {
    SheddingGame::onReconnection();
    // A declaration stands or not as before the drop (the rejoin does not say); only its panel goes.
    if (auto* s = dynamic_cast<GameSceneSam*>(scene())) s->hideBaoSam();
}
