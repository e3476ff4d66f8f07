#pragma once
// The lobby's create-table panel: a stake from the server's options ("pctable"), a player count from those the
// game allows, and the game options of Chan and Xi To. A stake the user may not take is greyed and, chosen,
// answered with a message instead of a request.
#include <string>
#include <vector>

#include "app/Edition.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "session/GameType.h"
#include "session/TableOptionItem.h"

namespace engine {
class Button;
class Node;
class Slider;
class Text;
class Toggle;
}  // namespace engine
namespace game::io::protocol {
class Param;
}

class NewTableOptions : public engine::Behaviour {
  public:
    // Stakes below this switch the Chan guide on.
    static constexpr int GUIDE_BELOW = 2000;

    engine::Ref<engine::Text> title, stakeValues, stakeText, createNewTableText, text_taoban, text_songuoichoi,
        banlance, tvSelectedCap;
    engine::Ref<engine::Slider> slider, capacitySlider;
    engine::Ref<engine::Button> newTableBtn;
    std::vector<engine::Ref<engine::Toggle>> toogleGroup;
    engine::Ref<engine::Node> chanFunctions, xitoFunctions;
    engine::Ref<engine::Toggle> tg_ga, tg_hgdan, tg_denlang, tg_xito_tt, tg_xito_cbt;
    std::vector<TableOptionItem> optionsList;
    std::vector<int> songuoichois;
    float increasePercent = 0, increaseCapPercent = 0;
    int selectedCap = 4;
    bool capOptionOnDrag = false;
    GameApp edition;
    int gameId = 0;  // the game the panel is shown for (the connection's)

    NewTableOptions();
    void awake() override;
    void start() override;

    void setValues(const std::vector<TableOptionItem>& options) { optionsList = options; }
    void show();
    void dismiss();
    void updateSliderValue(float value);
    void updateCapacity(float value);
    void plus();
    void minus();
    void plusCapacity();
    void minusCapacity();
    void setCapOptionOnDrag() { capOptionOnDrag = true; }
    void setCapOptionEndDrag() { capOptionOnDrag = false; }
    // The option under a slider value; none without options.
    const TableOptionItem* getCurrentOption(float value);
    const TableOptionItem* getCurrentOption();
    void newTable();
    // The extra parameters of a new table of `gameId` with the panel's switches.
    std::vector<game::io::protocol::Param> extraParams() const;
    // Eight fixed options for a developer (nothing calls it).
    void setTestValues();

    // The player counts a game allows.
    static std::vector<int> playerCounts(int gameId);

  private:
    // The dialog's options of the game's own (its catalogue row).
    TableOptions ownOptions() const;

    bool started_ = false;
};
