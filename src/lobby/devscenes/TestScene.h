#pragma once
// Developer test components (the developer scene "TestScene", built into developer builds only): card-code
// listings logged at start and on demand, a Lieng hand's result, a picture from the web, a dealing animation of
// three cards to each of two seats, and the line breaking of a text. Nothing in the product calls them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Image;
class Node;
class Button;
}  // namespace engine

class TestScene : public engine::Behaviour {
  public:
    static void registerScene();

    void start() override;

    // The codes of the Chan deck with their picture names, as one log text.
    static std::string chanDeckListing();
    engine::Routine LoadFromWeb(std::string url, engine::Ref<engine::Image> image, Utils::ExeOneSpriteParam callback);
    // Logs each card of the hand and its result ("result: " + the type's text or the points).
    void testLieng(const std::vector<int>& codes);
    void send_dealer();
    void testAutoLineBreaking(const std::string& text);
    void test1();
    void test2();
    void test3();
    void show(int i);

    engine::Ref<engine::Node> character, emo, dealer, layer_card;
    engine::Ref<engine::Animator> ami;
    engine::Ref<engine::Button> test_dealer;
    std::vector<engine::Ref<engine::Node>> cards_1, cards_2;
    engine::Ref<engine::Image> img;

  private:
    // Finished moves of the run in progress, shared by both seats; a new run starts its own.
    std::shared_ptr<int> dealt_;
};
