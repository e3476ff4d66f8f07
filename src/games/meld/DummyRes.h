#pragma once
// The pictures and animations of the Dummy table: the turn light of each seat view, the action bursts beside a
// seat, the lay effect and the special finishes. The Dummy scene adds the holder when it builds its table and the
// holder publishes itself (instance()); the seat steps and the hand end make their animations from it. Each
// animation plays on its own (a frame sequence with a timeline of tweens); whoever makes one decides when it goes.
#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}  // namespace engine

class DummyRes : public engine::Behaviour {
  public:
    static constexpr int VIEWS = 4;
    static constexpr float LIGHT_FADE_SECONDS = 0.5f;
    // How long the animations play before they fade out; their makers remove them a little after.
    static constexpr float ACTION_PLAY_SECONDS = 3.2f;
    static constexpr float LAY_EFFECT_PLAY_SECONDS = 2.6f;
    static constexpr float FINISH_PLAY_SECONDS = 3.6f;

    // The animations the holder makes, by their template names.
    enum class Anim { pf_anim1, pf_anim2, pf_anim_habai_eff, pf_anim_finish1, pf_anim_finish2, pf_anim_finish3 };
    static std::string nameOf(Anim anim);

    // The holder of the Dummy scene now open, else none.
    static DummyRes* instance();
    // The holder on `host`, with the four turn lights hidden on `lightLayer` (behind everything on it) at the seat
    // places of the four views.
    static DummyRes& build(engine::Node& host, engine::Node& lightLayer, const std::vector<engine::Vec2>& seats);

    // The lay effect's pictures.
    static constexpr const char* layladau = "layladau";
    static constexpr const char* vutdummy = "vutdummy";
    static constexpr const char* vutladapdau = "vutladapdau";
    static constexpr const char* vuatladapspecto = "vuatladapspecto";

    std::array<engine::Ref<engine::Node>, VIEWS> light_turn;

    // Where a seat's action burst and its special finish stand, by the seat's view, on the table's layers.
    using Places = std::array<engine::Vec2, VIEWS>;
    static constexpr Places ACTION_PLACES{{{-240, -80}, {240, -80}, {240, 220}, {-240, 220}}};
    static constexpr Places FINISH_PLACES{{{0, 30}, {227, -81}, {227, 222}, {-227, 222}}};
    // The place of `view`; (0, 0) for a view outside 0..3.
    static engine::Vec2 at(const Places& places, int view) {
        return view >= 0 && view < VIEWS ? places[static_cast<std::size_t>(view)] : engine::Vec2{0, 0};
    }

    // A new instance of `anim` under `parent`, anchored at its middle; it starts playing at once. The lay effect's
    // picture is the image at PICTURE below it.
    static constexpr const char* PICTURE = "Body/Image";
    engine::Node& instantiate(Anim anim, engine::Node& parent) const;

    // The light of `view` fades in; every other light that shows fades out and hides (views outside 0..3 light
    // nothing).
    void lightTurn(int view);
    // One light fades out and hides; a hidden one is left alone.
    void lightDown(int view);
    void lightUp(int view);

    void awake() override;
    void onDestroy() override;
};
