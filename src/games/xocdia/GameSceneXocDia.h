#pragma once
// The Xoc Dia table scene: the common table scene on the Xoc Dia floor, with the betting panel (XocDiaPanel, built
// by XocDiaLayout in the control layer's "GamePanel") shown and kept up with the table's changes, the leave button
// asking the server to let the user go at the end of the hand ({"evt":"autoExit"}), and the user's three turn
// buttons bound as at Tien Len. It deals no cards. `betTotal` holds each door's total of all seats in the current
// hand; `sxus` the chip faces of the five kinds.
#include <array>
#include <map>
#include <string>

#include "engine/Ref.h"
#include "table/GameScene.h"

class XocDiaPanel;

class GameSceneXocDia : public GameScene {
  public:
    std::array<std::string, 5> sxus;
    std::map<std::string, std::string> betTotal;

    void start() override;
    void initializeView() override;
    void initializeViewOfPlayers() override;
    // One press, one request: {"evt":"autoExit"} alone asks to go at the end of the hand.
    void send_leaveTable() override;
    // The panel's banker button after a change of the seats; with it the chip values and the first chip chosen
    // after a change of the whole table, the chip values and the first chip alone after one of the user's gold.
    void tableChanged(TableChange change) override;

    // The scene's betting panel, or none.
    static XocDiaPanel* panelOf(GameScene* scene);

  private:
    engine::Ref<XocDiaPanel> panel_;
};
