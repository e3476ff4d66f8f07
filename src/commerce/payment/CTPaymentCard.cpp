/*
 * Builds the card top-up panel and sends what the player enters. make lays out the widgets, then
 * init finds them by path, fills in the texts and hooks up the buttons. A tap on a carrier stores
 * its name in selectedProvider and lights its logo; the buy button checks that choice and the two
 * fields, then hands them to napthe, which passes the request to CardTopUp with one callback to
 * read the reply and one to log a purchase.
 */
#include "commerce/payment/CTPaymentCard.h"

#include "app/GameApplication.h"
#include "app/records/PaymentManager.h"
#include "app/scene/SuperScene.h"
#include "app/tracking/KWOFBEvent.h"
#include "commerce/payment/CardTopUp.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

using engine::TextAlign;

const Strings& texts() {
    return *Strings::instance();
}

// The carriers' buttons, names and logos, left to right.
struct Carrier {
    const char* button;
    const char* image;
    const char* name;
    const char* logo;
};
// The button and image names are also parts of the paths init binds, and the carrier name is the
// provider text sent with the card.
constexpr Carrier CARRIERS[3] = {{"BtnViettel", "ImgViettel", "VIETTEL", "logo_viettel"},
                                 {"BtnMobi", "ImgMobi", "MOBIFONE", "logo_mobifone"},
                                 {"BtnVina", "ImgVina", "VINAPHONE", "logo_vinaphone"}};

}  // namespace

CTPaymentCard& CTPaymentCard::make(engine::Node& panel) {
    engine::Node& box = ui::panel(panel, "Card", {.anchor = {0.5f, 0.5f}, .size = {900, 460}}, "panel_info").node();
    ui::label(box, "message", {.anchor = {0.5f, 1}, .position = {0, -34}, .size = {820, 40}}, "",
              ui::type::BODY.withColour(ui::palette::GOLD));
    // Centres at -260, 0 and 260; with a width of 230 this leaves 30 between neighbours.
    for (int i = 0; i < 3; ++i) {
        engine::Button& b =
            ui::button(box, CARRIERS[i].button,
                       {.anchor = {0.5f, 1}, .position = {-260.f + 260.f * i, -110}, .size = {230, 80}}, "pay_tab", "");
        ui::image(b.node(), CARRIERS[i].image, {.anchor = {0.5f, 0.5f}, .size = {180, 56}}, CARRIERS[i].logo);
    }
    const ui::TextStyle caption = ui::type::BODY.withAlign(TextAlign::Right);
    ui::label(box, "TextSerial", {.anchor = {0.5f, 1}, .position = {-280, -210}, .size = {200, 40}}, "", caption);
    ui::field(box, "inputSerial", {.anchor = {0.5f, 1}, .position = {60, -210}, .size = {440, 54}}, "");
    ui::label(box, "TextPIN", {.anchor = {0.5f, 1}, .position = {-280, -280}, .size = {200, 40}}, "", caption);
    ui::field(box, "inputPIN", {.anchor = {0.5f, 1}, .position = {60, -280}, .size = {440, 54}}, "");
    engine::Button& buy =
        ui::button(box, "BtnBuy", {.anchor = {0.5f, 0}, .position = {0, 70}, .size = {240, 66}}, "btn_green", "");
    // init binds the caption as "TextBuy", so the rename must come before init runs.
    buy.node().findChild("Text")->setName("TextBuy");
    auto& self = panel.add<CTPaymentCard>();
    self.init();
    return self;
}

