#pragma once
// engine::changedArea: where the next picture differs from the one on screen, found from the two draw lists
// alone. Every item that came, went, changed, moved in the drawing order or has just settled marks where it can
// put pixels (its old and its new place, cut by the clip it is drawn under); a part-filled radial picture (a turn
// ring) whose fill alone changed marks only the wedge between its old edge and its new one, since its pixels are
// drawn by whether their middles lie inside its sector. Pixels outside those places are drawn by the same items,
// drawn the same way, in the same order in both lists and cannot differ. A backend that keeps its pixels between
// frames redraws only the marked rectangles.
//
//     ChangedArea changed = changedArea(shown, next);
//     if (changed.whole) drawAll(); else for (Rect r : changed.rects) drawInside(r);
#include <functional>
#include <string>
#include <vector>

#include "engine/DrawList.h"

namespace engine {

struct ChangedArea {
    // Everything is drawn again: the screen changed size, nothing was shown before, or the marked places would
    // cover more than the share a partial redraw pays for.
    bool whole = false;
    // Without `whole`: the places to redraw, in screen units, none overlapping another; empty when nothing changed.
    std::vector<Rect> rects;

    // Per item of the next list (by index): drawn exactly as in the shown list, which drew it so as well, so a
    // backend may draw it from copies it keeps (kept for still items only, they are made once). An item settles
    // one frame after its last change, and that frame its place is marked, so that it is redrawn from them: the
    // pixels never depend on which places were redrawn before. Only upright pictures are drawn from such copies
    // (keptOnceSettled); any other item settles without marking its place again.
    std::vector<bool> settled;

    // Found by comparing lists that line up item with item (allowLinedUpLists), not by searching them; then the
    // items of the next list that differ from the shown list's at their place, in order (the rest are equal).
    bool linedUp = false;
    std::vector<std::size_t> differing;

    bool nothing() const { return !whole && rects.empty(); }
    // The screen units drawn again (all of `screen` when whole).
    float area(Vec2 screen) const;
};

// Above this share of the screen the changed places are drawn as one whole frame: a pass per place costs more
// than one full pass.
inline constexpr float WHOLE_REDRAW_SHARE = 0.6f;
// At most this many separate places; more are drawn as the box around them all.
inline constexpr std::size_t MAX_CHANGED_RECTS = 8;

// What a backend that holds the pictures knows of one: how far from its centre it has any ink (its smoothing
// included), as a share of the larger side it is drawn at; negative when not known. A turned picture is then
// marked only inside that circle: a VIP seat's rays reach the middle of each side, never the corners their box
// sweeps as they turn.
using InkReach = std::function<float(const std::string& sprite)>;

// `shownSettled` is the shown list's own `settled` (none: every item of it had settled).
ChangedArea changedArea(const DrawList& shown, const DrawList& next, const std::vector<bool>& shownSettled = {},
                        float wholeShare = WHOLE_REDRAW_SHARE, const InkReach& ink = {});

// Whether changedArea may find what lists that line up (as long, equal item for item but ambient pictures and a
// few other items that changed: a resting table's, a turning wheel's over a still table) have changed by comparing each
// item with the one at its place, without hashing and searching the lists: the same places and settled items as the
// search finds. It may unless a test turns it off, to compare the two.
void allowLinedUpLists(bool allowed);

// Whether a backend may draw the item from kept copies once it has settled: an upright picture. A turned picture, a
// part-filled radial one (a turn ring), a text run or a filled rectangle is drawn the same way settled or not.
bool keptOnceSettled(const DrawItem& item);

// Where an item can put pixels, in screen units: its rectangle, and for text the marks above and below the line,
// the shadow and a turned line's reach; for a turned picture whose ink `ink` knows, the box of its ink's circle,
// and for a skewed one, the box of the ellipse that circle lands in.
// Clips reach nowhere.
Rect reachOf(const DrawItem& item, const InkReach& ink = {});

}  // namespace engine
