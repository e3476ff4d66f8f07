#pragma once
// What a reader sees of a screen's labels: where each one's text is drawn (its box, or wider where its widest line
// runs past the box, placed by the label's alignment), and which of a row's labels and buttons meet. Measured by
// the engine's current text measurer, as the screen draws them.
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/SdlTextMeasurer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace layout_probe {

// While it lives, the headless engine measures text with the fonts the window draws with (a bold caption is as
// wide as on screen), not by the half-a-size rule of the headless backend.
class RealFonts {
  public:
    explicit RealFonts(engine::Engine& engine) : engine_(engine) { engine_.headless()->setTextMeasurer(&measurer_); }
    ~RealFonts() { engine_.headless()->setTextMeasurer(nullptr); }
    RealFonts(const RealFonts&) = delete;
    RealFonts& operator=(const RealFonts&) = delete;

  private:
    engine::Engine& engine_;
    engine::FontSet fonts_;
    engine::SdlTextMeasurer measurer_{fonts_};
};

inline engine::Rect drawn(const engine::Text& text) {
    engine::Rect box = text.node().transform().screenRect();
    const float w = text.preferredWidth();
    if (w <= box.w) return box;
    float x = box.x;
    if (text.align() == engine::TextAlign::Centre) x += (box.w - w) / 2;
    if (text.align() == engine::TextAlign::Right) x += box.w - w;
    return {x, box.y, w, box.h};
}

inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The pairs among `labels` (texts drawn) and `boxes` (widgets, by their boxes) below `root` that meet, as
// "a/b"; a missing child is reported too.
inline std::vector<std::string> collisions(const engine::Node& root, const std::vector<std::string>& labels,
                                           const std::vector<std::string>& boxes = {}) {
    std::vector<std::pair<std::string, engine::Rect>> drawnRects;
    std::vector<std::string> out;
    for (const std::string& name : labels) {
        engine::Node* n = root.findChild(name);
        auto* t = n ? n->get<engine::Text>() : nullptr;
        if (!t) {
            out.push_back("no label " + name);
            continue;
        }
        if (n->activeInHierarchy() && !t->text().empty()) drawnRects.emplace_back(name, drawn(*t));
    }
    for (const std::string& name : boxes) {
        engine::Node* n = root.findChild(name);
        if (!n) {
            out.push_back("no widget " + name);
            continue;
        }
        if (n->activeInHierarchy()) drawnRects.emplace_back(name, n->transform().screenRect());
    }
    for (std::size_t i = 0; i < drawnRects.size(); ++i)
        for (std::size_t j = i + 1; j < drawnRects.size(); ++j)
            if (overlap(drawnRects[i].second, drawnRects[j].second))
                out.push_back(drawnRects[i].first + "/" + drawnRects[j].first);
    return out;
}

// The players' pictures (images named "avatar" or "Avatar") below `root` that the last frame drew whole, square,
// rather than cut to their circle, by node name.
inline std::vector<std::string> squarePictures(const engine::Node& root) {
    std::vector<std::string> out;
    const engine::DrawList& drawn = engine::Engine::current().lastDrawList();
    for (engine::Image* picture : engine::Node::findAllComponents<engine::Image>()) {
        const engine::Node& n = picture->node();
        if ((n.name() != "avatar" && n.name() != "Avatar") || !n.isDescendantOf(root)) continue;
        for (const engine::DrawItem* item : drawn.ofNode(n.id()))
            if (item->kind == engine::DrawItem::Kind::Sprite && !item->round) {
                out.push_back(n.parent() ? n.parent()->name() + "/" + n.name() : n.name());
                break;
            }
    }
    return out;
}

}  // namespace layout_probe
