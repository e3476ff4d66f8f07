/*
 * Builds the lottery bet panel, sends the bets typed into it and lists the user's earlier ones.
 * make lays out the form and ties each list to its record; start then fills in the captions and
 * binds the controls by their paths. The two kind buttons flip one flag, which addData turns into
 * the kind for bet, and bet checks the fields before it sends and clears them. Sending adds no
 * row: the lists change when a history reply replaces both records.
 */
#include "minigames/lottery/BetControl.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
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
#include "session/User.h"
#include "texts/Strings.h"

namespace {

// The text tables must exist before the panel starts, as the pointer is used unchecked.
const Strings& texts() {
    return *Strings::instance();
}

// Builds an empty row. The names "number" and "value" are the ones the row function in historyList
// fills, so they must change together.
void buildRow(engine::Node& row) {
    row.add<engine::Image>().setSprite("bet_row_winner");
    ui::label(row, "number", {.anchor = {0, 0.5f}, .position = {60, 0}, .size = {100, 40}}, "",
              ui::type::HEADING.withColour(ui::palette::GOLD));
    ui::label(row, "value", {.anchor = {1, 0.5f}, .position = {-95, 0}, .size = {170, 40}}, "",
              ui::type::BODY.withAlign(engine::TextAlign::Right));
}

// One kind's history: its caption over a list of its bets.
engine::Node& historyList(engine::Node& parent, const std::string& name, const std::string& caption, float x,
                          BetRecord<DataBet>& record, BetControl& self) {
    // The frame takes the name with "Box" added, which leaves the plain name free for the list
    // inside it.
    engine::Node& box =
        ui::panel(parent, name + "Box", {.anchor = {0.5f, 0.5f}, .position = {x, 0}, .size = {330, 500}}, "xs_board")
            .node();
    ui::label(box, "Caption", {.anchor = {0.5f, 1}, .position = {0, -30}, .size = {300, 40}}, caption,
              ui::type::HEADING.withColour(ui::palette::GOLD));
    // The list stretches with its box, so the negative height is what it leaves free: 500 - 76 =
    // 424, moved down by 28 to clear the caption.
    auto& list = BetPanels::list(
        box, name, {.anchor = {0.5f, 0}, .position = {0, -28}, .size = {290, -76}, .stretchTo = engine::Vec2{0.5f, 1}},
        BetControl::ROW_HEIGHT, buildRow);
    // The number comes from the service and goes through setOutsideText; the stake is formatted
    // here from an amount and is set directly. The panel owns the link between record and list.
    self.own(show<DataBet>(record, list, [](engine::Node& row, const DataBet& bet, std::size_t) {
        BetPanels::setOutsideText(row, "number", bet.getN());
        BetPanels::setText(row, "value", Lottery::stakeText(bet.ag));
    }));
    return list.node();
}

}  // namespace

BetControl& BetControl::make(engine::Node& panel) {
    auto& self = panel.add<BetControl>();
    engine::Node& form =
        ui::panel(panel, "Form", {.anchor = {0.5f, 0.5f}, .position = {-340, 0}, .size = {500, 500}}, "xs_board")
            .node();
    const auto labelStyle = ui::type::BODY.withColour(ui::palette::DIM).withAlign(engine::TextAlign::Left);
    // The three captions share one column and differ only in height; each field below repeats its
    // caption's y to stay level with it.
    auto row = [](float y) { return ui::Place{.anchor = {0.5f, 1}, .position = {-150, y}, .size = {160, 40}}; };
    ui::label(form, "textCard", row(-60), "", labelStyle);
    // actionX flips the kind rather than setting it, so each button acts only while the other kind
    // is chosen; otherwise a second press on the chosen button would switch away from it. The
    // sprites given here match the starting value of x35.
    ui::button(form, "x3.5 button", {.anchor = {0.5f, 1}, .position = {22, -60}, .size = {148, 60}}, self.sprite_yes,
               "X3.5", [&self] {
                   SoundManager::playButtonClicked();
                   if (!self.x35) self.actionX();
               });
    ui::button(form, "x75 button", {.anchor = {0.5f, 1}, .position = {178, -60}, .size = {148, 60}}, self.sprite_no,
               "X75", [&self] {
                   SoundManager::playButtonClicked();
                   if (self.x35) self.actionX();
               });
    ui::label(form, "textGold", row(-150), "", labelStyle);
    auto& gold = ui::field(form, "inputGold", {.anchor = {0.5f, 1}, .position = {100, -150}, .size = {280, 60}},
                           "≥ " + std::to_string(Lottery::MIN_STAKE));
    // The content type and the length only limit what can be typed; Lottery::check still decides
    // whether the text is a valid stake.
    gold.setContentType(engine::InputField::ContentType::IntegerNumber);
    gold.setCharacterLimit(10);
    ui::label(form, "textNumber", row(-240), "", labelStyle);
    auto& number =
        ui::field(form, "inputNumber", {.anchor = {0.5f, 1}, .position = {100, -240}, .size = {280, 60}}, "00 - 99");
    number.setContentType(engine::InputField::ContentType::IntegerNumber);
    // One digit is enough: Lottery::check pads "7" to "07".
    number.setCharacterLimit(2);
    ui::label(form, "Payout", {.anchor = {0.5f, 1}, .position = {0, -318}, .size = {440, 60}},
              "X3.5: trả 3.5 lần tiền cược mỗi giải trùng\nX75: trả 75 lần khi trùng giải đặc biệt",
              ui::type::CAPTION.wrapped());
    // The label is left empty here, as start sets it from the text tables.
    ui::button(form, "btnBet", {.anchor = {0.5f, 0}, .position = {0, 70}, .size = {260, 66}}, "btn_green", "", [&self] {
        SoundManager::playButtonClicked();
        self.addData();
    });
    self.own(number.onSubmit([&self] { self.addData(); }));
    self.content1 = &historyList(panel, "content1", "Thẻ X3.5", 100, self.listDataBetX35, self);
    self.content2 = &historyList(panel, "content2", "Thẻ X75", 445, self.listDataBetX75, self);
    return self;
}

