#pragma once
// The Xoc Dia betting panel as the table core sees it: present, hidden, in every table scene, and refreshed by
// the common table events whatever the game. The Xoc Dia table derives its panel from this; here the refreshes
// do nothing and there are no doors.
//
// The seats draw their chips through it: the five chip values of the moment (`value`), each kind's chip face, and
// the doors (1..6) with their centres in the panel, where a chip lands. The panel's node fills the screen, centred
// as the player layer is, so a seat's place on the player layer is the same point in the panel.
#include <array>
#include <optional>
#include <string>

#include "base/Gold.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

class FunctionsXocDia : public engine::Behaviour {
  public:
    // The chip values: 1 %, 2 %, 5 % and 10 % of the user's gold, then the whole gold (the all-in chip).
    std::array<Gold::Amount, 5> value{};

    // The banker button.
    virtual void updateLamCai() {}
    // The chip values, from the user's gold.
    virtual void getValue() {}
    // The chosen chip button.
    virtual void changeBackground(int position) {}

    // The centre of a door 1..6 in the panel, and the door's node whose child "xu" holds the chips on it; none for
    // any other door, and at a table without doors.
    virtual std::optional<engine::Vec2> doorCentre(int door) const { return std::nullopt; }
    virtual engine::Node* doorNode(int door) const { return nullptr; }
    // The picture of a chip of kind 0..4 on the doors.
    virtual std::string chipFace(int kind) const { return {}; }

    // A full refresh, as after a table snapshot.
    void refresh() {
        updateLamCai();
        getValue();
        changeBackground(0);
    }
};
