// Where a new picture differs from the one on screen, as the headless backend reports it from the draw lists.
#include "engine/ChangedArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Text.h"

namespace engine {
namespace {

// A node placed by its top-left corner in screen units (y downwards).
Node& at(const std::string& name, Rect r, Node* parent = nullptr) {
    Node& n = parent ? parent->addChild(name) : Node::create(name);
    n.transform().setAnchor({0, 1});
    n.transform().setPivot({0, 1});
    n.transform().setAnchoredPosition({r.x, -r.y});
    n.transform().setSize({r.w, r.h});
    return n;
}

void place(Node& n, Rect r) {
    n.transform().setAnchoredPosition({r.x, -r.y});
}

bool covers(const std::vector<Rect>& rects, Rect want) {
    for (const Rect& r : rects)
        if (r.x <= want.x && r.y <= want.y && r.x + r.w >= want.x + want.w && r.y + r.h >= want.y + want.h) return true;
    return false;
}

float area(const std::vector<Rect>& rects) {
    float sum = 0;
    for (const Rect& r : rects) sum += r.w * r.h;
    return sum;
}

// A small table: felt, a turn ring, a card, two overlapping chips, a label and a clipped strip.
struct Table {
    Node *felt, *ring, *card, *pile, *chipA, *chipB, *label, *strip, *stripItem;
    Table() {
        felt = &at("Felt", {0, 0, 1280, 720});
        felt->add<Image>().setSprite("felt");
        ring = &at("Ring", {100, 100, 80, 80});
        ring->add<Image>().setSprite("turn_ring");
        card = &at("Card", {400, 300, 60, 84});
        card->add<Image>().setSprite("card_back");
        pile = &at("Pile", {700, 500, 100, 100});
        chipA = &at("ChipA", {0, 0, 40, 40}, pile);
        chipA->add<Image>().setSprite("chip_red");
        chipB = &at("ChipB", {20, 10, 40, 40}, pile);
        chipB->add<Image>().setSprite("chip_blue");
        label = &at("Label", {900, 40, 200, 30});
        label->add<Text>().setText("Pot 1,200").setSize(24);
        strip = &at("Strip", {200, 600, 300, 50});
        strip->add<RectMask>();
        stripItem = &at("Notice", {0, 0, 600, 50}, strip);
        stripItem->add<Image>().setSprite("notice");
    }
};

TEST(ChangedAreaTest, OnlyWhatChangedIsMarkedInItsOldAndNewPlaces) {
    struct Case {
        const char* name;
        std::function<void(Table&, Engine&)> change;
        // Places that must be redrawn; with `whole` the whole screen.
        std::vector<Rect> mustCover;
        bool whole = false;
        std::size_t rects = 0;  // how many separate places (0: any)
        float mostArea = 0;     // at most this many square units (0: any)
        bool presents = true;   // false: nothing on screen changes, so nothing is presented
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](Table&, Engine&) {}, {}, false, 0, 0, false},
        {"the ring turns",
         [](Table& t, Engine&) {
             t.ring->transform().setLocalEulerAngles({0, 0, 30});
         },
         {{100, 100, 80, 80}},
         false,
         1,
         // the turned ring's box, a little more than the ring itself
         120 * 120},
        {"a card moves far",
         [](Table& t, Engine&) {
             place(*t.card, {1000, 300, 60, 84});
         },
         {{400, 300, 60, 84}, {1000, 300, 60, 84}},
         false,
         2,
         2 * 60 * 84},
        {"a card's tint changes",
         [](Table& t, Engine&) { t.card->get<Image>()->setColour(Colour(0.5f, 0.5f, 0.5f)); },
         {{400, 300, 60, 84}},
         false,
         1,
         60 * 84},
        {"two overlapping chips change places in the drawing order",
         [](Table& t, Engine&) { t.chipA->setAsLastSibling(); },
         {{720, 510, 20, 30}},  // their overlap
         false,
         0,
         2 * 40 * 40},
        {"a label's text changes: its line with the marks above and below it",
         [](Table& t, Engine&) { t.label->get<Text>()->setText("Pot 12,400"); },
         {{900, 40, 100, 30}},
         false,
         1,
         300 * 80},
        {"the notice scrolls inside its strip: only the strip",
         [](Table& t, Engine&) {
             place(*t.stripItem, {-40, 0, 600, 50});
         },
         {{200, 600, 300, 50}},
         false,
         1,
         300 * 50},
        {"the strip's clip moves: everything inside it",
         [](Table& t, Engine&) {
             place(*t.strip, {220, 600, 300, 50});
         },
         {{200, 600, 320, 50}},
         false,
         1,
         320 * 50},
        {"the felt changes: most of the screen",
         [](Table& t, Engine&) { t.felt->get<Image>()->setSprite("felt2"); },
         {},
         true},
        {"a new window size",
         [](Table&, Engine& e) {
             e.headless()->setWindowPixels({1280, 1024});
         },
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Table table;
        engine.frames(1);
        EXPECT_TRUE(engine.headless()->lastChangedArea().whole);  // the first picture is drawn whole
        const DrawList shown = engine.headless()->lastDrawList();
        c.change(table, engine);
        engine.frames(1);
        if (!c.presents) {
            EXPECT_FALSE(engine.frameChanged());
            continue;
        }
        ASSERT_TRUE(engine.frameChanged());
        // Against a shown list whose items had all settled.
        const ChangedArea changed = changedArea(shown, engine.headless()->lastDrawList());
        EXPECT_EQ(changed.whole, c.whole);
        // The headless backend reports the same.
        const ChangedArea reported = engine.headless()->lastChangedArea();
        EXPECT_EQ(reported.whole, changed.whole);
        EXPECT_EQ(reported.rects, changed.rects);
        if (c.whole) continue;
        for (const Rect& want : c.mustCover)
            EXPECT_TRUE(covers(changed.rects, want)) << want.x << "," << want.y << " " << want.w << "x" << want.h;
        if (c.rects) {
            EXPECT_EQ(changed.rects.size(), c.rects);
        }
        if (c.mostArea > 0) {
            EXPECT_LE(area(changed.rects), c.mostArea);
        }
        for (std::size_t i = 0; i < changed.rects.size(); ++i)
            for (std::size_t j = i + 1; j < changed.rects.size(); ++j) {
                const Rect both = changed.rects[i].intersect(changed.rects[j]);
                EXPECT_EQ(both.w * both.h, 0.0f) << "places overlap";
            }
    }
}

// The places never miss a pixel: an item whose reach stands past its box (a turned line, a shadow) is marked
// where it reaches, and far more places than are worth a pass each become one box.
TEST(ChangedAreaTest, ReachesPastTheBoxAndManyPlacesBecomeOne) {
    DrawList before, after;
    DrawItem line;
    line.kind = DrawItem::Kind::Text;
    line.rect = {100, 100, 200, 20};
    line.text = "turned";
    line.fontSize = 20;
    line.shadow = true;
    line.shadowColour = Colour(0, 0, 0, 1);
    line.shadowOffset = {0, 40};
    after.items.push_back(line);
    after.items.back().angle = 90;
    ChangedArea one = changedArea(before, after);
    ASSERT_EQ(one.rects.size(), 1u);
    const Rect& r = one.rects.front();
    // Turned a quarter about its centre (200, 110) the line stands 100 units above and below it, the shadow 40
    // lower still.
    EXPECT_LE(r.y, 10.0f);
    EXPECT_GE(r.y + r.h, 210.0f + 40.0f);
    EXPECT_LE(r.x, 190.0f);

    DrawList scattered;
    for (int i = 0; i < 20; ++i) {
        DrawItem dot;
        dot.rect = {static_cast<float>(i * 30), static_cast<float>(i * 15), 10, 10};
        scattered.items.push_back(dot);
    }
    ChangedArea many = changedArea(before, scattered);
    ASSERT_FALSE(many.whole);
    ASSERT_EQ(many.rects.size(), 1u);
    EXPECT_TRUE(covers(many.rects, {0, 0, 19 * 30 + 10, 19 * 15 + 10}));

    // An item that shows nothing (see-through, or an empty line) marks nothing when it changes.
    DrawList hidden = scattered, stillHidden = scattered;
    hidden.items.front().colour = Colour(1, 0, 0, 0);
    stillHidden.items.front().colour = Colour(0, 1, 0, 0);
    stillHidden.items.front().rect.x += 200;
    EXPECT_TRUE(changedArea(hidden, stillHidden).nothing());
    EXPECT_TRUE(changedArea(scattered, scattered).nothing());
}

// An item is drawn from kept copies only once it holds still: the frame after its last change it has settled,
// and its place is marked once more so that it is redrawn as such; after that it marks nothing.
TEST(ChangedAreaTest, AnItemThatStopsIsMarkedOnceMoreAsItSettles) {
    DrawItem card;
    card.kind = DrawItem::Kind::Sprite;
    card.sprite = "card";
    card.rect = {100, 100, 60, 84};
    DrawItem felt = card;
    felt.sprite = "felt_corner";
    felt.rect = {0, 0, 40, 40};
    DrawList moving{{1280, 720}, {felt, card}}, stopped = moving;
    stopped.items[1].rect.x = 300;

    const ChangedArea moved = changedArea(moving, stopped, {true, true});
    EXPECT_EQ(moved.settled, (std::vector<bool>{true, false}));
    ASSERT_EQ(moved.rects.size(), 2u);  // where it was and where it is

    const ChangedArea settling = changedArea(stopped, stopped, moved.settled);
    EXPECT_EQ(settling.settled, (std::vector<bool>{true, true}));
    ASSERT_EQ(settling.rects.size(), 1u);
    EXPECT_TRUE(covers(settling.rects, {300, 100, 60, 84}));
    EXPECT_FALSE(covers(settling.rects, {0, 0, 40, 40}));

    EXPECT_TRUE(changedArea(stopped, stopped, settling.settled).nothing());
}

// Only an upright picture is drawn from kept copies: a turned one, a turn ring, a text run or a rectangle that
// stops has nothing to be redrawn for as it settles (a turning decoration would otherwise be drawn twice a showing).
TEST(ChangedAreaTest, OnlyAnUprightPictureIsMarkedAgainAsItSettles) {
    DrawItem picture;
    picture.kind = DrawItem::Kind::Sprite;
    picture.sprite = "seat_rays";
    picture.rect = {100, 100, 200, 200};
    DrawItem turned = picture;
    turned.angle = 30;
    DrawItem text = picture;
    text.kind = DrawItem::Kind::Text, text.text = "VIP 3", text.fontSize = 20, text.sprite.clear();
    DrawItem rect = text;
    rect.kind = DrawItem::Kind::Rect, rect.text.clear();
    DrawItem ring = picture, bar = picture, glow = picture;  // an ambient picture is kept like any other
    ring.fillMethod = FillMethod::Radial, ring.fill = 0.4f;
    bar.fill = 0.4f;  // a horizontal fill is cut from a kept copy like a whole picture
    glow.ambient = true;
    const struct {
        const char* name;
        DrawItem item;
        bool markedAsItSettles;
    } cases[] = {{"upright picture", picture, true}, {"turned picture", turned, false}, {"text", text, false},
                 {"rectangle", rect, false},         {"turn ring", ring, false},        {"filled bar", bar, true},
                 {"ambient picture", glow, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList before{{1280, 720}, {c.item}}, after = before;
        after.items[0].rect.x += 7;
        const ChangedArea moved = changedArea(before, after, {true});
        EXPECT_FALSE(moved.nothing());
        const ChangedArea settling = changedArea(after, after, moved.settled);
        EXPECT_EQ(settling.settled, std::vector<bool>{true});
        EXPECT_EQ(!settling.nothing(), c.markedAsItSettles);
    }
}

// A turned picture whose ink the backend knows reaches only the box of its ink's circle; anything else, or a
// picture the backend knows nothing of, reaches its whole box as before.
TEST(ChangedAreaTest, ATurnedPictureReachesOnlyAsFarAsItsInk) {
    DrawItem rays;
    rays.kind = DrawItem::Kind::Sprite;
    rays.sprite = "seat_rays";
    rays.angle = 45;
    rays.extent = {200, 200};
    rays.rect = {400 - 141.4f, 300 - 141.4f, 282.8f, 282.8f};  // its box, turned an eighth
    const InkReach ink = [](const std::string& sprite) {
        return sprite == "seat_rays" ? 0.51f : sprite == "corners" ? 0.72f : sprite == "dots" ? 0.3f : -1.0f;
    };
    DrawItem upright = rays, unknown = rays, corners = rays, handMade = rays, wide = rays, text = rays;
    upright.angle = 0, upright.rect = {300, 200, 200, 200};
    unknown.sprite = "painted_stand_in";
    corners.sprite = "corners";                      // ink in its corners: the circle passes the box, which holds
    handMade.extent = {};                            // no size before the turn: nothing to scale the ink by
    wide.sprite = "dots", wide.extent = {300, 100};  // the larger side scales it
    wide.rect = {400 - 141.4f, 300 - 141.4f, 282.8f, 282.8f};
    text.kind = DrawItem::Kind::Text, text.text = "seat_rays", text.fontSize = 20;
    const struct {
        const char* name;
        DrawItem item;
        Rect reach;
    } cases[] = {
        {"turned rays", rays, {400 - 103, 300 - 103, 206, 206}},
        {"upright", upright, upright.rect},
        {"not known", unknown, unknown.rect},
        {"ink in the corners", corners, corners.rect},
        {"no extent", handMade, handMade.rect},
        {"wide", wide, {400 - 91, 300 - 91, 182, 182}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect r = reachOf(c.item, ink);
        EXPECT_NEAR(r.x, c.reach.x, 0.01f);
        EXPECT_NEAR(r.y, c.reach.y, 0.01f);
        EXPECT_NEAR(r.w, c.reach.w, 0.01f);
        EXPECT_NEAR(r.h, c.reach.h, 0.01f);
        EXPECT_EQ(reachOf(c.item), c.item.rect) << "without ink";
    }
    // A turned text run is not a picture: its reach does not ask.
    EXPECT_EQ(reachOf(text, ink), reachOf(text));

    // The changed area of a turning picture is its ink's box, its old and its new place alike.
    DrawList before{{1280, 720}, {rays}}, after = before;
    after.items[0].angle = 45.25f;
    const ChangedArea turning = changedArea(before, after, {}, WHOLE_REDRAW_SHARE, ink);
    ASSERT_EQ(turning.rects.size(), 1u);
    EXPECT_NEAR(turning.rects[0].w, 206, 0.01f);
    EXPECT_NEAR(changedArea(before, after).rects.at(0).w, 282.8f, 0.01f);
}

// A round picture under a slanted view, turning in its own plane (the roulette wheel): whatever its turn, it
// reaches only the box of the ellipse its ink's circle lands in, while its turned corners sweep a box up to twice
// as large; without ink it reaches its corners' box as before, and a picture with ink in its corners keeps that.
TEST(ChangedAreaTest, ASkewedPictureReachesOnlyTheBoxOfItsInksEllipse) {
    // A disc of 560 units seen at a slant, 560 x 350 on screen, about (640, 330), turned `degrees` in its plane.
    const auto wheel = [](float degrees, const char* sprite) {
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        item.sprite = sprite;
        item.skewed = true;
        const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
        const Vec2 u{c * 280, s * 175}, v{-s * 280, c * 175};  // half the picture's sides, on screen
        item.corners = {Vec2{640 - u.x - v.x, 330 - u.y - v.y}, Vec2{640 + u.x - v.x, 330 + u.y - v.y},
                        Vec2{640 + u.x + v.x, 330 + u.y + v.y}, Vec2{640 - u.x + v.x, 330 - u.y + v.y}};
        item.rect = {640 - 1, 330 - 1, 2, 2};
        return item;
    };
    const InkReach ink = [](const std::string& sprite) {
        return sprite == "wheel" ? 0.5f : sprite == "corners" ? 0.72f : -1.0f;
    };
    // (Upright, its corners' box is the ellipse's, which the reach never passes.)
    EXPECT_EQ(reachOf(wheel(0, "wheel"), ink), reachOf(wheel(0, "wheel")));
    for (const float degrees : {17.0f, 45.0f, 100.0f, 233.5f}) {
        SCOPED_TRACE(degrees);
        const Rect r = reachOf(wheel(degrees, "wheel"), ink);
        EXPECT_NEAR(r.x, 640 - 281, 0.01f);
        EXPECT_NEAR(r.y, 330 - 176, 0.01f);
        EXPECT_NEAR(r.w, 562, 0.01f);
        EXPECT_NEAR(r.h, 352, 0.01f);
        // Without ink, or with ink in its corners, the corners' box.
        const DrawItem corners = wheel(degrees, "corners");
        const Rect all = reachOf(corners);
        EXPECT_EQ(reachOf(corners, ink), all);
        EXPECT_EQ(reachOf(wheel(degrees, "wheel")), all);
        EXPECT_EQ(reachOf(wheel(degrees, "unknown"), ink), all);
        EXPECT_GE(all.w, 560 - 0.01f);
    }
    EXPECT_NEAR(reachOf(wheel(45, "wheel")).w, 2 * 280 * std::sqrt(2.0f), 0.1f);

    // The changed area of the turning wheel is that box, from one turn to the next.
    DrawList before{{1280, 720}, {wheel(44, "wheel")}}, after{{1280, 720}, {wheel(45, "wheel")}};
    const ChangedArea turning = changedArea(before, after, {}, WHOLE_REDRAW_SHARE, ink);
    ASSERT_EQ(turning.rects.size(), 1u);
    EXPECT_NEAR(turning.rects[0].w, 562, 0.01f);
    EXPECT_NEAR(turning.rects[0].h, 352, 0.01f);
}

// A turn ring that runs on is marked only in the wedge between its old edge and its new one, wherever they are; a
// ring that also moved in the drawing order past what it overlaps, or changed in any other way, is marked whole.
TEST(ChangedAreaTest, ARunningRingIsMarkedOnlyBetweenItsOldAndNewEdges) {
    DrawItem ring;
    ring.kind = DrawItem::Kind::Sprite;
    ring.sprite = "timer_ring";
    ring.rect = {100, 100, 128, 128};
    ring.fillMethod = FillMethod::Radial;
    ring.node = 7;
    DrawItem chip;
    chip.kind = DrawItem::Kind::Sprite;
    chip.sprite = "chip_red";
    chip.rect = {150, 150, 40, 40};
    chip.node = 8;
    const Vec2 c = ring.rect.centre();
    // A point at `turns` from the top, clockwise, `share` of the way from the middle to the rim.
    auto on = [&](float turns, float share) {
        const float a = turns * 6.2831853f, r = share * 64;
        return Rect{c.x + r * std::sin(a), c.y - r * std::cos(a), 0, 0};
    };
    const struct {
        const char* name;
        float from, to, most;  // the most of the ring's box the marks may cover
    } cases[] = {
        {"a step near the top", 0.01f, 0.02f, 0.06f},        {"a step past a quarter", 0.245f, 0.255f, 0.06f},
        {"a step at the bottom", 0.49f, 0.51f, 0.1f},        {"most of a turn", 0.1f, 0.9f, 1.05f},
        {"started again, a little less", 0.5f, 0.45f, 0.3f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        DrawList before{{1280, 720}, {ring, chip}}, after = before;
        before.items[0].fill = k.from;
        after.items[0].fill = k.to;
        const ChangedArea changed = changedArea(before, after);
        ASSERT_FALSE(changed.whole);
        for (float t = 0; t <= 1; t += 0.125f)
            for (float share : {0.05f, 0.5f, 0.98f})
                EXPECT_TRUE(covers(changed.rects, on(k.from + (k.to - k.from) * t, share))) << t << ", " << share;
        EXPECT_LE(area(changed.rects), k.most * 128 * 128);
    }
    DrawList before{{1280, 720}, {ring, chip}};
    before.items[0].fill = 0.3f;
    DrawList moved{{1280, 720}, {chip, ring}}, tinted = before;
    moved.items[1].fill = 0.31f;
    tinted.items[0].fill = 0.31f;
    tinted.items[0].colour = Colour(1, 0, 0, 1);
    for (const DrawList* after : {&moved, &tinted}) EXPECT_TRUE(covers(changedArea(before, *after).rects, ring.rect));
}

// Lists of filled rectangles, some of them alike, changed at random (moved, recoloured, filled otherwise, gone, come,
// drawn in another order, doubled): every cell whose colour differs between the two pictures lies inside a marked
// place.
TEST(ChangedAreaTest, NoChangedPixelIsLeftOutsideTheMarkedPlaces) {
    constexpr int CELL = 40, COLS = 32, ROWS = 18;  // 1280 x 720 in cells, tested at their middles
    std::mt19937 random(20261219);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // A few kinds of item, so that lists hold equal items more than once.
    auto item = [&]() {
        DrawItem i;
        i.kind = DrawItem::Kind::Rect;
        i.rect = {static_cast<float>(pick(COLS - 4) * CELL), static_cast<float>(pick(ROWS - 4) * CELL),
                  static_cast<float>((1 + pick(4)) * CELL), static_cast<float>((1 + pick(4)) * CELL)};
        i.colour = Colour(0.25f * static_cast<float>(pick(4)), 0.5f, 1, 0.5f);
        i.node = static_cast<std::uint64_t>(pick(3));
        i.fill = pick(2) ? 1.0f : 0.5f;  // a field the items' hashes leave out
        return i;
    };
    // Each cell's colour: the items over it folded in order (a blend, so that order matters).
    auto picture = [&](const DrawList& list) {
        std::vector<float> cells(COLS * ROWS, 0.1f);
        for (const DrawItem& i : list.items)
            for (int y = 0; y < ROWS; ++y)
                for (int x = 0; x < COLS; ++x) {
                    const float cx = static_cast<float>(x * CELL + CELL / 2),
                                cy = static_cast<float>(y * CELL + CELL / 2);
                    if (cx < i.rect.x || cy < i.rect.y || cx > i.rect.x + i.rect.w || cy > i.rect.y + i.rect.h)
                        continue;
                    float& c = cells[static_cast<std::size_t>(y * COLS + x)];
                    c = c * 0.5f + i.colour.r + 0.01f * static_cast<float>(i.node) + 0.1f * i.fill;
                }
        return cells;
    };
    const std::vector<std::function<void(DrawList&)>> changes = {
        [&](DrawList& l) { l.items[static_cast<std::size_t>(pick(static_cast<int>(l.items.size())))] = item(); },
        [&](DrawList& l) {  // filled otherwise, all else the same
            DrawItem& i = l.items[static_cast<std::size_t>(pick(static_cast<int>(l.items.size())))];
            i.fill = i.fill == 1.0f ? 0.5f : 1.0f;
        },
        [&](DrawList& l) { l.items.erase(l.items.begin() + pick(static_cast<int>(l.items.size()))); },
        [&](DrawList& l) { l.items.insert(l.items.begin() + pick(static_cast<int>(l.items.size())), item()); },
        [&](DrawList& l) {
            std::swap(l.items[static_cast<std::size_t>(pick(static_cast<int>(l.items.size())))],
                      l.items[static_cast<std::size_t>(pick(static_cast<int>(l.items.size())))]);
        },
        [&](DrawList& l) {  // one moved to another place in the order
            const auto from = static_cast<std::size_t>(pick(static_cast<int>(l.items.size())));
            const DrawItem moved = l.items[from];
            l.items.erase(l.items.begin() + static_cast<std::ptrdiff_t>(from));
            l.items.insert(l.items.begin() + pick(static_cast<int>(l.items.size()) + 1), moved);
        },
        [&](DrawList& l) {  // one drawn twice
            const DrawItem again = l.items[static_cast<std::size_t>(pick(static_cast<int>(l.items.size())))];
            l.items.insert(l.items.begin() + pick(static_cast<int>(l.items.size()) + 1), again);
        },
    };
    int marked = 0;
    for (int trial = 0; trial < 400; ++trial) {
        DrawList shown{{1280, 720}, {}};
        std::vector<DrawItem> kinds;
        for (int k = 0; k < 4; ++k) kinds.push_back(item());
        for (int k = 0, n = 3 + pick(14); k < n; ++k) shown.items.push_back(pick(2) ? kinds[pick(4)] : item());
        DrawList next = shown;
        for (int k = 0, n = 1 + pick(3); k < n; ++k) {
            changes[static_cast<std::size_t>(pick(static_cast<int>(changes.size())))](next);
            if (next.items.empty()) next.items.push_back(item());
        }
        const ChangedArea changed = changedArea(shown, next, {}, 2.0f);
        ASSERT_FALSE(changed.whole);
        const std::vector<float> before = picture(shown), after = picture(next);
        for (int y = 0; y < ROWS; ++y)
            for (int x = 0; x < COLS; ++x) {
                if (before[static_cast<std::size_t>(y * COLS + x)] == after[static_cast<std::size_t>(y * COLS + x)])
                    continue;
                ++marked;
                const Rect cell{static_cast<float>(x * CELL + CELL / 2), static_cast<float>(y * CELL + CELL / 2), 0, 0};
                ASSERT_TRUE(covers(changed.rects, cell)) << "trial " << trial << ", cell " << x << "," << y;
            }
    }
    EXPECT_GT(marked, 1000);
}

// Trials of lists a showing apart compared both ways. With `others`, items besides the decorations change too: the
// seat's halo, picture and name, the clip, one drawn in another's place, one that becomes a plain rectangle.
struct LineUpTrials {
    int linedUp = 0, searched = 0, othersLinedUp = 0;
};
void lineUpTrials(bool others, LineUpTrials& out) {
    struct Restore {
        ~Restore() { allowLinedUpLists(true); }
    } restore;
    std::mt19937 random(2024);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto sprite = [&](const char* name, Rect r, std::uint64_t node, bool ambient) {
        DrawItem i;
        i.kind = DrawItem::Kind::Sprite;
        i.sprite = name;
        i.rect = r;
        i.node = node;
        i.ambient = ambient;
        return i;
    };
    // Two seats: halo, rays, glow, sparkles, ring, picture, name; a clipped strip between them.
    auto seats = [&] {
        DrawList l{{1280, 720}, {sprite("felt", {0, 0, 1280, 720}, 1, false)}};
        for (int s = 0; s < 2; ++s) {
            const float x = 200.0f + 600.0f * static_cast<float>(s);
            const std::uint64_t n = 10 + 10 * static_cast<std::uint64_t>(s);
            l.items.push_back(sprite("seat_halo", {x, 200, 150, 150}, n, false));
            for (const char* d : {"seat_rays", "seat_glow", "seat_sparkles"})
                l.items.push_back(sprite(d, {x - 40, 160, 230, 230}, n + 1 + l.items.size() % 3, true));
            DrawItem ring = sprite("timer_ring", {x + 20, 220, 110, 110}, n + 5, true);
            ring.fillMethod = FillMethod::Radial;
            ring.fill = 0.3f;
            l.items.push_back(ring);
            l.items.push_back(sprite("avatar", {x + 27, 227, 96, 96}, n + 6, false));
            DrawItem name;
            name.kind = DrawItem::Kind::Text;
            name.text = "Lan Anh";
            name.fontSize = 20;
            name.rect = {x, 360, 150, 24};
            name.node = n + 7;
            l.items.push_back(name);
            if (s == 0) {
                DrawItem clip;
                clip.kind = DrawItem::Kind::PushClip;
                clip.rect = {500, 100, 200, 200};
                l.items.push_back(clip);
                l.items.push_back(sprite("seat_sparkles", {480, 120, 230, 230}, 40, true));
                clip.kind = DrawItem::Kind::PopClip;
                l.items.push_back(clip);
            }
        }
        return l;
    };
    const std::vector<std::function<void(DrawList&, DrawItem&, std::size_t)>> changes = {
        [&](DrawList&, DrawItem& d, std::size_t) { d.angle += 1.0f + static_cast<float>(pick(40)); },
        [&](DrawList&, DrawItem& d, std::size_t) {
            const float f = 0.5f + 0.01f * static_cast<float>(pick(60));
            d.rect = {d.rect.x + d.rect.w * (1 - f) / 2, d.rect.y + d.rect.h * (1 - f) / 2, d.rect.w * f, d.rect.h * f};
        },
        [&](DrawList&, DrawItem& d, std::size_t) {
            if (d.fillMethod == FillMethod::Radial) d.fill = std::min(1.0f, d.fill + 0.05f);
        },
        [&](DrawList&, DrawItem& d, std::size_t) { d.colour.a = pick(3) ? 0.0f : 0.5f; },
        // Comes to equal another item on screen (the other seat's), or the other seat's comes to equal it.
        [&](DrawList& l, DrawItem& d, std::size_t k) {
            for (std::size_t j = 0; j < l.items.size(); ++j)
                if (j != k && l.items[j].ambient && l.items[j].sprite == d.sprite) d = l.items[j];
        },
    };
    const std::vector<std::function<void(DrawList&, DrawItem&, std::size_t)>> otherChanges = {
        [&](DrawList&, DrawItem& d, std::size_t) { d.rect.x += 1.0f + static_cast<float>(pick(30)); },
        [&](DrawList&, DrawItem& d, std::size_t) { d.colour.g = 0.1f * static_cast<float>(pick(10)); },
        [&](DrawList& l, DrawItem&, std::size_t k) {  // drawn in its neighbour's place, and the neighbour in its
            if (k + 1 < l.items.size()) std::swap(l.items[k], l.items[k + 1]);
        },
        [&](DrawList&, DrawItem& d, std::size_t) {
            if (d.kind == DrawItem::Kind::Sprite) d.kind = DrawItem::Kind::Rect;
        },
        [&](DrawList&, DrawItem& d, std::size_t) {
            if (d.kind == DrawItem::Kind::Text) d.text = pick(2) ? "Minh" : "Lan Anh";
        },
    };
    // Changes one item of `l` in one of the ways its kind of item may change.
    auto change = [&](DrawList& l, std::size_t k) {
        const auto& ways = l.items[k].ambient ? changes : otherChanges;
        ways[static_cast<std::size_t>(pick(static_cast<int>(ways.size())))](l, l.items[k], k);
    };
    for (int trial = 0; trial < 600; ++trial) {
        const DrawList base = seats();
        DrawList shown = base, next = base;
        // The list on screen, itself a showing away from the base now and then (a decoration there alike another).
        for (std::size_t k = 0; k < shown.items.size(); ++k)
            if (shown.items[k].ambient ? pick(3) == 0 : others && pick(8) == 0) change(shown, k);
        next = shown;
        bool otherChanged = false;
        for (std::size_t k = 0; k < next.items.size(); ++k) {
            const bool ambient = next.items[k].ambient;
            if (ambient ? pick(2) == 0 : others && pick(6) == 0) {
                change(next, k);
                otherChanged = otherChanged || !ambient;
            }
        }
        std::vector<bool> settled;
        for (std::size_t k = 0; k < shown.items.size(); ++k) settled.push_back(pick(5) != 0);
        const ChangedArea quick = changedArea(shown, next, settled, 2.0f);
        allowLinedUpLists(false);
        const ChangedArea searchedOut = changedArea(shown, next, settled, 2.0f);
        allowLinedUpLists(true);
        (quick.linedUp ? out.linedUp : out.searched) += 1;
        if (quick.linedUp && otherChanged && next != shown) ++out.othersLinedUp;
        EXPECT_FALSE(searchedOut.linedUp);
        EXPECT_EQ(quick.whole, searchedOut.whole) << "trial " << trial;
        EXPECT_EQ(quick.settled, searchedOut.settled) << "trial " << trial;
        ASSERT_EQ(quick.rects.size(), searchedOut.rects.size()) << "trial " << trial;
        for (std::size_t r = 0; r < quick.rects.size(); ++r)
            EXPECT_EQ(quick.rects[r], searchedOut.rects[r]) << "trial " << trial;
    }
}

// Lists that line up (as long, equal item for item but ambient pictures that changed: a resting table's seats
// whose rays turn, glow pulses and ring runs) are compared item with item, without hashing and searching them:
// the places marked, in their order, and the items settled are those the search finds. Among them decorations that
// fade out or come back, a ring refilled, items that settle, a clip, and decorations that come to equal another
// item on screen or were equal to an unchanged one (where the search may match them otherwise: those are searched).
TEST(ChangedAreaTest, ListsThatLineUpAreFoundChangedJustAsTheSearchFindsThem) {
    LineUpTrials trials;
    lineUpTrials(false, trials);
    // Not vacuous: most trials line up, and some are searched (a decoration alike another).
    EXPECT_GT(trials.linedUp, 200);
    EXPECT_GT(trials.searched, 20);
}

// A few items besides the decorations that changed (a turning wheel's over a still table) line up as well; a clip
// that changed, or an item drawn where another was, is searched.
TEST(ChangedAreaTest, ListsWithAFewOtherItemsChangedLineUpJustAsTheSearchFindsThem) {
    LineUpTrials trials;
    lineUpTrials(true, trials);
    EXPECT_GT(trials.othersLinedUp, 100);
    EXPECT_GT(trials.searched, 50);
}

}  // namespace
}  // namespace engine
