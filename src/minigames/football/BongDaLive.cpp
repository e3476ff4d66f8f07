/*
 * Lists matches with their odds and runs the bet dialog over them. A reply is parsed into
 * `matches`, whose change notice makes the list call showRow() again. A click on an odds button
 * goes through choose() to datcuoc(), which stores the odds in `bet`, fills the dialog and ties OK
 * to that match and choice. Typing runs updateAGwin(), which keeps the amount in i_datcuoc, and
 * sendBet() sends that stored amount instead of reading the field again. make() has to build the
 * list before show() binds it.
 */
#include "minigames/football/BongDaLive.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "minigames/BetPanels.h"
#include "minigames/MiniGameSends.h"
#include "session/ServerClient.h"
#include "texts/Strings.h"

namespace {

using BetPanels::Column;

// The columns of a match row, from its left edge: time, match, and the three odds (or the result over them).
constexpr Column TIME{10, 170}, MATCH{190, 470}, WIN{680, 150}, DRAW{840, 150}, LOSE{1000, 150};
// Spans the three odds columns: 680 + 470 is 1150, the right edge of LOSE at 1000 + 150. Moving an
// odds column means changing this one too.
constexpr Column RESULT{680, 470};
constexpr float ROW_WIDTH = 1160;
constexpr const char* CHOICES[] = {"win", "draw", "lose"};
// A text size of which two rows fit a row of the list.
constexpr float TWO_ROWS = 21;

const Strings& texts() {
    return *Strings::instance();
}

// The dialog over the list: a shade that holds the pointer, the box with the two teams, the choice, the
// amount, the potential win and the two buttons.
engine::Node& buildDialog(engine::Node& panel, BongDaLive& self) {
    engine::Node& dialog = ui::panel(panel, "bongdaDatcuoc", ui::Place::fill(), "").node();
    dialog.get<engine::Image>()->setColour(engine::Colour::rgba(0, 0, 0, 150));
    engine::Node& box = ui::panel(dialog, "Box", {.size = {660, 420}}, "bet_dialog").node();
    ui::label(box, "Title", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {500, 44}}, "Đặt cược",
              ui::type::TITLE.withColour(ui::palette::GOLD));
    ui::label(box, "home", {.position = {-175, 110}, .size = {270, 40}}, "", ui::type::HEADING);
    ui::label(box, "Versus", {.position = {0, 110}, .size = {60, 40}}, "VS",
              ui::type::HEADING.withColour(ui::palette::DIM));
    ui::label(box, "away", {.position = {175, 110}, .size = {270, 40}}, "", ui::type::HEADING);
    ui::label(box, "cuoc", {.position = {0, 55}, .size = {560, 36}}, "", ui::type::BODY.withColour(ui::palette::GOLD));
    auto& amount =
        ui::field(box, "InputField", {.position = {0, -10}, .size = {380, 60}}, "Số " + GameApplication::COIN);
    amount.setContentType(engine::InputField::ContentType::IntegerNumber);
    amount.setCharacterLimit(10);
    // The handler refers to the panel, and the panel owns the subscription.
    self.own(amount.onValueChanged([&self](const std::string&) { self.updateAGwin(); }));
    ui::label(box, "AgwinCaption", {.position = {-140, -75}, .size = {220, 34}},
              "Có thể thắng:", ui::type::BODY.withColour(ui::palette::DIM).withAlign(engine::TextAlign::Right));
    ui::label(box, "agwin", {.position = {110, -75}, .size = {260, 34}}, "",
              ui::type::HEADING.withColour(ui::palette::GOLD).withAlign(engine::TextAlign::Left));
    ui::button(box, "btOK", {.anchor = {0.5f, 0}, .position = {0, 62}, .size = {240, 64}}, "btn_green", "Đặt cược");
    ui::button(box, "close", {.anchor = {1, 1}, .position = {-36, -36}, .size = {56, 56}}, "btn_close", "");
    self.InputField = &amount;
    // Stays hidden until choose() activates it for a match.
    dialog.setActive(false);
    return dialog;
}

}  // namespace

