/*
 * Reads a player's finish entry and shows it in two panels, a short one with a line for each seat
 * and a detailed one with cards, part scores and bonus badges. DummyFinishRecord::read turns the
 * JSON into a record, and the fill methods of the rows write that record together with the seat's
 * name and place. Both panels are built hidden with blank rows. A detailed row keeps the cards and
 * badges it shows in gos, so resetView must run before the row is filled again, or the new nodes
 * would lie over the old.
 */
#include "games/meld/DummyFinish.h"

#include <algorithm>

#include "app/Utils.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "table/cards/CardCodes.h"
#include "table/seats/Player.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

// Indexed by a place counted from 0, so place 0 shows the first picture.
constexpr const char* PLACES[] = {"dummy_1st", "dummy_2nd", "dummy_3rd", "dummy_4th"};
constexpr engine::Colour SHOWN{1, 1, 1, 210.0f / 255};
// Rows from the bottom up, taken by view index from the last: the user's row on top, under the heading's rule, then
// the right, top and left seats; spaced so that the top row clears the rule and the bottom one the buttons.
constexpr engine::Vec2 SHORT_ROWS[] = {{0, -142}, {0, -54}, {0, 34}, {0, 122}};
// The detailed rows two by two: the user bottom left, right bottom right, top top right, left top left.
constexpr engine::Vec2 FULL_ROWS[] = {{-245, -148}, {245, -148}, {245, 148}, {-245, 148}};
// A card in a detailed row, and the left end of its cards' lines.
constexpr float ROW_CARD_W = 42, ROW_CARD_H = 56, ROW_CARDS_X = -210, ROW_CARD_STEP = 16;
// Heights of the two card lines inside a detailed row. build() puts the matching sub-scores at the
// same heights, written there as plain numbers, so move them together.
constexpr float LAID_Y = 60, LEFT_Y = -23;

// A missing array reads as an empty list, so an entry without the key still gives a usable record.
// The limit and the label go to CardCodes::bounded, which sees the codes before they are read as
// numbers.
std::vector<int> codesOf(const JSONNode& entry, const char* key, std::size_t most, const char* what) {
    const JSONNode* codes = entry.getArray(key);
    const JSONNode bounded = CardCodes::bounded(codes ? *codes : JSONNode::array(), most, what);
    std::vector<int> out;
    for (const JSONNode& c : bounded.items()) out.push_back(c.asInt());
    return out;
}

void clear(const engine::Ref<engine::Text>& text) {
    if (text) text->setText("");
}

}  // namespace

// The two card lists have different limits: the laid cards may be up to a whole deck, the cards
// left up to the hand size the caller passes.
DummyFinishRecord DummyFinishRecord::read(const JSONNode& entry, std::size_t handCards) {
    DummyFinishRecord r;
    r.change = Gold::change(entry, "M");
    r.gold = Gold::amount(entry, "AG");
    r.laidScore = entry.getInt("MD");
    r.leftScore = entry.getInt("MF");
    r.bonusScore = entry.getInt("MB");
    r.laid = codesOf(entry, "ArrD", CardCodes::DECK, "laid cards");
    r.left = codesOf(entry, "ArrC", handCards, "cards left");
    const JSONNode* bt = entry.getArray("ArrBT");
    const JSONNode* bm = entry.getArray("ArrBM");
    // The two arrays run in parallel, type and amount. A type without an amount counts as 0, and a
    // repeated type adds to its first entry, so it shows as one badge: types 5, 2, 5 with amounts
    // 50, 50, 20 give 5 with 70 and 2 with 50.
    for (std::size_t i = 0; bt && i < bt->size(); ++i) {
        const int type = bt->at(i)->asInt();
        const int amount = bm && i < bm->size() ? bm->at(i)->asInt() : 0;
        auto it = std::find_if(r.bonuses.begin(), r.bonuses.end(), [type](const auto& p) { return p.first == type; });
        if (it == r.bonuses.end())
            r.bonuses.push_back({type, amount});
        else
            it->second = Gold::clamp(Gold::sum(it->second, amount));
    }
    return r;
}

// A plain sum, since the parts already have their signs: 30, -10 and 100 give 120.
Gold::Amount DummyFinishRecord::score() const {
    return Gold::sum(Gold::sum(laidScore, leftScore), bonusScore);
}

void DummyFinishRow::setOrderImg(int place) {
    // A place outside 0 to 3 leaves order and the picture as they were, but the image is still
    // made visible below.
    if (place >= 0 && place < 4) {
        order = place;
        if (imgOrder) imgOrder->setSprite(PLACES[place]);
    }
    if (imgOrder) imgOrder->setColour(SHOWN);
}