void CTPaymentCard::init() {
    message = bind<engine::Text>("Card/message");
    // A text of five bytes or fewer counts as no message and leaves the label empty; the length is
    // taken before escaping.
    if (message && PaymentManager::kmMessage.size() > 5)
        message->setText(engine::Markup::escape(PaymentManager::kmMessage));
    ImgViettel = bind<engine::Image>("Card/BtnViettel/ImgViettel");
    ImgMobi = bind<engine::Image>("Card/BtnMobi/ImgMobi");
    ImgVina = bind<engine::Image>("Card/BtnVina/ImgVina");
    TextPIN = bind<engine::Text>("Card/TextPIN");
    TextSerial = bind<engine::Text>("Card/TextSerial");
    TextBuy = bind<engine::Text>("Card/BtnBuy/TextBuy");
    inputPIN = bind<engine::InputField>("Card/inputPIN/Text");
    inputSerial = bind<engine::InputField>("Card/inputSerial/Text");
    if (TextPIN) TextPIN->setText(texts().gameplay_payment_card_pin());
    if (TextSerial) TextSerial->setText(texts().gameplay_payment_card_serial());
    if (TextBuy) TextBuy->setText(texts().gameplay_payment_card_buy());
    // Comes after the images are bound, so all three start dimmed, matching the still empty
    // selectedProvider.
    setSelectedImg(nullptr);
    // Same order as CARRIERS, since one index picks both the name and the logo.
    engine::Ref<engine::Image>* images[3] = {&ImgViettel, &ImgMobi, &ImgVina};
    for (int i = 0; i < 3; ++i) {
        if (auto b = bind<engine::Button>(std::string("Card/") + CARRIERS[i].button)) {
            // Captures a copy of the image reference, because the images array is gone when init
            // returns.
            own(b->onClick([this, i, image = *images[i]] {
                selectedProvider = CARRIERS[i].name;
                setSelectedImg(image.get());
            }));
        }
    }
    if (auto b = bind<engine::Button>("Card/BtnBuy")) own(b->onClick([this] { buy(); }));
}

// Dims all three before lighting one, so no earlier choice stays lit; null leaves them all dim.
// The dim alpha is 125 / 255, about 0.49, in one edition and 80 / 255, about 0.31, in the others.
void CTPaymentCard::setSelectedImg(engine::Image* image) {
    const float dim = (GameApplication::gameApp == GameApp::Sablon ? 125.f : 80.f) / 255.f;
    for (auto* each : {ImgViettel.get(), ImgMobi.get(), ImgVina.get()})
        if (each) each->setColour({1, 1, 1, dim});
    if (image) image->setColour(engine::Colour::white());
}

void CTPaymentCard::buy() {
    SuperScene* scene = SuperScene::instance();
    if (!scene) return;
    // A field that was not bound reads as empty and so ends in the matching dialog below.
    const std::string pin = inputPIN ? inputPIN->text() : std::string();
    const std::string serial = inputSerial ? inputSerial->text() : std::string();
    // One dialog at a time: with nothing filled in, the player is told only about the carrier.
    if (selectedProvider.empty()) {
        scene->showInfoDialog(texts().dialog_alert_payment_miss_provider());
    } else if (pin.empty()) {
        scene->showInfoDialog(texts().dialog_alert_payment_miss_pin());
    } else if (serial.empty()) {
        scene->showInfoDialog(texts().dialog_alert_payment_miss_serial());
    } else {
        napthe(pin, serial, selectedProvider);
    }
}

// Looks the scene up itself because it is public and can be called without buy; with no scene
// nothing is sent.
void CTPaymentCard::napthe(const std::string& pin, const std::string& serial, const std::string& provider) {
    SuperScene* scene = SuperScene::instance();
    if (!scene) return;
    // The values go in the order PIN, serial, provider. The last callback keeps its own copy of
    // the provider: the argument refers to selectedProvider when buy calls, and another tap on a
    // carrier changes that.
    CardTopUp::request(
        *scene, {pin, serial, provider},
        [](const std::string& reply) { return CardTopUp::readForPanel(reply, GameApplication::gameApp); },
        [provider] { logFBEventPaymentOK(provider); });
}

// The provider is not used: the same event is logged whichever carrier was chosen.
void CTPaymentCard::logFBEventPaymentOK(const std::string&) {
    KWOFBEvent::log(KWOFBEvent::LumoPurchaseCardSuccess);
}
