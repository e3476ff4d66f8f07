/*
 * Builds the grid's tiles from catalogue entries and keeps them placed. An add makes one tile,
 * records its id in shown_ and lays the whole grid out again, so columns and centring follow the
 * current count. Pictures go through the virtual logoIndex, so a subclass changes logos without
 * touching the tile code. The container and tile factory must be set before the first add, or it
 * does nothing.
 */
#include "lobby/home/GameListControl.h"

#include <algorithm>
#include <array>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/scene/SuperScene.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "lobby/home/HomeScene.h"
#include "session/GameType.h"

GameListControl::GameListControl() : edition(GameApplication::gameApp) {}

void GameListControl::awake() {
    if (edition != GameApp::GWispa) return;
    engine::Vec2 screen = engine::Engine::screenSize();
    // The row gap takes a quarter of the height above 420: a screen 720 high gives (720 - 420) *
    // 0.25 = 75.
    spacing = {90, (screen.y - 420) * 0.25f};
}

bool GameListControl::gameIsAvalable(int gameID) const {
    const GameInfo* info = GameCatalogue::find(gameID);
    return info && info->onGrid;
}

int GameListControl::logoIndex(int gameID) const {
    const GameInfo* info = GameCatalogue::find(gameID);
    // An unknown id falls back on the first logo, not on an empty picture.
    if (!info) return 0;
    return edition == GameApp::GNX ? info->gridLogoNX : info->gridLogo;
}

int GameListControlDummy::logoIndex(int gameID) const {
    const GameInfo* info = GameCatalogue::find(gameID);
    return info && info->gridPlaceNX >= 0 ? info->gridPlaceNX : 0;
}

std::string GameListControl::getSpriteByGameID(int gameID) const {
    int i = logoIndex(gameID);
    // The sign is tested before the cast, as a negative index would become a huge unsigned one.
    return i >= 0 && static_cast<std::size_t>(i) < gamelogo.size() ? gamelogo[static_cast<std::size_t>(i)] : "";
}

std::string GameListControl::getNameGameByID(int gameID) const {
    const GameInfo* info = GameCatalogue::find(gameID);
    return info ? std::string(info->gridName) : std::string();
}

void GameListControl::addGameItem(int gameID) {
    if (!gameIsAvalable(gameID) || !pfGameItem || !rectTransform) return;
    engine::Node& item = pfGameItem(*rectTransform);
    item.setName("Game" + std::to_string(gameID));
    if (auto* image = item.get<engine::Image>()) image->setSprite(getSpriteByGameID(gameID));
    if (engine::Node* text = item.findChild("Text"))
        if (auto* label = text->get<engine::Text>()) label->setText(getNameGameByID(gameID));
    if (auto* button = item.get<engine::Button>())
        button->own(button->onClick([gameID] {
            SoundManager::playButtonClicked();
            if (auto* home = dynamic_cast<HomeScene*>(SuperScene::instance())) home->loginToGame(gameID);
        }));
    // The id must be recorded before the layout, which counts columns from shown_.
    shown_.push_back(gameID);
    layoutItems();
}

void GameListControl::clearAll() {
    if (rectTransform) rectTransform->destroyChildren();
    shown_.clear();
}

void GameListControl::layoutItems() {
    if (!rectTransform) return;
    const int n = static_cast<int>(shown_.size());
    // Rounds up: 5 tiles give (5 + 1) / 2 = 3 columns. The floor of 1 keeps the width from going
    // negative when the grid is empty.
    const int columns = std::max(1, (n + ROWS - 1) / ROWS);
    const float width = columns * cellSize.x + (columns - 1) * spacing.x;
    const float height = ROWS * cellSize.y + (ROWS - 1) * spacing.y;
    // The container spans its scroll view at least; wider, the view scrolls it.
    engine::Node* view = rectTransform->parent();
    const float viewWidth = view ? view->transform().size().x : width;
    engine::Transform& box = rectTransform->transform();
    box.setSize({std::max(width, viewWidth), height});
    // Five tiles of 150 with gaps of 10 are 470 wide, so a view of 930 leaves 230 at the left; a
    // grid wider than its view gets 0.
    const float left = (std::max(width, viewWidth) - width) / 2;
    int i = 0;
    for (const auto& child : rectTransform->children()) {
        // Children cleared but not yet removed must not use up a slot, or new tiles would start
        // further along.
        if (child->destroyRequested()) continue;
        const int column = i % columns, row = i / columns;
        engine::Transform& t = child->transform();
        t.setAnchors({0, 1}, {0, 1});
        t.setSize(cellSize);
        t.setAnchoredPosition({left + column * (cellSize.x + spacing.x) + cellSize.x / 2,
                               -(row * (cellSize.y + spacing.y) + cellSize.y / 2)});
        ++i;
    }
}