// Builds each child once with empty texts, including both the odds buttons and the result that
// lies over them; the code that binds a row decides which of them is visible. BongDaHistory uses
// the same rows and finds the children by these names, so a renamed child must be changed there as
// well.
void BongDaLive::buildRow(engine::Node& row) {
    row.add<engine::Image>().setColour(engine::Colour::rgba(0, 0, 0, 0));
    engine::Node& inner = ui::node(row, "Columns", {.size = {ROW_WIDTH, ROW_HEIGHT}});
    // Children are 8 lower than the row: 50 in a row of 58.
    auto place = [](const Column& c) { return c.place(ROW_HEIGHT - 8); };
    ui::label(inner, "time", place(TIME), "", ui::type::BODY.withColour(ui::palette::DIM));
    // Team names of any length stay in their column, on two rows where one does not hold them.
    ui::label(inner, "match", place(MATCH), "", ui::type::BODY.withSize(TWO_ROWS)).setWrap(true).setMaxLines(2);
    for (auto [name, column] : {std::pair{"win", WIN}, std::pair{"draw", DRAW}, std::pair{"lose", LOSE}})
        ui::button(inner, name, place(column), "btn_odds", "", {}, ui::type::BUTTON.withSize(24));
    ui::label(inner, "result", place(RESULT), "", ui::type::BODY.withSize(TWO_ROWS))
        .setRichText(true)
        .setWrap(true)
        .setMaxLines(2);
}

BongDaLive& BongDaLive::make(engine::Node& panel) {
    auto& self = panel.add<BongDaLive>();
    engine::Node& content = ui::node(panel, "Content", ui::Place::fill());
    const float headingHeight = 44;
    self.Header = &BetPanels::heading(
        content, {.anchor = {0.5f, 1}, .position = {0, -headingHeight / 2}, .size = {ROW_WIDTH, headingHeight}},
        {{"Thời gian", TIME}, {"Trận đấu", MATCH}, {"Thắng", WIN}, {"Hòa", DRAW}, {"Thua", LOSE}});
    // The list stretches over the panel's height less 52, the heading's 44 and a gap of 8, and
    // moves down by 26, half of that. Both values must follow a change of the heading's height.
    self.list = &BetPanels::list(
        content, "itemList",
        {.anchor = {0.5f, 0},
         .position = {0, -headingHeight / 2 - 4},
         .size = {ROW_WIDTH, -headingHeight - 8},
         .stretchTo = engine::Vec2{0.5f, 1}},
        ROW_HEIGHT, [&self](engine::Node& row) {
            buildRow(row);
            // Choices count from 1 and CHOICES from 0, so cua 3 is "lose".
            for (int cua = 1; cua <= 3; ++cua)
                if (auto* b = row.findChild(std::string("Columns/") + CHOICES[cua - 1])->get<engine::Button>())
                    self.own(b->onClick([&self, &row, cua] {
                        // The index is asked for at the click, not stored when the row is built,
                        // because the binder may since have given this row another match. A row
                        // without an index does nothing.
                        if (auto i = self.list->indexOf(row)) self.choose(*i, cua);
                    }));
        });
    self.itemList = &self.list->node();
    self.Content = &content;
    // The binder and the change handler refer to both `matches` and the list, so the subscription
    // is owned by the panel that holds them.
    self.own(show<Match>(self.matches, *self.list,
                         [&self](engine::Node& row, const Match& m, std::size_t i) { self.showRow(row, m, i); }));
    self.bongdaDatcuoc = &buildDialog(panel, self);
    return self;
}

void BongDaLive::showRow(engine::Node& row, const Match& m, std::size_t i) {
    // Row 0 is clear, row 1 shaded, row 2 clear again; the clear case is set too, since a row may
    // be bound again at another index.
    BetPanels::band(row, i % 2 == 1 ? ODD_ROW_ALPHA : 0);
    engine::Node& cols = *row.findChild("Columns");
    BetPanels::setText(cols, "time", Football::timeText(m.t));
    BetPanels::setOutsideText(cols, "match", m.de);
    const float odds[] = {m.w, m.d, m.l};
    for (int c = 0; c < 3; ++c) {
        engine::Node* button = cols.findChild(CHOICES[c]);
        // Both the buttons and the result are switched on every binding, so nothing of the match
        // shown before stays visible in a reused row.
        button->setActive(m.open());
        BetPanels::setText(cols, CHOICES[c], Football::oddsText(odds[c]));
    }
    engine::Node* result = cols.findChild("result");
    result->setActive(!m.open());
    BetPanels::setText(cols, "result", m.open() ? std::string() : Football::resultText(m.r, m.de));
}

