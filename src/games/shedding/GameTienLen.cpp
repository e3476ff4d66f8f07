#include "games/shedding/GameTienLen.h"

Game::Positions GameTienLen::POS2() const {
    return {scaled(0, -265), scaled(0, 265)};
}

Game::Positions GameTienLen::POS4() const {
    return {scaled(0, -265), scaled(540, 30), scaled(0, 265), scaled(-540, 30)};
}
