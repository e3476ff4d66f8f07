/*
 * Gives TableScene a function that builds the column of simulator buttons under a scene's root.
 * The label and the simulator component are made first, as the buttons need both: the clicks call
 * the simulator, and the simulator looks the label up by its node name. Nothing is built until the
 * scene calls the function.
 */
#include "table/dev/TableDevTools.h"

#include <functional>
#include <utility>

#include "engine/Node.h"
#include "engine/widgets/Text.h"
#include "table/dev/TableMessageSimulator.h"
#include "table/scene/TableScene.h"
#include "ui/Build.h"

namespace {

void developerTools(engine::Node& root) {
    engine::Node& tools = ui::node(root, "DevTools", {.anchor = {1, 0.5f}, .position = {-48, 0}, .size = {88, 460}});
    // The node name must stay SELECTED_LABEL, or the simulator finds no label and its messages
    // name no seat.
    engine::Text& selected =
        ui::label(tools, TableMessageSimulator::SELECTED_LABEL,
                  {.anchor = {0.5f, 1}, .position = {0, -10}, .size = {88, 20}}, "", ui::type::CAPTION.withSize(13));
    selected.setColour(ui::palette::GOLD);
    engine::Ref<TableMessageSimulator> simulator = tools.add<TableMessageSimulator>();
    // The three table-building buttons use table id 1; "lc" deals thirteen codes, and "dc" plays
    // code 3, which is among them.
    const std::pair<const char*, std::function<void(TableMessageSimulator&)>> actions[] = {
        {"ctable", [](TableMessageSimulator& s) { s.sendCtable(1); }},
        {"stable", [](TableMessageSimulator& s) { s.sendStable(1); }},
        {"vtable", [](TableMessageSimulator& s) { s.sendVtable(1); }},
        {"jtable", [](TableMessageSimulator& s) { s.sendJtable(); }},
        {"rtable", [](TableMessageSimulator& s) { s.sendRtable(); }},
        {"ltable", [](TableMessageSimulator& s) { s.sendLtable(); }},
        {"lc", [](TableMessageSimulator& s) { s.sendLc("[ 3, 17, 30, 44, 5, 19, 33, 47, 7, 21, 35, 49, 12 ]"); }},
        {"dc", [](TableMessageSimulator& s) { s.sendDc("[ 3 ]"); }},
        {"cc", [](TableMessageSimulator& s) { s.sendCc(); }},
        {"finish", [](TableMessageSimulator& s) { s.sendFinish(); }},
    };
    // Ten buttons 40 apart run from -52 to -412, inside the column's height of 460.
    float y = -52;
    for (const auto& [name, action] : actions) {
        // The click takes its own copy of the action, since the array ends with this function, and
        // tests the simulator's Ref at the moment of the tap.
        ui::button(
            tools, name, {.anchor = {0.5f, 1}, .position = {0, y}, .size = {84, 34}}, "btn_grey", name,
            [simulator, action = action] {
                if (simulator) action(*simulator);
            },
            ui::type::CAPTION.withSize(14).withColour(ui::palette::WHITE));
        y -= 40;
    }
}

}  // namespace

void TableDevTools::registerAll() {
    TableScene::setDeveloperTools(developerTools);
}
