/*
 * Builds the parts that the shell's screens have in common. A screen makes its backdrop first,
 * then passes that node, or one under it, as the parent of the caption and the progress bar, which
 * are placed from the parent's centre.
 */
#include "app/scene/ShellLook.h"

#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "engine/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "ui/Build.h"

engine::Node& ShellLook::backdrop(const std::string& name) {
    engine::Node& root = ui::screen(name, BACKDROP);
    // SuperScene's start step finds its main canvas by this tag and takes the Canvas component
    // from the same node, so both belong on the root.
    root.setTag(SuperScene::MAIN_CANVAS_TAG);
    root.add<engine::Canvas>();
    engine::Text& title = ui::label(root, "Title", {.anchor = {0.5f, 0.5f}, .position = {0, 170}, .size = {900, 80}},
                                    GameApplication::gameName, ui::type::DISPLAY.withSize(64));
    title.setShadow(engine::Colour(0, 0, 0, 0.55f), {0, 4});
    return root;
}

engine::Text& ShellLook::caption(engine::Node& parent, const std::string& name) {
    return ui::label(parent, name, {.anchor = {0.5f, 0.5f}, .position = {0, -150}, .size = {900, 40}}, "",
                     ui::type::BODY);
}

engine::Slider& ShellLook::progressBar(engine::Node& parent, const std::string& name) {
    // Centred 50 units below the caption's -150; move the two together to keep the gap.
    engine::Node& bar = ui::node(parent, name, {.anchor = {0.5f, 0.5f}, .position = {0, -200}, .size = {720, 28}});
    bar.add<engine::Image>().setSprite("progress_track").setRaycastTarget(false);
    engine::Image& fill = ui::image(bar, "Fill", ui::Place::fill(), "progress_fill");
    engine::Slider& slider = bar.add<engine::Slider>();
    // The slider drives the Fill child, while the track picture stays on the bar's own node.
    slider.setFill(&fill.node());
    slider.setInteractable(false);
    slider.setValue(0, false);
    return slider;
}