void DummyFinishRow::resetView() {
    // The pictures are hidden by a clear colour and their nodes stay active; fill brings them back
    // by setting the colour again.
    if (ava) ava->setColour(engine::Colour::clear());
    if (imgOrder) imgOrder->setColour(engine::Colour::clear());
    clear(name), clear(title), clear(score), clear(wingold);
}

void DummyFinishRow::fill(const Player& seat, const DummyFinishRecord& record, int place) {
    if (name) name->setText(seat.displayName());
    if (score) score->setText(std::to_string(record.score()));
    if (wingold) wingold->setText(Utils::formatCurrency(record.change, true));
    setOrderImg(place);
    if (ava) {
        // Uses the picture the seat is showing now, or the default when the seat has no avatar
        // image.
        ava->setSprite(seat.image_avatar ? seat.image_avatar->sprite() : "avatar_default");
        ava->setColour(engine::Colour::white());
    }
}

void DummyFullFinishRow::setOrderImg(int place) {
    if (place >= 0 && place < 4) {
        order = place;
        if (imgOrder) imgOrder->setSprite(PLACES[place]);
    }
    if (imgOrder) imgOrder->setColour(SHOWN);
}

void DummyFullFinishRow::resetView() {
    if (imgOrder) imgOrder->setColour(engine::Colour::clear());
    for (auto* t : {&name, &subScore1, &subScore2, &subScore3, &score, &title, &title1, &title2, &result}) clear(*t);
    // gos also holds the card views taken from the table by takeLaidCards, so a reset destroys
    // those too; they do not go back to the table.
    for (auto& o : gos)
        if (o) o->destroy();
    gos.clear();
}

// Shows the row and returns the special finish type among its bonuses, or 0 when there is none.
// The laid cards are not placed here but by takeLaidCards, which needs the table's list.
int DummyFullFinishRow::fill(const Player& seat, const DummyFinishRecord& record, int place) {
    if (root) root->setActive(true);
    const Strings& t = *Strings::instance();
    if (name) name->setText(seat.displayName());
    if (score) score->setText(std::to_string(record.score()));
    if (subScore1) subScore1->setText(std::to_string(record.laidScore));
    if (subScore2) subScore2->setText(std::to_string(record.leftScore));
    if (subScore3) subScore3->setText(std::to_string(record.bonusScore));
    setOrderImg(place);
    // The text numbers do not follow the label names: title heads the laid cards, title1 the cards
    // left and title2 the bonuses.
    if (title) title->setText(t.gameplay_dummy_finish_detail_str2());
    if (title1) title1->setText(t.gameplay_dummy_finish_detail_str1());
    if (title2) title2->setText(t.gameplay_dummy_finish_detail_str3());
    if (result)
        result->setText(Utils::formatNumber(record.gold) + " (" + Utils::formatNumberWithSign(record.change) + ")");
    // New views are made for the cards left, overlapping with 16 between them: card 0 at -210,
    // card 6 at -114. A card that cannot be made leaves its slot empty.
    for (std::size_t i = 0; i < record.left.size(); ++i) {
        auto card = root ? CardView::makeWithView(Card::decode_dummy(record.left[i]), *root) : nullptr;
        if (!card) continue;
        engine::Node& v = *card->rectTransform();
        v.transform().setSize({ROW_CARD_W, ROW_CARD_H});
        v.transform().setAnchoredPosition({ROW_CARD_STEP * static_cast<float>(i) + ROW_CARDS_X, LEFT_Y});
        gos.push_back(v);
    }
    int special = 0, shownBadges = 0;
    for (const auto& [type, amount] : record.bonuses) {
        // The slot comes from the badges shown so far, not from the index in the list, so a type
        // without a picture leaves no gap.
        if (!addBadge(type, amount, shownBadges)) {
            Debug::LogError("finish: no picture for the finish type " + std::to_string(type));
            continue;
        }
        ++shownBadges;
        // Types 5, 6 and 7 are the special ones, and the last of them in the list wins. With types
        // 5 and 2 the result is 5, since 2 leaves it alone.
        if (type > 4 && type < 8) special = type;
    }
    return special;
}

