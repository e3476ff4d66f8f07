/*
 * Registers a builder that lays out the developer scene when it is run: a panel of buttons over
 * one MyPacket component, and a form whose three fields feed an IPCHOSEN component. The button
 * handlers run long after the builder has returned, so they hold Refs to the components and test
 * them before each call.
 */
#include "app/devtools/DevToolsScene.h"

#include "app/devtools/IPCHOSEN.h"
#include "app/devtools/MyPacket.h"
#include "app/devtools/ServerChooser.h"
#include "app/scene/ShellLook.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "ui/Build.h"

void DevToolsScene::registerScene() {
    engine::Scenes::add(SCENE, [] {
        engine::Node& root = ShellLook::backdrop("DevToolsCanvas");
        engine::Node& panel =
            ui::node(root, "Tools", {.anchor = {0.5f, 0.5f}, .position = {0, -140}, .size = {1200, 300}});
        auto& packets = panel.add<MyPacket>();
        // Each row ties a button's node name and caption to the MyPacket method it runs, so a new
        // tool needs only a new row.
        struct Entry {
            const char* name;
            const char* caption;
            void (MyPacket::*run)();
        };
        const Entry entries[] = {{"Lc", "lc", &MyPacket::sendLCTable},       {"R", "rtable", &MyPacket::sendRTable},
                                 {"J", "jtable", &MyPacket::sendJTable},     {"C", "ctable", &MyPacket::sendCTable},
                                 {"Finish", "finish", &MyPacket::swapCard},  {"Fsc", "fsc", &MyPacket::fsc},
                                 {"Ufsc", "ufsc", &MyPacket::ufsc},          {"Clear", "clear", &MyPacket::clearCard},
                                 {"Table", "bàn", &MyPacket::goToGameScene}, {"Home", "về", &MyPacket::endMoving}};
        engine::Ref<MyPacket> tools = packets;
        for (std::size_t i = 0; i < std::size(entries); ++i) {
            // Five buttons go in a row, and integer division gives the row: entry 7 is in column 2
            // of row 1, at x = 0 and y = -24.
            float x = -480 + 240.0f * static_cast<float>(i % 5), y = 60 - 84.0f * static_cast<float>(i / 5);
            ui::button(panel, entries[i].name, {.position = {x, y}, .size = {220, 64}}, "btn_blue", entries[i].caption,
                       [tools, run = entries[i].run] {
                           // The method pointer was copied into the handler because the entries
                           // array is gone once the builder returns.
                           if (tools) (tools.get()->*run)();
                       });
        }
        engine::Node& form = ui::node(root, "Server", {.anchor = {0.5f, 0}, .position = {0, 70}, .size = {1200, 70}});
        auto& chosen = form.add<IPCHOSEN>();
        // choseIP reads the fields through these three references, and one left unset would be
        // recorded as empty text.
        chosen.iptext = ui::field(form, "Ip", {.position = {-420, 0}, .size = {300, 56}}, "IP");
        chosen.opetext = ui::field(form, "Ope", {.position = {-100, 0}, .size = {200, 56}}, "OPE");
        chosen.gameIdText = ui::field(form, "GameId", {.position = {140, 0}, .size = {200, 56}}, "GAMEID");
        engine::Ref<IPCHOSEN> form_ = chosen;
        ui::button(form, "Choose", {.position = {400, 0}, .size = {200, 60}}, "btn_green", "OK", [form_] {
            if (form_) form_->choseIP();
        });
        form.add<ServerChooser>();
    });
}
