/*
 * Drives the bowl through a hand: a shake that ends by itself and starts the betting clock, then a
 * reveal that lays out the coins and lifts the lid. update does the timed work for both shake and
 * clock, and nextDue tells the engine when it is needed again. isShaking turns the swing on, and
 * ct of at least 1 keeps the clock running.
 */
#include "games/xocdia/XocDiaAnim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "session/ServerClient.h"
#include "table/GameScene.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"
#include "table/scene/GameNotification.h"
#include "texts/Strings.h"

void XocDiaAnim::awake() {
    for (std::size_t i = 0; i < xus.size(); ++i) xus[i] = bind<engine::Image>("xu" + std::to_string(i + 1));
    imgBat = bind<engine::Node>("bat");
    demgio = bind<engine::Node>("demgio");
    timed = bind<engine::Text>("demgio/timed");
    placePlate(x0, y0);
}

void XocDiaAnim::placePlate(float x, float y) {
    node().transform().setAnchoredPosition({x, y});
}

void XocDiaAnim::update() {
    const float now = engine::Time::time();
    if (ct >= 1) {
        const int e = static_cast<int>(now - thoigianbatdaudemnguoc);
        // Whole seconds since the start: a count of 22 shows 0 at second 22, and the clock hides
        // at second 23.
        if (e > ct) {
            if (demgio) demgio->setActive(false);
        }
        if (timed) timed->setText(std::to_string(ct - e));
    }
    if (!isShaking) return;
    cphi += engine::Time::deltaTime() * VPHI;
    cx = std::cos(cphi) * R;
    // cos x sin of the tilt is at most one half, so at a tilt of pi/4 a 30 swing sideways moves
    // the plate 15 up.
    cy = cx * std::cos(phibias) * std::sin(phibias);
    placePlate(x0 + cx, y0 + cy);
    if (now - startShakingTime > SHAKE_SECONDS) endShake();
}

engine::Due XocDiaAnim::nextDue() const {
    if (isShaking) return engine::Due::step();
    if (ct < 1) return engine::Due::never();
    const double start = thoigianbatdaudemnguoc;
    // The next whole second counted from the clock's start, not from now: started at 10.0 and
    // asked at 12.4, it answers 13.0.
    return engine::Due::atTime(start + std::floor(engine::Time::timeExact() - start) + 1);
}

void XocDiaAnim::endShake() {
    // Cleared first, so the next update does not end the same shake again.
    isShaking = false;
    placePlate(x0, y0);
    if (const auto& connection = GameApplication::connection()) connection->unLockProcessing();
    if (auto game = Game::current()) game->setState(Game::State::PLAYING);
    countDown(BET_SECONDS);
    GameScene* scene = GameApplication::gameScene();
    if (scene && scene->controllerControl && scene->controllerControl->gameNotification)
        scene->controllerControl->gameNotification->showNotificationAutoDismiss(Strings::instance()->xocdia_status());
}

void XocDiaAnim::startShaking(int) {
    if (imgBat) {
        // A lid still flying open would otherwise go on moving after it is put back.
        engine::Tween::cancel(*imgBat);
        imgBat->transform().setAnchoredPosition({0, 0});
    }
    isShaking = true;
    startShakingTime = engine::Time::time();
}

void XocDiaAnim::countDown(int sec) {
    // A count below 1 shows the clock but update leaves its text alone.
    if (timed) timed->node().setActive(true);
    if (demgio) demgio->setActive(true);
    ct = sec;
    thoigianbatdaudemnguoc = engine::Time::time();
}

void XocDiaAnim::moBat(int red) {
    isShaking = false;
    placePlate(x0, y0);
    redCount = red;
    // The next shake starts from where this one stopped, leaning another way.
    cx = node().transform().anchoredPosition().x - x0;
    // The plate is back at rest by now, so cx is 0 and the phase becomes pi/2: the next shake
    // leaves the middle without a jump. The clamp keeps acos within its domain.
    cphi = std::acos(std::clamp(cx / R, -1.0f, 1.0f));
    phibias = engine::Random::range(-std::numbers::pi_v<float> / 4, std::numbers::pi_v<float> / 4);
    startShakingTime = engine::Time::time();
    if (imgBat) imgBat->transform().setAnchoredPosition({0, 0});
    calculateXusPos();
    if (demgio) demgio->setActive(false);
    for (std::size_t i = 0; i < xus.size(); ++i) {
        if (!xus[i]) continue;
        xus[i]->node().transform().setAnchoredPosition(pos_xus[i]);
        // The first redCount coins are red: 2 gives red, red, white, white. Which coin is red
        // shows no pattern on the plate, since the cells are random.
        xus[i]->setSprite(static_cast<int>(i) < redCount ? redCoin : whiteCoin);
    }
    if (imgBat && imgBat->transform().anchoredPosition().y <= 0.5f)
        engine::Tween::moveAnchored(*imgBat, {0, LID_OPEN_Y}, LID_SECONDS);
}

void XocDiaAnim::calculateXusPos() {
    const float a = node().transform().size().x;
    // Four distinct cells of a 7 x 7 grid of step a / 20 about the plate's middle: cell c of 12i+1 .. 12i+11.
    for (int i = 0; i < 4; ++i) {
        // The four ranges do not overlap, so no two coins share a cell, and the middle cell 24 is
        // never drawn. With a = 200, cell 16 is row 2, column 2 and lies at (-10, -10).
        const int c = engine::Random::range(12 * i + 1, 12 * i + 12);
        pos_xus[static_cast<std::size_t>(i)] = {a * static_cast<float>(c / 7 - 3) / 20,
                                                a * static_cast<float>(c % 7 - 3) / 20};
    }
}

void XocDiaAnim::toggleShaking() {
    // The number drawn is ignored by the overload.
    toggleShaking(engine::Random::range(0, 4));
}

void XocDiaAnim::toggleShaking(int) {
    const bool was = isShaking;
    isShaking = !isShaking;
    if (!was)
        startShaking();
    else
        placePlate(x0, y0);
}

void XocDiaAnim::dayBat() {
    // Only a lid that is at least 0.5 up flies back; a closed one gets no tween.
    if (imgBat && imgBat->transform().anchoredPosition().y >= 0.5f)
        engine::Tween::moveAnchored(*imgBat, {0, 0}, LID_SECONDS);
}