// Moves the table's own card views into this row and takes them out of laid, so a later row cannot
// claim the same view. A code with no match is logged and its slot stays empty, while the other
// cards keep their places.
void DummyFullFinishRow::takeLaidCards(const std::vector<int>& codes, CardList& laid) {
    if (!root) return;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const Card face = Card::decode_dummy(codes[i]);
        auto at = std::find_if(laid.begin(), laid.end(), [&face](const auto& c) { return c && c->card == face; });
        // A copy of the pointer, not the iterator, is kept, because the erase below invalidates
        // the iterator and may drop the list's hold on the view.
        std::shared_ptr<CardView> card = at == laid.end() ? nullptr : *at;
        if (!card || !card->rectTransform()) {
            Debug::LogError("finish: " + std::to_string(codes[i]) + " is not among the laid cards");
            continue;
        }
        laid.erase(std::remove(laid.begin(), laid.end(), card), laid.end());
        engine::Node& v = *card->rectTransform();
        v.setParent(root.get());
        // The view arrives with the scale it had on the table, so scale, size and position are set
        // anew after the change of parent.
        v.transform().setLocalScale({1, 1, 1});
        v.transform().setSize({ROW_CARD_W, ROW_CARD_H});
        v.transform().setAnchoredPosition({ROW_CARDS_X + ROW_CARD_STEP * static_cast<float>(i), LAID_Y});
        gos.push_back(v);
    }
}

// Types count from 1 and the pictures from 0, hence type - 1. k is the slot from the left, 62
// apart for badges 60 wide: slots 0, 1 and 2 lie at -201, -139 and -77. Returns false, with
// nothing created, for a type outside the picture list or a row without a root.
bool DummyFullFinishRow::addBadge(int type, int amount, int k) {
    if (type < 1 || type > static_cast<int>(DummyFullFinishView::FINISH_IMAGES.size()) || !root) return false;
    engine::Node& badge =
        ui::node(*root, "PF_FinishTypeImage", {.position = {-201.0f + 62.0f * k, -112}, .size = {60, 72}});
    ui::image(badge, "Image", {.position = {0, 8}, .size = {56, 56}},
              DummyFullFinishView::FINISH_IMAGES[static_cast<std::size_t>(type - 1)]);
    ui::label(badge, "Text", {.position = {0, -28}, .size = {60, 20}}, std::to_string(amount),
              ui::type::BODY.withSize(16));
    gos.push_back(badge);
    return true;
}

DummyFinishView& DummyFinishView::build(engine::Node& parent) {
    engine::Node& panel = ui::node(parent, "DummyFinish", {.size = {620, 520}});
    engine::Image& curtain = ui::panel(panel, "curtain", ui::Place::fill(), "table_panel");
    DummyFinishView& self = panel.add<DummyFinishView>();
    self.curtain = curtain;
    const auto title = ui::type::TITLE;
    self.order = ui::label(panel, "order", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {300, 44}}, "",
                           title.withSize(36));
    self.CountDownTimer =
        ui::label(panel, "CountDownTimer", {.anchor = {1, 1}, .position = {-50, -40}, .size = {80, 40}}, "", title);
    for (int k = 0; k < 4; ++k) {
        DummyFinishRow& row = self.views[static_cast<std::size_t>(k)];
        // SHORT_ROWS runs from the bottom up, so the index is turned round: view 0 gets the top
        // row at 122 and view 3 the bottom one at -142.
        engine::Node& r =
            ui::node(panel, "view" + std::to_string(k), {.position = SHORT_ROWS[3 - k], .size = {560, 90}});
        row.root = r;
        row.imgOrder = ui::image(r, "imgOrder", {.position = {-240, 0}, .size = {60, 60}}, PLACES[0]);
        row.ava = ui::image(r, "ava", {.position = {-170, 0}, .size = {64, 64}}, "avatar_default");
        row.name = ui::label(r, "name", {.position = {-40, 14}, .size = {180, 32}}, "", ui::type::BODY);
        row.title = ui::label(r, "title", {.position = {-40, -18}, .size = {180, 28}}, "", ui::type::BODY.withSize(18));
        row.score = ui::label(r, "score", {.position = {100, 0}, .size = {90, 36}}, "", title.withSize(28));
        row.wingold = ui::label(r, "wingold", {.position = {210, 0}, .size = {120, 36}}, "", title.withSize(26));
        row.resetView();
    }
    engine::Button& ready =
        ui::button(panel, "Ready", {.anchor = {0.5f, 0}, .position = {-110, 50}, .size = {190, 60}}, "btn_green", "");
    engine::Button& detail =
        ui::button(panel, "Detail", {.anchor = {0.5f, 0}, .position = {110, 50}, .size = {190, 60}}, "btn_blue", "");
    self.Ready = ready;
    self.Detail = detail;
    // Relies on ui::button creating a child named "Text" with a Text component, as the result is
    // used without a test.
    self.text_ready = ready.node().findChild("Text")->get<engine::Text>();
    self.text_detail = detail.node().findChild("Text")->get<engine::Text>();
    panel.setActive(false);
    return self;
}

