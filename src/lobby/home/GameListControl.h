#pragma once
// The home grid: game ids as tiles with a logo and a name; a tile's click enters the game through the home scene.
// Ids outside the grid's set (Ba Cay, bank, slots, ...) add nothing.
//
// The tiles stand in two rows, left to right, centred while they fit the container and scrolled sideways (the
// container's parent is a horizontal scroll view) when they do not.
#include <functional>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

class GameListControl : public engine::Behaviour {
  public:
    static constexpr int ROWS = 2;

    // Makes one tile under the container: a button with an image and, optionally, a child "Text".
    std::function<engine::Node&(engine::Node& container)> pfGameItem;
    engine::Ref<engine::Node> rectTransform;
    // Logo pictures by index (logoIndex).
    std::vector<std::string> gamelogo;
    GameApp edition;
    engine::Vec2 cellSize{150, 176};
    engine::Vec2 spacing{10, 14};

    GameListControl();
    void awake() override;

    virtual void addGameItem(int gameID);
    virtual void clearAll();
    virtual bool gameIsAvalable(int gameID) const;
    virtual std::string getSpriteByGameID(int gameID) const;
    virtual std::string getNameGameByID(int gameID) const;
    // The index into `gamelogo` of a game's logo, for this grid in `edition`.
    virtual int logoIndex(int gameID) const;
    // The ids of the tiles, in order.
    const std::vector<int>& shownGames() const { return shown_; }
    // Places the tiles (two rows, centred or scrolled).
    void layoutItems();

  protected:
    std::vector<int> shown_;
};

// The grid with the logo table of the edition GNX.
class GameListControlDummy : public GameListControl {
  public:
    int logoIndex(int gameID) const override;
};