// Every path used here repeats names given in make, so renaming a node there means changing it
// here as well.
void BetControl::start() {
    node().transform().setAnchoredPosition({0, 0});
    BetPanels::setText(node(), "Form/textCard", texts().gameplay_xoso_type());
    BetPanels::setText(node(), "Form/textGold", texts().gameplay_xoso_stake());
    BetPanels::setText(node(), "Form/textNumber", texts().gameplay_xoso_number());
    BetPanels::setText(node(), "Form/btnBet", texts().gameplay_xoso_btn_bet());
    // When fill has already supplied a reply, the records must keep it: neither this clearing nor
    // the fetch at the end may run.
    if (!filled_) {
        listDataBetX35.clear();
        listDataBetX75.clear();
    }
    // The input component is looked up on the "Text" node below the field. If either field isn't
    // found, bet returns without doing anything.
    inputGold = bind<engine::InputField>("Form/inputGold/Text");
    inputNumber = bind<engine::InputField>("Form/inputNumber/Text");
    btnX35 = bind<engine::Node>("Form/x3.5 button");
    btnX75 = bind<engine::Node>("Form/x75 button");
    if (!filled_) updateHistory();
}

// Sets the sprite and the button's look together, so that both belong to the same family. A button
// that is missing, as before start has bound it, is passed over.
void BetControl::showKinds() {
    auto paint = [](engine::Node* button, const std::string& sprite) {
        if (!button) return;
        if (auto* image = button->get<engine::Image>()) image->setSprite(sprite);
        if (auto* b = button->get<engine::Button>()) b->setLook(engine::ButtonLook::family(sprite));
    };
    paint(btnX35.get(), x35 ? sprite_yes : sprite_no);
    paint(btnX75.get(), x35 ? sprite_no : sprite_yes);
}

// The flag must flip before the repaint, which reads it: from x3.5, x35 becomes false and the x75
// button gets sprite_yes.
void BetControl::actionX() {
    x35 = !x35;
    showKinds();
}

void BetControl::addData() {
    bet(x35 ? Lottery::X35 : Lottery::X75);
}

// A refused bet leaves both fields as typed, so the user can correct them; they are emptied only
// on the way out of a bet that passed the check.
void BetControl::bet(const std::string& kind) {
    if (!inputGold || !inputNumber) return;
    const Lottery::BetCheck c = Lottery::check(inputGold->text(), inputNumber->text());
    SuperScene* scene = SuperScene::instance();
    switch (c.outcome) {
        case Lottery::BetCheck::Outcome::Ignored:
            return;
        case Lottery::BetCheck::Outcome::BadNumber:
            if (scene) scene->showInfoDialog(Lottery::NUMBER_NOTICE);
            return;
        // An empty number ends up here too, since Lottery::check reports it the same way as a
        // stake that is too low.
        case Lottery::BetCheck::Outcome::BelowMinimum:
            if (scene)
                scene->showInfoDialog(Utils::replaceAll(texts().gameplay_xoso_minstake_warning(), "%value1%",
                                                        Utils::formatCurrency(Lottery::MIN_STAKE)));
            return;
        case Lottery::BetCheck::Outcome::Send:
            break;
    }
    Debug::Log("BetControl - User ID : " + std::to_string(GameApplication::user().id));
    if (auto connection = GameApplication::connection())
        connection->send(MiniGameSends::lotteryBet, kind, c.stake, c.number);
    inputGold->setText("");
    inputNumber->setText("");
    BetPanels::showWaiting();
}

// Asks for the whole history each time, so the new bet arrives along with the old ones instead of
// being added by hand.
void BetControl::updateHistory() {
    BetPanels::fetch(GameApplication::url_xoso() + std::to_string(GameApplication::user().id),
                     [this](const std::string& body) { onHistory(body); });
}

void BetControl::onHistory(const std::string& body) {
    auto history = Lottery::parseHistory(body);
    if (!history) return;  // the rows on screen stay
    // Both records are replaced, not added to, so repeated replies make no duplicates. A readable
    // but empty array does clear the lists; only an unreadable reply keeps them.
    listDataBetX35.replace(std::move(history->x35));
    listDataBetX75.replace(std::move(history->x75));
}