void BongDaLive::start() {
    if (loaded_) return;
    loaded_ = true;
    getData();
}

void BongDaLive::getData() {
    BetPanels::fetch(GameApplication::url_link_bongda(), [this](const std::string& body) { onList(body); });
}

void BongDaLive::onList(const std::string& body) {
    matches.replace(Football::parseMatches(body));
}

// `cua` must be 1 to 3, as it indexes the odds after subtracting 1: for odds of 1.85, 3.2 and 2.1,
// choice 3 passes 2.1 on. A row past the end is ignored, without even the click sound.
void BongDaLive::choose(std::size_t row, int cua) {
    if (row >= matches.size()) return;
    SoundManager::playButtonClicked();
    const Match& m = matches[row];
    const float odds[] = {m.w, m.d, m.l};
    if (bongdaDatcuoc) bongdaDatcuoc->setActive(true);
    datcuoc(odds[cua - 1], m.de, m.id, cua);
}

void BongDaLive::datcuoc(float odds, const std::string& de, Gold::Id id, int cua) {
    Debug::Log(fmt::format("football bet dialog: match {}, choice {}", id, cua));
    // Must be set before updateAGwin() below, which multiplies nothing itself but hands this value
    // to the win calculation.
    bet = odds;
    if (!bongdaDatcuoc) return;
    engine::Node& box = *bongdaDatcuoc->findChild("Box");
    auto [home, away] = Football::teams(de);
    BetPanels::setOutsideText(box, "home", home);
    BetPanels::setOutsideText(box, "away", away);
    BetPanels::setOutsideText(box, "cuoc", Football::choiceText(cua, de));
    // The amount stays as typed; its potential win is this choice's.
    updateAGwin();
    // The OK and close buttons act for this choice only.
    if (auto* ok = box.findChild("btOK")->get<engine::Button>()) {
        // The same button serves every choice, so without this an OK would also send the bets of
        // choices looked at earlier.
        ok->removeAllListeners();
        own(ok->onClick([this, cua, id] { sendBet(cua, id); }));
    }
    if (auto* close = box.findChild("close")->get<engine::Button>()) {
        close->removeAllListeners();
        own(close->onClick([this] {
            SoundManager::playButtonClicked();
            closeBetDialog();
        }));
    }
}

// Runs on each edit and on each new choice, since the win depends on both the amount and the odds.
// It does nothing until the field and the dialog exist.
void BongDaLive::updateAGwin() {
    if (!InputField || !bongdaDatcuoc) return;
    const int amount = Football::readAmount(InputField->text());
    if (amount < 0) return;
    BetPanels::setText(*bongdaDatcuoc->findChild("Box"), "agwin",
                       BetPanels::goldText(Football::potentialWin(amount, bet)));
    i_datcuoc = amount;
}

void BongDaLive::sendBet(int cua, Gold::Id id) {
    SoundManager::playButtonClicked();
    SuperScene* scene = SuperScene::instance();
    // With no amount of at least 1 nothing is sent, and the dialog stays open for another try.
    if (i_datcuoc < 1) {
        if (scene) scene->showInfoDialog(texts().bongda_error1());
        return;
    }
    // The values follow the order of the message's fields: "AG", "Bet", "ID".
    if (auto connection = GameApplication::connection())
        connection->send(MiniGameSends::footballBet, i_datcuoc, cua, id);
    BetPanels::showWaiting();
}

void BongDaLive::closeBetDialog() {
    // Only hides the dialog: the typed text and i_datcuoc are kept for the next choice.
    if (bongdaDatcuoc) bongdaDatcuoc->setActive(false);
}
