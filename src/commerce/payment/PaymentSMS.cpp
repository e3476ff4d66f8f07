/*
 * Builds the SMS panel and takes a chosen offer from its row to the SMS composer. make() lays out
 * the panel, fills the list with the offers for the carrier held in the panel, and ties row clicks
 * to choose(). choose() works out the composer address first, then asks the player to confirm; the
 * composer opens only on a positive answer. The confirmation and the address build the message
 * through the same SmsTopUp::body call, so the player sees the text that will be handed over.
 */
#include "commerce/payment/PaymentSMS.h"

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/dialogs/DialogInfo.h"
#include "app/records/PaymentManager.h"
#include "app/scene/SuperScene.h"
#include "app/tracking/KWOFBEvent.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "commerce/payment/SmsTopUp.h"
#include "engine/Node.h"
#include "engine/services/Services.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "session/User.h"
#include "texts/Strings.h"
#include "ui/Build.h"

PaymentSMS& PaymentSMS::make(engine::Node& panel) {
    engine::Text& message = ui::label(panel, "message", {.anchor = {0.5f, 1}, .position = {0, -30}, .size = {1000, 40}},
                                      "", ui::type::BODY.withColour(ui::palette::GOLD));
    // A promotion text of five bytes or fewer is treated as none and the line stays empty.
    if (PaymentManager::kmMessage.size() > 5) message.setText(engine::Markup::escape(PaymentManager::kmMessage));
    ui::label(panel, "Empty", {.anchor = {0.5f, 0.5f}, .size = {900, 40}}, "Chưa có gói SMS cho nhà mạng này.",
              ui::type::BODY.withColour(ui::palette::DIM));
    engine::Node& rows =
        ui::node(panel, "itemsContainer",
                 {.anchor = {0, 0}, .position = {0, -30}, .size = {-60, -100}, .stretchTo = engine::Vec2{1, 1}});
    auto& self = panel.add<PaymentSMS>();
    auto& list = rows.add<ui::ListOf<SMSSyntax>>();
    list.setRowBuilder([&self, &list](engine::Node& row) {
        ui::image(row, "Back", ui::Place::fill(2), "pay_row");
        ui::label(row, "TextValue", {.anchor = {0, 0.5f}, .position = {200, 0}, .size = {340, 36}}, "",
                  ui::type::HEADING.withColour(ui::palette::GOLD));
        ui::label(row, "TextCost", {.anchor = {1, 0.5f}, .position = {-150, 0}, .size = {260, 36}}, "", ui::type::BODY);
        self.own(row.add<engine::Button>().onClick([&self, &list, &row] {
            // The offer is looked up at the click, and a row that has no value at that moment does
            // nothing.
            if (const SMSSyntax* offer = list.valueOf(row)) self.choose(*offer);
        }));
    });
    list.setRowSize({0, 80}).setLanes(2).setSpacing(10, 14);
    list.setRowBinder([](engine::Node& row, const SMSSyntax& offer) {
        row.findChild("TextCost")->get<engine::Text>()->setText(BaseUtils::formatNumber(offer.cost) + " VND");
        row.findChild("TextValue")
            ->get<engine::Text>()
            ->setText(BaseUtils::formatNumber(offer.value) + " " + GameApplication::COIN);
    });
    self.itemsContainer = &list;
    // No analytics SDK reports the SIM carrier on this platform: the Viettel list stays.
    Debug::Log("xac dinh nha mang.");
    Debug::Log("Nha mang: " + self.carrier);
    const auto& offers = SMSSyntax::listOf(self.carrier);
    list.setData(offers);
    // The notice and the rows exclude each other: it shows exactly when the carrier has no offers.
    panel.findChild("Empty")->setActive(offers.empty());
    return self;
}

// The value is filled in before the cost, then a second line shows the message text and the short
// number it goes to.
std::string PaymentSMS::confirmation(const SMSSyntax& offer, const std::string& user) {
    std::string text = Utils::replaceAll(Strings::instance()->common_confirm_payment_sms(), "%value%",
                                         BaseUtils::formatNumber(offer.value) + " " + GameApplication::COIN);
    text = Utils::replaceAll(text, "%cost%", BaseUtils::formatNumber(offer.cost) + " VND");
    return text + "\nsoạn: " + SmsTopUp::body(offer.syntax, user) + " -> " + offer.address;
}

std::string PaymentSMS::composerAddress(const SMSSyntax& offer, const std::string& user) {
    // An empty result is the sign for a number that cannot be used; choose() stops on it before
    // any dialog appears.
    if (!SmsTopUp::validNumber(offer.address)) return {};
    return SmsTopUp::composerAddress(offer.address, SmsTopUp::body(offer.syntax, user));
}

void PaymentSMS::choose(const SMSSyntax& offer) {
    SuperScene* scene = SuperScene::instance();
    const std::string& user = GameApplication::user().name;
    const std::string address = composerAddress(offer, user);
    if (!scene || address.empty()) return;
    Debug::Log("SMSTEXT " + address);
    DialogInfo info = DialogInfo::OKCancelDialog();
    info.content = engine::Markup::escape(confirmation(offer, user));
    // The dialog is answered later, so the handler keeps its own address, text and number instead
    // of a reference to the offer, which belongs to the list.
    info.ePositive = [address, text = SmsTopUp::body(offer.syntax, user), number = offer.address] {
        // The purchase event is logged on confirmation, so a cancelled dialog leaves none.
        KWOFBEvent::log(KWOFBEvent::LumoPurchaseSMSBlock);
        SmsTopUp::openComposer(address, text, number);
    };
    scene->showDialog(info);
}
