/*
 * Settles a newly walked list against the one on screen, and searches a list by scanning it in
 * drawing order. The searches hand out pointers into `items`, which go stale once that vector is
 * cleared, grows or is replaced.
 */
#include "engine/DrawList.h"

namespace engine {

// Every pair is checked before the second loop writes, so a mismatch late in the list cannot leave
// it half taken over. A refusal leaves `changed` unwritten as well, so the caller sets its
// starting value.
bool DrawList::holdAmbientAs(const DrawList& shown, bool* changed) {
    if (screen != shown.screen || items.size() != shown.items.size()) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem &a = items[i], &b = shown.items[i];
        if ((a.ambient || b.ambient) && (a.ambient != b.ambient || a.kind != b.kind)) return false;
    }
    bool differed = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Equal items are passed over, so `changed` reports a visible difference and not merely
        // that decorations exist.
        if (!items[i].ambient || items[i] == shown.items[i]) continue;
        items[i] = shown.items[i];
        differed = true;
    }
    if (changed) *changed = differed;
    return true;
}

std::vector<const DrawItem*> DrawList::ofKind(DrawItem::Kind kind) const {
    std::vector<const DrawItem*> out;
    for (auto& i : items)
        if (i.kind == kind) out.push_back(&i);
    return out;
}

std::vector<const DrawItem*> DrawList::ofNode(std::uint64_t node) const {
    std::vector<const DrawItem*> out;
    for (auto& i : items)
        if (i.node == node) out.push_back(&i);
    return out;
}

const DrawItem* DrawList::findText(const std::string& part) const {
    for (auto& i : items)
        if (i.kind == DrawItem::Kind::Text && i.text.find(part) != std::string::npos) return &i;
    return nullptr;
}

const DrawItem* DrawList::findSprite(const std::string& sprite) const {
    for (auto& i : items)
        if (i.kind == DrawItem::Kind::Sprite && i.sprite == sprite) return &i;
    return nullptr;
}

std::string DrawList::allText() const {
    std::string out;
    for (auto& i : items) {
        if (i.kind != DrawItem::Kind::Text) continue;
        out += i.text;
        out += '\n';
    }
    return out;
}

}  // namespace engine
