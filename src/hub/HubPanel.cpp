/*
 * Keeps the makers of hub panels by name and builds a panel from them, putting the not-available
 * notice in place of one that has no maker or whose maker throws. The lookup happens when a panel
 * is built, so a maker registered after that does not change a panel already made.
 */
#include "hub/HubPanel.h"

#include <map>

#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "hub/NotAvailablePanel.h"
#include "ui/Build.h"

namespace {

// A static inside the function is created at first use, so registering works even during another
// file's static initialisation.
std::map<std::string, HubPanel::Maker>& makers() {
    static std::map<std::string, HubPanel::Maker> m;
    return m;
}

}  // namespace

void HubPanel::registerPanel(const std::string& name, Maker maker) {
    // Registering a name again replaces its earlier maker.
    makers()[name] = std::move(maker);
}

bool HubPanel::hasMaker(const std::string& name) {
    return makers().count(name) > 0;
}

HubPanel& HubPanel::make(engine::Node& parent, const std::string& name) {
    engine::Node& panel = ui::node(parent, name, ui::Place::fill());
    // Switched off before the maker runs, so the content is built on an inactive node and waits
    // for its tab.
    panel.setActive(false);
    auto found = makers().find(name);
    if (found == makers().end()) return NotAvailablePanel::make(panel, name);
    try {
        return found->second(panel);
    } catch (const std::exception& e) {
        // A panel that cannot build says so instead of leaving its tab empty.
        Debug::LogException(e);
        // Clears what the maker had built before it threw, so the notice does not lie over half a
        // screen.
        panel.destroyChildren();
        return NotAvailablePanel::make(panel, name);
    }
}

NotAvailablePanel& NotAvailablePanel::make(engine::Node& panel, const std::string& name) {
    engine::Node& box =
        ui::panel(panel, "NotAvailable", {.anchor = {0.5f, 0.5f}, .size = {760, 220}}, "panel_info").node();
    ui::label(box, "Message", {.anchor = {0.5f, 0.5f}, .position = {0, 30}, .size = {700, 40}}, MESSAGE,
              ui::type::HEADING.withColour(ui::palette::GOLD));
    ui::label(box, "Detail", {.anchor = {0.5f, 0.5f}, .position = {0, -30}, .size = {700, 34}}, DETAIL,
              ui::type::BODY.withColour(ui::palette::DIM));
    auto& self = panel.add<NotAvailablePanel>();
    self.panelName = name;
    return self;
}