// Also restarts a count that is already running, from COUNT_FROM.
void DummyFinishView::startCountDown() {
    seconds = COUNT_FROM;
    startTime = engine::Time::time();
    if (CountDownTimer) CountDownTimer->setText(std::to_string(seconds));
}

void DummyFinishView::update() {
    // A negative count means nothing is running.
    if (seconds < 0) return;
    const float now = engine::Time::time();
    if (now - startTime <= 1) return;
    // The next second is measured from this frame, so one call takes off at most 1: after a stall
    // of 3 s the count drops by 1, not by 3.
    startTime = now;
    --seconds;
    if (CountDownTimer) CountDownTimer->setText(std::to_string(seconds));
}

DummyFullFinishView& DummyFullFinishView::build(engine::Node& parent) {
    engine::Node& panel = ui::node(parent, "DummyFullFinish", {.size = {1010, 640}});
    // With an alpha of 250 out of 255, this backing lets almost nothing of the table show through
    // behind the small cards and figures.
    ui::image(panel, "back", ui::Place::fill(14), "", engine::Colour::rgba(14, 46, 38, 250));
    engine::Image& curtain = ui::panel(panel, "curtain", ui::Place::fill(), "table_panel");
    DummyFullFinishView& self = panel.add<DummyFullFinishView>();
    self.curtain = curtain;
    const auto body = ui::type::BODY.withSize(18);
    const auto heading = ui::type::BODY.withSize(16).withColour(ui::palette::GOLD);
    for (int k = 0; k < 4; ++k) {
        DummyFullFinishRow& row = self.views[static_cast<std::size_t>(k)];
        // Unlike SHORT_ROWS, this table is already in view order, so k is used as it is.
        engine::Node& r = ui::node(panel, "view" + std::to_string(k), {.position = FULL_ROWS[k], .size = {480, 290}});
        ui::image(r, "frame", ui::Place::fill(), "", engine::Colour::rgba(0, 0, 0, 60));
        row.root = r;
        // The heading line: place, name, gold after the hand, score; then the three lines the hand end fills at
        // y 60 (laid cards), -23 (cards left) and -112 (bonus badges), each with its heading and sub-score.
        row.imgOrder = ui::image(r, "imgOrder", {.position = {-210, 122}, .size = {40, 40}}, PLACES[0]);
        row.name = ui::label(r, "name", {.position = {-110, 122}, .size = {150, 30}}, "", ui::type::BODY);
        row.result = ui::label(r, "result", {.position = {70, 122}, .size = {200, 26}}, "", body);
        row.score = ui::label(r, "score", {.position = {205, 122}, .size = {60, 36}}, "", ui::type::TITLE.withSize(28));
        row.title = ui::label(r, "title", {.position = {-130, 96}, .size = {180, 20}}, "", heading);
        row.title1 = ui::label(r, "title1", {.position = {-130, 13}, .size = {180, 20}}, "", heading);
        row.title2 = ui::label(r, "title2", {.position = {-130, -68}, .size = {180, 20}}, "", heading);
        row.subScore1 = ui::label(r, "subScore1", {.position = {205, 60}, .size = {60, 26}}, "", body);
        row.subScore2 = ui::label(r, "subScore2", {.position = {205, -23}, .size = {60, 26}}, "", body);
        row.subScore3 = ui::label(r, "subScore3", {.position = {205, -112}, .size = {60, 26}}, "", body);
        row.resetView();
        // A row stays hidden until fill turns its root on, so seats without a player show no empty
        // frame.
        r.setActive(false);
    }
    engine::Button& close =
        ui::button(panel, "Close", {.anchor = {1, 1}, .position = {-24, -24}, .size = {40, 40}}, "btn_close", "");
    self.Close = close;
    // self refers to the component itself, so the capture stays valid after build returns. The
    // curtain is switched off along with the panel, so showing the panel again means turning both
    // back on.
    self.own(close.onClick([&self] {
        if (self.curtain) self.curtain->node().setActive(false);
        self.node().setActive(false);
    }));
    panel.setActive(false);
    return self;
}
