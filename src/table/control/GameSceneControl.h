#pragma once
// The control layer of the table scene, above the seats: the table notice, the ready and start button, the
// table-setting (stake) panel, the invitation box, and the panels of the games, hidden (a game's scene builds its
// own, in "GamePanel" or beside it). The scene finds it as "ControlLayer".
//
// The stake panel: the host's setting button asks the server for the stake options ("pctable"); their arrival
// opens the panel (showGameSettingPanel) on the table's current stake; the slider snaps to the options and the
// confirm button asks for the chosen stake ("setting"). The server decides: an accepted change closes the panel
// (Game::changeTableProperty), a refusal is shown and leaves it open. The host and waiting checks of the setting
// button spare a round trip and are not what keeps a stake unchanged.
#include <memory>
#include <string>
#include <vector>

#include "base/Gold.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class BGControl;
class GameNotification;
class InvitePlayerBoxControl;

namespace engine {
class Button;
class Image;
class Node;
class Slider;
class Text;
}  // namespace engine

class GameSceneControl : public engine::Behaviour {
  public:
    static constexpr float PANEL_SHOWN_X = -640;
    static constexpr float PANEL_HIDDEN_X = -1240;
    static constexpr float PANEL_SLIDE_SECONDS = 0.3f;
    static constexpr int SETTING_GOLD_FACTOR = 10;  // the minimum gold asked with a new stake, per unit of stake
    // The information line, which opens the stake panel.
    static constexpr const char* STAKE_BUTTON = "GameInfoBG";

    void awake() override;
    void start() override;

    // The stake panel.
    void sendShowGameSettingPanel();
    void showGameSettingPanel();
    void updateGameSettingSliderValue(float value);
    void newTableSettingRequest();
    void hideGameSettingPanel();
    bool gameSettingPanelShown() const;
    void showTableGameSB(int mark) {}

    engine::Ref<GameNotification> gameNotification;
    engine::Ref<BGControl> bgControl;
    engine::Ref<InvitePlayerBoxControl> inviteBoxControl;
    // The panels of the games and of the other subsystems, which those fill in: shown and hidden from here.
    // "GamePanel" fills the screen, centred as the player layer is, for a game's own panel (hidden until the game's
    // scene builds one in it).
    engine::Ref<engine::Node> gamePanel, chatPanel, PlayerOption, flyEmo, topControler, jackpot;
    engine::Ref<engine::Node> gameSettingPanel;
    engine::Ref<engine::Text> gameSettingValue;
    engine::Ref<engine::Slider> gameSettingSlider;
    engine::Ref<engine::Button> btn_start;
    engine::Ref<engine::Text> gameName;

    // The edition's top-bar pictures (leave, chat, setting) and the information line's background.
    std::string s_back_sablon = "btn_back", s_chat_sablon = "btn_chat", s_setting_sablon = "btn_setting",
                s_back_sablon_xd = "btn_back", s_chat_sablon_xd = "btn_chat", s_setting_sablon_xd = "btn_setting",
                bgInfo_sablon = "gameinfo_bg";

    // The stake the panel asks for; the table's stake each time the panel opens.
    int newStake = 0;

  private:
    // 1 / (options - 1); 0 when there is one option or none (the slider stands still).
    float settingStep() const;
    void showSettingStake(int value);
};
