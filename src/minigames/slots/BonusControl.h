#pragma once
// The bonus pick game over the reels: a cover to open, then three picks, each from a freshly dealt board of nine
// items. The picks add 10, 20 and 30 points (the items not picked reveal random values); after the third a banner
// shows the total, "slotminifinish" goes to the server and the reels resume. The points exist on screen only.
#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class BonusControl : public engine::Behaviour {
  public:
    static inline bool checkStart = false;
    static inline bool checkClick = false;
    static constexpr std::array<int, 3> listDiem{10, 20, 30};
    static inline std::vector<engine::Ref<engine::Node>> listBo;

    void awake() override;
    void update() override;

    void creatRandom();
    void eventTab();
    void back();
    static void sendFinish();
    static int randomDiem(int random);

    // The label of the cover's button and the points shown.
    std::string coverLabel() const;
    std::string points() const;

    engine::Ref<engine::Node> minigame, area, panel, pnl_endGame;
    std::vector<std::string> bo;  // the item templates
    std::vector<engine::Ref<engine::Node>> dem;
    int count = 0;
    int count2 = 0;
    engine::Vec2 posPanelStart{};

    // Timed steps no step of the game starts; the scene may bind them.
    void startEndGame() { startRoutine(endGame()); }
    void startOnOffItem() { startRoutine(on_offItem()); }

  private:
    void startGame();
    void handlePick();
    void destroyBoard();
    void setCoverLabel(const std::string& text);
    engine::Routine upDiem(int luot);
    engine::Routine showCoin(engine::Ref<engine::Node> item);
    engine::Routine showNote();
    engine::Routine IeventTab();
    engine::Routine endGame();
    engine::Routine on_offItem();
    engine::Ref<engine::Text> diemcong;
    int dealtFor_ = 0;  // the pick whose next board has been dealt
};
