/*
 * Keeps a switch's value, its checkmark and its group in step: setIsOn stores the value, updates
 * the node, turns the group's other toggles off and then calls the listeners.
 */
#include "engine/widgets/Toggle.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void ToggleGroup::add(Toggle& t) {
    members_.push_back(t);
}

void ToggleGroup::remove(Toggle& t) {
    // Empty references are cleared out on the way.
    std::erase_if(members_, [&](auto& r) { return !r || r.get() == &t; });
}

void ToggleGroup::turnedOn(Toggle& t) {
    // Works on a copy because listeners of a toggle being turned off may change the group.
    auto copy = members_;
    for (auto& r : copy)
        if (r && r.get() != &t) r->setIsOn(false);
}

Toggle* ToggleGroup::active() const {
    for (auto& r : members_)
        if (r && r->isOn()) return r.get();
    return nullptr;
}

Toggle::~Toggle() {
    if (group_) group_->remove(*this);
}

void Toggle::setIsOn(bool on, bool notify) {
    if (on_ == on) return;
    // Stored before the group is told. A toggle going off does not call turnedOn, so the group
    // does not loop.
    on_ = on;
    if (Node* c = checkmark_.get()) c->setActive(on_);
    if (on_ && group_) group_->turnedOn(*this);
    if (notify) listeners_(on_);
}

void Toggle::setCheckmark(Node* n) {
    checkmark_ = n;
    if (n) n->setActive(on_);
}

void Toggle::setGroup(std::shared_ptr<ToggleGroup> g) {
    if (group_) group_->remove(*this);
    group_ = std::move(g);
    if (group_) group_->add(*this);
}

void Toggle::click(const PointerData&) {
    if (!interactable_ || !activeAndEnabled()) return;
    // In a group the one that is on stays on when tapped again.
    if (group_ && on_) return;
    setIsOn(!on_);
}

}  // namespace engine
