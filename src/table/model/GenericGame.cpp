/*
 * Runs a hand on the common Game steps for ids without rows of their own. Both handlers take the
 * current table and do nothing when there is none; a start locks the leave button and an end gives
 * it back after a delay. The scene is optional, so the model steps run without one.
 */
#include "table/model/GenericGame.h"

#include "json/JSONNode.h"
#include "session/GameType.h"
#include "table/GameScene.h"
#include "table/cards/CardCodes.h"
#include "table/routing/TableRecords.h"
#include "table/routing/TableRows.h"

namespace {

void handStarts(JSONNode& message) {
    auto game = Game::current();
    if (!game) return;
    game->setState(Game::State::PLAYING);
    game->clearLastGameCards();
    // A message without "Arr" still starts the hand, with an empty card array.
    const JSONNode* cards = message.getArray("Arr");
    game->startGame(CardCodes::bounded(cards ? *cards : JSONNode::array(), game->handCards(), "deal"));
    if (GameScene* scene = game->gameScene.get()) scene->disableLeaveGameButton();
    game->updateReadyStatus();
}

void handEnds(JSONNode& message) {
    auto game = Game::current();
    if (!game) return;
    auto results = TableRecords::data(message);
    game->finishThisGame(results ? *results : JSONNode::array());
    if (GameScene* scene = game->gameScene.get()) scene->enableLeaveGameButton(GenericGame::LEAVE_AFTER_FINISH);
    game->updateReadyStatus();
}

}  // namespace

std::vector<GameRow> GenericGame::rows() {
    return {{"lc", TableRows::unlessWatching(&handStarts)}, {"startgame", &handStarts}, {"finish", &handEnds}};
}
