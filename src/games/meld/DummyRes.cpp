/*
 * Builds the Dummy table's turn lights and animation instances from sprites and tweens. The holder
 * that awoke last is published through a static reference, from which other code can fetch it.
 * build() must have filled light_turn before a light can be shown; the light methods leave an
 * empty entry alone. An animation is started by instantiate(), but its removal is left to the
 * caller.
 */
#include "games/meld/DummyRes.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/TweenGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/SpriteClip.h"
#include "ui/Build.h"

namespace {

// A static inside a function is made on first use, so awake() and instance() do not depend on the
// start order of other statics.
engine::Ref<DummyRes>& published() {
    static engine::Ref<DummyRes> holder;
    return holder;
}

constexpr engine::Vec2 LIGHT_SIZE{240, 240};
constexpr float FRAMES_PER_SECOND = 10;

// A looping frame sequence `<prefix>0 .. <prefix><count-1>` on a new image.
engine::Image& clip(engine::Node& parent, const std::string& name, engine::Vec2 size, const std::string& prefix,
                    int count) {
    // The image starts on frame 0 of the same sequence, and its raycast target is turned off so
    // that the picture does not take taps meant for the cards.
    engine::Image& image = ui::image(parent, name, {.size = size}, prefix + "0");
    image.setRaycastTarget(false);
    auto& frames = image.node().add<engine::SpriteClip>();
    frames.setFrames(prefix, count).setFrameRate(FRAMES_PER_SECOND).setLoop(true);
    frames.play();
    return image;
}

// Pops in from `from` past its size and back, holds, and fades out by `fadeAt` seconds.
void popHoldFade(engine::Node& node, float from, float fadeAt) {
    constexpr float pop = 0.25f, settle = 0.15f, fade = 0.4f;
    node.transform().setLocalScale({from, from, 1});
    engine::TweenSequence timeline;
    timeline.then(engine::Tween::scale(node, {1.15f, 1.15f, 1}, pop).ease(engine::Ease::OutQuad))
        .then(engine::Tween::scale(node, {1, 1, 1}, settle).ease(engine::Ease::InOutSine))
        .then(fadeAt - fade - pop - settle)
        .then(engine::Tween::alpha(node, 0, fade));
}

}  // namespace

// The names of pf_anim1 and pf_anim2 also serve as sprite prefixes in instantiate(), so renaming
// one here changes the frames that are looked up.
std::string DummyRes::nameOf(Anim anim) {
    switch (anim) {
        case Anim::pf_anim1:
            return "pf_anim1";
        case Anim::pf_anim2:
            return "pf_anim2";
        case Anim::pf_anim_habai_eff:
            return "pf_anim_habai_eff";
        case Anim::pf_anim_finish1:
            return "pf_anim_finish1";
        case Anim::pf_anim_finish2:
            return "pf_anim_finish2";
        case Anim::pf_anim_finish3:
            return "pf_anim_finish3";
    }
    return "";
}

DummyRes* DummyRes::instance() {
    return published().get();
}

void DummyRes::awake() {
    published() = engine::Ref<DummyRes>(*this);
}

// Clears the reference only while it still points here, so a holder that awoke before this one was
// destroyed stays published.
void DummyRes::onDestroy() {
    if (published().get() == this) published() = {};
}

DummyRes& DummyRes::build(engine::Node& host, engine::Node& lightLayer, const std::vector<engine::Vec2>& seats) {
    DummyRes& res = host.add<DummyRes>();
    for (int view = 0; view < VIEWS; ++view) {
        const std::string name = "light_turn_" + std::to_string(view);
        engine::Image& light = ui::image(lightLayer, name, {.size = LIGHT_SIZE}, name);
        light.setRaycastTarget(false);
        engine::Node& node = light.node();
        // With fewer than four places the remaining lights are still made, but keep their default
        // position.
        if (static_cast<std::size_t>(view) < seats.size()) node.transform().setAnchoredPosition(seats[view]);
        node.setAsFirstSibling();
        node.setActive(false);
        res.light_turn[static_cast<std::size_t>(view)] = node;
    }
    return res;
}

engine::Node& DummyRes::instantiate(Anim anim, engine::Node& parent) const {
    // The maker places and scales the instance; its body pops and fades inside it.
    engine::Node& instance = ui::node(parent, nameOf(anim), {});
    // The tweens set the scale and alpha of Body, so a scale that the maker puts on the outer node
    // is not overwritten by the pop.
    engine::Node& root = ui::node(instance, "Body", {});
    switch (anim) {
        case Anim::pf_anim1:
        case Anim::pf_anim2:
            clip(root, "Burst", {160, 160}, nameOf(anim) + "_", 4);
            popHoldFade(root, 0.3f, ACTION_PLAY_SECONDS);
            break;
        case Anim::pf_anim_habai_eff: {
            clip(root, "Plate", {300, 96}, "pf_anim_habai_eff_", 3);
            // The picture is left empty here; the maker sets it through PICTURE, which must match
            // the names "Body" and "Image".
            ui::image(root, "Image", {.size = {260, 56}}, "").setRaycastTarget(false);
            popHoldFade(root, 0.5f, LAY_EFFECT_PLAY_SECONDS);
            break;
        }
        case Anim::pf_anim_finish1:
        case Anim::pf_anim_finish2:
        case Anim::pf_anim_finish3: {
            // Counts from the first finish, so the three finish values must stay next to each
            // other in the enum: pf_anim_finish2 gives 4 - 3 + 1 = 2 and the sprite
            // "dummy_finish_2".
            const int kind = static_cast<int>(anim) - static_cast<int>(Anim::pf_anim_finish1) + 1;
            engine::Node& rays = clip(root, "Rays", {360, 360}, "dummy_finish_rays_", 4).node();
            engine::Tween::rotateLocal(rays, {0, 0, -40}, FINISH_PLAY_SECONDS);
            ui::image(root, "Banner", {.size = {340, 120}}, "dummy_finish_" + std::to_string(kind))
                .setRaycastTarget(false);
            popHoldFade(root, 0.2f, FINISH_PLAY_SECONDS);
            break;
        }
    }
    return instance;
}

// A view outside 0..3 matches none of the lights, so they all go down and lightUp() returns at
// once.
void DummyRes::lightTurn(int view) {
    for (int k = 0; k < VIEWS; ++k)
        if (k != view) lightDown(k);
    lightUp(view);
}

void DummyRes::lightDown(int view) {
    if (view < 0 || view >= VIEWS) return;
    engine::Ref<engine::Node> light = light_turn[static_cast<std::size_t>(view)];
    if (!light || !light->activeSelf()) return;
    // The running fade is dropped first, so a light caught halfway up fades down from the alpha it
    // has reached.
    engine::Tween::cancel(*light);
    engine::Tween::alpha(*light, 0, LIGHT_FADE_SECONDS).onComplete([light] {
        if (light) light->setActive(false);
    });
}

void DummyRes::lightUp(int view) {
    if (view < 0 || view >= VIEWS) return;
    engine::Ref<engine::Node> light = light_turn[static_cast<std::size_t>(view)];
    if (!light) return;
    // Without the cancel, a fade-out still running would hide the light again when it completes.
    // Lighting a light that is already on restarts it from alpha 0.
    engine::Tween::cancel(*light);
    light->setAlpha(0);
    light->setActive(true);
    engine::Tween::alpha(*light, 1, LIGHT_FADE_SECONDS);
}
