/*
 * Registers the builders of the slot screen's nodes and turns symbol ids and sound names into the
 * strings that find them. registerTemplates files each symbol builder under the path
 * symbolTemplate gives for its id, so a caller reaches it through that same function. A builder
 * runs later, on a root node that it sizes and fills, so it captures what it needs by value. Ids
 * off the symbol table and sounds not in the clip map give an empty string instead of an error.
 */
#include "minigames/slots/SlotAssets.h"

#include <map>

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/SpriteClip.h"
#include "engine/widgets/Text.h"
#include "minigames/slots/SlotAnimation.h"
#include "minigames/slots/leafFly.h"
#include "table/decor/Blinking.h"
#include "ui/Style.h"

namespace SlotAssets {

namespace {

constexpr float SYMBOL = 190, BORDER_SIZE = 196, REEL_WIDTH = 201, REEL_HEIGHT = 603;

// Everything on a reel or a border frame stands on the frame's bottom edge at its height.
void standOnReel(engine::Node& n, engine::Vec2 size) {
    // With anchor and pivot both at the bottom centre, a node's y is the height of its own bottom
    // edge above the frame's.
    auto& t = n.transform();
    t.setAnchor({0.5f, 0});
    t.setPivot({0.5f, 0});
    t.setSize(size);
}

// An image whose looping clip steps between `sprite`_0 and `sprite`_1 once its animation is switched on.
void animated(engine::Node& n, const std::string& sprite, float fps) {
    // Frame 0 is the still look until SlotAnimation is switched on. At 4 frames a second the two
    // frames loop in half a second.
    n.add<engine::Image>().setSprite(sprite + "_0");
    n.add<engine::SpriteClip>().setFrames(sprite + "_", 2).setFrameRate(fps).setLoop(true);
    n.add<SlotAnimation>();
}

const char* const PICKS[] = {"leaf", "shell", "egg"};

}  // namespace

std::string symbolTemplate(int id) {
    // The range is tested on the signed id, so the cast below never sees a negative. Id 3 gives
    // prefabs/slots/symbols/crocodile.
    if (id < 0 || id >= static_cast<int>(SYMBOLS.size())) return {};
    return ROOT + "/symbols/" + SYMBOLS[static_cast<std::size_t>(id)];
}

std::string symbolSprite(int id, int frame) {
    // Only the id is checked, not the frame: id 3 with frame 1 gives slot_crocodile_1.
    if (id < 0 || id >= static_cast<int>(SYMBOLS.size())) return {};
    return std::string("slot_") + SYMBOLS[static_cast<std::size_t>(id)] + "_" + std::to_string(frame);
}

std::string soundClip(const std::string& resource) {
    static const std::map<std::string, std::string> CLIPS{{"Sounds/betup", "slot_betup"},
                                                          {"Sounds/betdown", "slot_betdown"}};
    auto it = CLIPS.find(resource);
    return it == CLIPS.end() ? std::string() : it->second;
}

void registerTemplates() {
    for (int id = 0; id < static_cast<int>(SYMBOLS.size()); ++id) {
        // Built here and copied into the builder, since this string is gone once the loop moves
        // on.
        const std::string sprite = std::string("slot_") + SYMBOLS[static_cast<std::size_t>(id)];
        engine::Templates::add(symbolTemplate(id), [sprite](engine::Node& root) {
            standOnReel(root, {SYMBOL, SYMBOL});
            animated(root, sprite, 4);
        });
    }
    engine::Templates::add(BORDER, [](engine::Node& root) {
        standOnReel(root, {BORDER_SIZE, BORDER_SIZE});
        root.add<engine::Image>().setSprite("slot_border");
    });
    engine::Templates::add(EFFECT_BONUS, [](engine::Node& root) {
        standOnReel(root, {REEL_WIDTH, REEL_HEIGHT});
        root.add<engine::Image>().setSprite("slot_reel_glow");
    });
    for (int line = 1; line <= 9; ++line)
        engine::Templates::add(LINE_FOLDER + "/" + std::to_string(line), [line](engine::Node& root) {
            root.transform().setSize({5 * REEL_WIDTH, REEL_HEIGHT});
            root.add<engine::Image>().setSprite("slot_line_" + std::to_string(line));
            // The win cycle shows its overlays steadily; the blinker is there for a screen that wants it.
            root.add<Blinking>().setEnabled(false);
        });
    // Each pick points at a string literal, which lasts for the whole run, so the builder needs to
    // copy only the pointer.
    for (const char* pick : PICKS)
        engine::Templates::add(BONUS_FOLDER + "/" + pick, [pick](engine::Node& root) {
            root.transform().setSize({200, 200});
            engine::Node& button = root.child("Button");
            button.transform().setSize({200, 200});
            button.add<engine::Image>().setSprite(std::string("slot_pick_") + pick);
            button.add<engine::Button>();
            engine::Node& glow = root.child("Picked");
            glow.transform().setSize({240, 240});
            animated(glow, "slot_pick_glow", 6);
            glow.setActive(false);
            // Moves the glow ahead of the button in the child order, so that it lies behind the
            // item and not over it.
            glow.setSiblingIndex(0);
            engine::Node& text = root.child("Text");
            text.transform().setSize({220, 60});
            text.transform().setAnchoredPosition({0, 120});
            text.add<engine::Text>()
                .setText("+0")
                .setSize(34)
                .setBold(true)
                .setAlign(engine::TextAlign::Centre)
                .setColour(ui::palette::GOLD);
            text.setActive(false);
            root.add<leafFly>();
        });
}

}  // namespace SlotAssets
