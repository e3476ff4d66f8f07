/*
 * Builds the transfer form, fills it from the static boot lists and sends the chosen amount with
 * the typed receiver. make() lays out the nodes under "Transfer", adds the component and the
 * amount list, then calls init(), which finds the widgets again by path, and updateView(), which
 * shows the fee and the amounts. A click on an amount goes through choose() into selectedValue,
 * and the confirm button runs transfer(), which reads that value and the input. Node names in
 * make() and paths in init() must agree.
 */
#include "commerce/BankTransferGold.h"

#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "commerce/CommerceSends.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

using engine::TextAlign;

const Strings& texts() {
    return *Strings::instance();
}

std::string amountText(Gold::Amount amount) {
    return BaseUtils::formatNumber(amount) + " " + GameApplication::COIN;
}

}  // namespace

// With fees {5, 3, 2}, level 1 gives the label followed by "3%", while levels -1 and 3 give a
// dash. The sign is tested first, so the cast only sees values from 0 up; an empty list gives the
// dash for every level.
std::string BankTransferGold::feeText(int vip) {
    if (vip < 0 || static_cast<std::size_t>(vip) >= fees.size()) return texts().stabs_bank_fee() + "—";
    return texts().stabs_bank_fee() + std::to_string(fees[static_cast<std::size_t>(vip)]) + "%";
}

BankTransferGold& BankTransferGold::make(engine::Node& panel) {
    engine::Node& box =
        ui::panel(panel, "Transfer", {.anchor = {0.5f, 0.5f}, .size = {1000, 480}}, "panel_info").node();
    const ui::TextStyle left = ui::type::BODY.withAlign(TextAlign::Left);
    ui::label(box, "lb_acc", {.anchor = {0, 1}, .position = {190, -50}, .size = {320, 40}}, "", left);
    ui::field(box, "input", {.anchor = {0, 1}, .position = {560, -50}, .size = {440, 54}}, "");
    ui::label(box, "lb_select_item", {.anchor = {0, 1}, .position = {190, -115}, .size = {320, 36}}, "",
              left.withColour(ui::palette::DIM));
    engine::Node& amounts = ui::node(
        box, "content", {.anchor = {0, 0}, .position = {0, -10}, .size = {-60, -260}, .stretchTo = engine::Vec2{1, 1}});
    ui::label(box, "lb_value", {.anchor = {0, 0}, .position = {190, 95}, .size = {320, 36}}, "",
              left.withColour(ui::palette::GOLD));
    ui::label(box, "lb_fee", {.anchor = {0, 0}, .position = {190, 55}, .size = {320, 36}}, "", left);
    engine::Button& confirm =
        ui::button(box, "confirm", {.anchor = {1, 0}, .position = {-150, 75}, .size = {220, 66}}, "btn_green", "");
    // Renamed because init() binds this text by the path "Transfer/confirm/lb_btn_confirm".
    confirm.node().findChild("Text")->setName("lb_btn_confirm");

    auto& self = panel.add<BankTransferGold>();
    auto& list = amounts.add<ui::ListOf<Gold::Amount>>();
    list.setRowBuilder([&self, &list](engine::Node& row) {
        engine::Button& b =
            ui::button(row, "Amount", ui::Place::fill(), "btn_amber", "", {}, ui::type::BUTTON.withSize(22));
        b.node().findChild("Text")->setName("Text");
        // The builder gets a row but no amount, so the click asks the list which amount the row
        // holds at that moment. A null answer leaves the selection as it was.
        self.own(b.onClick([&self, &list, &row] {
            if (const Gold::Amount* amount = list.valueOf(row)) self.choose(*amount);
        }));
    });
    list.setRowSize({0, 60}).setLanes(4).setSpacing(12, 16);
    list.setRowBinder([](engine::Node& row, const Gold::Amount& amount) {
        if (engine::Node* t = row.findChild("Amount/Text")) t->get<engine::Text>()->setText(amountText(amount));
    });
    // Must be set before updateView(), which skips the list while this reference is empty. init()
    // must also run first, since updateView() writes the fee only into a bound label.
    self.content = &list;
    self.init();
    self.updateView();
    return self;
}

void BankTransferGold::init() {
    node().transform().setAnchoredPosition({0, 0});
    lb_acc = bind<engine::Text>("Transfer/lb_acc");
    lb_value = bind<engine::Text>("Transfer/lb_value");
    lb_fee = bind<engine::Text>("Transfer/lb_fee");
    lb_select_item = bind<engine::Text>("Transfer/lb_select_item");
    lb_btn_confirm = bind<engine::Text>("Transfer/confirm/lb_btn_confirm");
    // The InputField is bound on the field's "Text" child, not on the "input" node itself.
    input = bind<engine::InputField>("Transfer/input/Text");
    if (lb_acc) lb_acc->setText(texts().stabs_bank_acc());
    if (lb_value) lb_value->setText(texts().stabs_bank_value());
    if (lb_fee) lb_fee->setText(texts().stabs_bank_fee());
    if (lb_select_item) lb_select_item->setText(texts().stabs_bank_select());
    if (lb_btn_confirm) lb_btn_confirm->setText(texts().stabs_bank_btn_confirm());
    if (auto confirm = bind<engine::Button>("Transfer/confirm")) own(confirm->onClick([this] { transfer(); }));
}

void BankTransferGold::updateView() {
    // Both must be missing to stop here: id 0 with a name still goes on. After this return the
    // amounts stay unfilled until a later call finds a user.
    if (GameApplication::user().id == 0 && GameApplication::user().name.empty()) return;
    if (lb_fee) lb_fee->setText(feeText(GameApplication::user().vip));
    // Each refill drops the earlier choice, so transfer() refuses until an amount is picked again.
    selectedValue = 0;
    if (content) content->setData(valuesList);
}

void BankTransferGold::choose(Gold::Amount amount) {
    selectedValue = amount;
    if (lb_value) lb_value->setText(amountText(amount));
}

void BankTransferGold::transfer() {
    SuperScene* scene = SuperScene::instance();
    if (!scene) return;
    const std::string receiver = input ? input->text() : std::string();
    // 0 means that nothing is chosen, so the test catches that case along with an offered amount
    // below 1. An unbound input counts as an empty receiver.
    if (selectedValue < 1 || receiver.empty()) {
        scene->showInfoDialog(texts().stabs_bank_error());
        return;
    }
    scene->showWaittingDialog("");
    if (const auto& c = GameApplication::connection()) c->send(CommerceSends::transferGold, selectedValue, receiver);
}
