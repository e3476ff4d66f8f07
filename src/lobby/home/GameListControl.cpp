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

namespace {

constexpr std::array<int, 14> AVAILABLE = {8003, 8004, 8005, 8006, 8007, 8008, 8010,
                                           8012, 8013, 8020, 8021, 1003, 1004, 9006};

}  // namespace

GameListControl::GameListControl() : edition(GameApplication::gameApp) {}

void GameListControl::awake() {
    if (edition != GameApp::GWispa) return;
    engine::Vec2 screen = engine::Engine::screenSize();
    spacing = {90, (screen.y - 420) * 0.25f};
}

bool GameListControl::gameIsAvalable(int gameID) const {
    return std::find(AVAILABLE.begin(), AVAILABLE.end(), gameID) != AVAILABLE.end();
}

int GameListControl::logoIndex(int gameID) const {
    const bool nx = edition == GameApp::GNX;
    switch (gameID) {
        case 8004:
            return 1;
        case 8021:
            return 1;
        case 1003:
            return 2;
        case 8007:
            return 3;
        case 8010:
            return 4;
        case 8008:
            return nx ? 2 : 5;
        case 9006:
            return nx ? 3 : 6;
        case 8012:
            return 7;
        case 8006:
            return 8;
        case 8005:
            return 9;
        case 8003:
            return 10;
        case 8013:
            return nx ? 4 : 11;
        case 1008:
            return 11;
        case 1006:
            return 12;
        default:
            return 0;
    }
}

int GameListControlDummy::logoIndex(int gameID) const {
    switch (gameID) {
        case 8021:
            return 1;
        case 8008:
            return 2;
        case 9006:
            return 3;
        case 8013:
            return 4;
        default:
            return 0;
    }
}

std::string GameListControl::getSpriteByGameID(int gameID) const {
    int i = logoIndex(gameID);
    return i >= 0 && static_cast<std::size_t>(i) < gamelogo.size() ? gamelogo[static_cast<std::size_t>(i)] : "";
}

std::string GameListControl::getNameGameByID(int gameID) const {
    switch (gameID) {
        case 8003:
            return "Xì tố";
        case 8004:
            return "Binh";
        case 8005:
            return "Tiến lên";
        case 8006:
            return "Tá lả";
        case 8007:
            return "Chắn";
        case 8008:
            return "Poker";
        case 8010:
            return "Liêng";
        case 8012:
            return "Sâm lốc";
        case 8013:
            return "Xóc đĩa";
        case 8020:
            return "9K";
        case 8021:
            return "Dummy";
        case 1003:
            return "Bóng đá";
        case 1004:
            return "Xổ số";
        case 1006:
            return "Bank";
        case 1008:
            return "Slots";
        case 9006:
            return "Roulette";
        default:
            return {};
    }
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
    const int columns = std::max(1, (n + ROWS - 1) / ROWS);
    const float width = columns * cellSize.x + (columns - 1) * spacing.x;
    const float height = ROWS * cellSize.y + (ROWS - 1) * spacing.y;
    // The container spans its scroll view at least; wider, the view scrolls it.
    engine::Node* view = rectTransform->parent();
    const float viewWidth = view ? view->transform().size().x : width;
    engine::Transform& box = rectTransform->transform();
    box.setSize({std::max(width, viewWidth), height});
    const float left = (std::max(width, viewWidth) - width) / 2;
    int i = 0;
    for (const auto& child : rectTransform->children()) {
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
