#pragma once
// The smaller developer test components of the test scenes: each logs or moves something when a developer binds
// it; TestMoving, CameraScript, TopControler and testHieuUngLuot have no behaviour.
#include <string>
#include <vector>

#include "app/scene/SuperScene.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

// A scene controller that runs the shared start step and nothing more.
class GameTest : public SuperScene {
  public:
    // At a table: the kick text in the table's notification banner; elsewhere nothing.
    void showNotification();
};

// Logs the three drag events it receives.
class TestDrap : public engine::Behaviour {
  public:
    void start() override;
    void beginDrag();
    void onDrag();
    void endDrag();

    engine::Ref<engine::Node> a;
    engine::Vec2 startPoint{};
    bool check = true;
    std::vector<engine::Ref<engine::Node>> list;
    std::vector<engine::Vec2> pos;
};

// Keeps a scrolled rectangle from running off past x -100.
class testlist : public engine::Behaviour {
  public:
    void start() override;
    void update() override;
    void onchangevaluescrollrect(engine::Vec2 value);

    engine::Ref<engine::Node> vungcuon;
    engine::Vec2 startPoint{};
    std::vector<engine::Ref<engine::Node>> ilist, list;
    float denta = 0;
};

// Moves its object between x -200 and 200.
class TestTween : public engine::Behaviour {
  public:
    void start() override;
    void move();
    engine::Ref<engine::Node> rect;
};

// Logs the time since start every 5 s.
class abc : public engine::Behaviour {
  public:
    void start() override;

  private:
    engine::Routine tick();
};

class Tester {
  public:
    bool intestEv = false;
    // Asks for the local application-data folder and forgets it.
    void nothing();
};

class TestMoving : public engine::Behaviour {};
class CameraScript : public engine::Behaviour {};
class TopControler : public engine::Behaviour {
  public:
    engine::Ref<engine::Node> bt_chat;
};
class testHieuUngLuot : public engine::Behaviour {
  public:
    float anpha = 255;
    engine::Ref<engine::Node> img;
    std::uint32_t color = 0xffffffff;
};
