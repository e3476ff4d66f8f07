/*
 * Runs the top-up screen, from building its nodes to sending a card, an SMS or a store purchase.
 * registerScene() lays out the nodes, and start() binds them by path, starts the purchaser and
 * launches downloadSprite(), which fetches the operator's pictures if needed and then applies the
 * configuration document. From there the selected way of paying and the selected carrier tab
 * together decide what the shared list shows. Downloaded pictures are held in GameApplication,
 * outside the screen, so a later opening finds them there.
 */
#include "commerce/payment/PaymentScene.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/records/PaymentManager.h"
#include "app/records/ScreenState.h"
#include "app/tracking/Tracking.h"
#include "base/Debug.h"
#include "commerce/DocumentPicture.h"
#include "commerce/payment/CardTopUp.h"
#include "commerce/payment/KhuyenMai.h"
#include "commerce/payment/Purchaser.h"
#include "commerce/payment/SmsTopUp.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/services/SpriteImage.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VerticalLayout.h"
#include "hub/UserBar.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/OperatorGame.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"
#include "ui/Build.h"
#include "ui/ListView.h"

namespace {

using engine::TextAlign;

// The order is that of the tabs, and so that of the carrier groups in the document: entry 0
// belongs to group 0.
constexpr const char* CARRIER_LOGOS[3] = {"logo_viettel", "logo_mobifone", "logo_vinaphone"};
// Distances from the screen's edges; the right one is negative because it is measured inwards from
// the right edge.
constexpr float LIST_LEFT = 330, LIST_RIGHT = -40, LIST_BOTTOM = 30;

const Strings& texts() {
    return *Strings::instance();
}

// A downloaded picture's name, or none when it did not load.
std::string pictureName(std::size_t index) {
    // The index may lie past the end when nothing was downloaded, and an entry may be null when
    // its picture failed; both give an empty name.
    const auto& held = GameApplication::list_sprite_payment;
    return index < held.size() && held[index] ? held[index]->name : std::string();
}

// A document's items of a carrier group kept only when their short number can be composed.
JSONNode composableSms(const JSONNode* groups) {
    JSONNode out = JSONNode::array();
    if (!groups || !groups->isArray()) return out;
    for (const JSONNode& group : groups->items()) {
        JSONNode kept = group;
        if (group.isObject()) {
            JSONNode items = JSONNode::array();
            if (const JSONNode* given = group.getArray("items"))
                for (const JSONNode& item : given->items())
                    if (item.isObject() && SmsTopUp::validNumber(item.getString("add"))) items.append(item);
            kept.add("items", std::move(items));
        }
        // The group is kept even when none of its items passed, or when it is no object at all.
        // Tabs find their group by position, so dropping group 0 would show the second carrier's
        // offers under the first tab.
        out.append(std::move(kept));
    }
    return out;
}

}  // namespace

// The node names given here are the paths that build() binds, so renaming one means changing both.
void PaymentScene::registerScene() {
    engine::Scenes::add(GameApplication::PAYMENTSCENE, [] {
        engine::Node& root = ScreenChrome::root("PaymentCanvas");
        ScreenChrome::title(root, "Nạp Gold").node().transform().setAnchoredPosition({140, -54});
        const Strings& t = texts();

        engine::Node& options =
            ui::panel(root, "Options", {.anchor = {0, 1}, .position = {172, -390}, .size = {284, 560}}, "pay_side")
                .node();
        const std::pair<const char*, std::string> ways[] = {{"PO_IAP", t.gameplay_payment_iap()},
                                                            {"PO_SMS", t.gameplay_payment_sms()},
                                                            {"PO_Card", t.gameplay_payment_card()}};
        // The ways offered stand one under the other from the top: one this user has not leaves no gap.
        engine::Node& stack = ui::node(options, "Ways", {.anchor = {0.5f, 1}, .position = {0, -28}, .size = {240, 0}});
        // With the pivot on its top edge, the column hangs from a fixed point and grows downwards
        // as ways are switched on.
        stack.transform().setPivot({0.5f, 1});
        auto& column = stack.add<engine::VerticalLayout>();
        column.stretchWidth = false;
        column.spacing = 20;
        for (const auto& [name, caption] : ways)
            ui::button(stack, name, {.anchor = {0.5f, 1}, .size = {240, 84}}, "pay_option", caption);
        // The badge is attached to the card button, so it has to come after the loop that creates
        // that button.
        KhuyenMai::make(*stack.findChild("PO_Card"));
        ui::label(options, "Promotion", {.anchor = {0.5f, 0}, .position = {0, 90}, .size = {250, 150}}, "",
                  ui::type::CAPTION.withColour(ui::palette::GOLD).wrapped());

        engine::Node& providers =
            ui::node(root, "Providers", {.anchor = {0, 1}, .position = {LIST_LEFT + 330, -124}, .size = {660, 50}});
        // Each tab's centre lies 220 units after the one before: 110, 330 and 550, which divides
        // the 660 units of the row evenly.
        for (int i = 0; i < 3; ++i) {
            engine::Button& tab =
                ui::button(providers, "ProviderOption" + std::to_string(i + 1),
                           {.anchor = {0, 0.5f}, .position = {110.f + 220.f * i, 0}, .size = {204, 50}}, "pay_tab", "");
            ui::image(tab.node(), "Logo", {.anchor = {0.5f, 0.5f}, .size = {150, 40}}, CARRIER_LOGOS[i]);
        }

        engine::Node& form =
            ui::panel(root, "CardForm", {.anchor = {0, 1}, .position = {LIST_LEFT + 455, -190}, .size = {910, 64}},
                      "pay_form")
                .node();
        ui::field(form, "input_card_seri", {.anchor = {0, 0.5f}, .position = {180, 0}, .size = {330, 48}},
                  t.gameplay_payment_card_serial());
        ui::field(form, "input_card_code", {.anchor = {0, 0.5f}, .position = {530, 0}, .size = {330, 48}},
                  t.gameplay_payment_card_pin());
        ui::button(form, "BtnNap", {.anchor = {1, 0.5f}, .position = {-100, 0}, .size = {170, 52}}, "btn_green",
                   t.gameplay_payment_card_buy());

        // The full-screen stretch is only a start; setListTop() gives the list its real margins
        // once a way is selected.
        engine::Node& list = ui::node(root, "ItemList", {.anchor = {0, 0}, .stretchTo = engine::Vec2{1, 1}});
        PaymentItemListView::make(list).icongolds = {"coin_1", "coin_2", "coin_3", "coin_4", "coin_5"};
        // Added last, when the nodes its start() will look for already exist.
        root.add<PaymentScene>();
    });
}

void PaymentScene::start() {
    SuperScene::start();
    // Without a signed-in user nothing is bound or requested, so the rest of the screen's code may
    // count on a user.
    if (!ScreenChrome::signedIn()) return;
    build();
    LoadUserInfo();
    // The store's products, every opening; the purchaser takes them once. Before the options are built: they
    // offer the store only when it runs.
    JSONParseResult parsed = JSONNode::parse(ScreenState::paymentRawData);
    // A document that does not parse, or has no "iap_items", leaves the list of identifiers empty,
    // and the purchaser is still called with it.
    std::vector<std::string> ids;
    if (parsed && parsed.node().isObject())
        if (const JSONNode* store = parsed.node().getArray("iap_items"))
            for (const JSONNode& item : store->items())
                if (item.isObject()) ids.push_back(item.getString("itemid"));
    Purchaser::instance().InitializePurchasing(ids);
    startRoutine(downloadSprite());
}

void PaymentScene::build() {
    user_ = ScreenChrome::backAndUser(*this, [this] { backToHome(); });
    paymentItemListView = bind<PaymentItemListView>("ItemList");
    providerOptionView = bind<engine::Node>("Providers");
    cardInputView = bind<engine::Node>("CardForm");
    input_card_seri = bind<engine::InputField>("CardForm/input_card_seri/Text");
    input_card_code = bind<engine::InputField>("CardForm/input_card_code/Text");
    ScreenChrome::wire(*this, "CardForm/BtnNap", [this] { doPaymentCard(); });
    PO_IAP.button = bind<engine::Button>("Options/Ways/PO_IAP");
    PO_SMS.button = bind<engine::Button>("Options/Ways/PO_SMS");
    PO_Card.button = bind<engine::Button>("Options/Ways/PO_Card");
    for (PaymentOption* option : paymentOptions()) {
        option->setSprite("pay_option_on", "pay_option");
        // All three ways start hidden and setData() turns on those allowed. If the document is
        // empty or no JSON object, they stay hidden.
        if (option->button) option->button->node().setActive(false);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string path = "Providers/ProviderOption" + std::to_string(i + 1);
        providers[i].button = bind<engine::Button>(path);
        logo[i] = bind<engine::Image>(path + "/Logo");
    }
    if (auto promotion = bind<engine::Text>("Options/Promotion"))
        promotion->setText(PaymentManager::kmMessage.size() > 5 ? engine::Markup::escape(PaymentManager::kmMessage)
                                                                : "");
    if (paymentItemListView) {
        paymentItemListView->onStoreItem = [this](const JSONNode& item) {
            showWaittingDialog(texts().common_waitingdialog_loading());
            Purchaser::instance().BuyProductID(item.getString("itemid"));
        };
        // The carrier name is read when the row is clicked, so it is that of the tab selected
        // then, not the one selected while building.
        paymentItemListView->onSmsItem = [this](const JSONNode& item) {
            SmsTopUp::doPaymentSMS(*this, item,
                                   selectedPaymentOption ? selectedPaymentOption->selectedProviderName : std::string());
        };
    }
    // The card form stays hidden until selectPaymentOptions() picks the card way.
    cardInputView->setActive(false);
}

void PaymentScene::LoadUserInfo() {
    updateInfo();
    UserBar::showAvatar(*this, user_.avatar.get());
}

void PaymentScene::updateInfo() {
    const User& user = GameApplication::user();
    user_.show(user);
    // Set after show(), so that the amount with its " Gold" ending is what remains in the field.
    if (user_.gold) user_.gold->setText(BaseUtils::formatNumber(user.ag) + " Gold");
}

// Works across several frames: the pictures come first, because setData() reads their names when
// it gives the buttons their looks. When no download is needed it goes straight on to the
// document.
engine::Routine PaymentScene::downloadSprite() {
    auto& held = GameApplication::list_sprite_payment;
    Debug::Log("size ====> " + std::to_string(held.size()));
    // Pictures are fetched only into an empty list, so one that failed is not tried again while
    // the list holds its entries.
    const bool download =
        !GameApplication::boot.bt_c_01.empty() && held.empty() && !OperatorGame::isDisabled(GameType::GAME_DOITHUONG);
    if (download) {
        showWaittingDialog(texts().common_waitingdialog_loading());
        // Positions 0 and 1 are the SMS button's on and off pictures, 2 and 3 the card button's.
        // The three carrier logos follow at 4 to 6, fetched here or, when the cash-out list
        // already has pictures, taken from its first three entries.
        std::vector<std::string> addresses = {GameApplication::boot.bt_s_01, GameApplication::boot.bt_s_02,
                                              GameApplication::boot.bt_c_01, GameApplication::boot.bt_c_02};
        if (GameApplication::list_sprite_cashout.empty())
            addresses.insert(addresses.end(), {GameApplication::boot.url_u_vt, GameApplication::boot.url_u_mb,
                                               GameApplication::boot.url_u_vn});
        co_await engine::nextFrame();
        // Each address keeps its place in the list, loaded or not, so the indexes keep their meaning.
        for (const std::string& address : addresses) {
            // A fresh pointer for each address: if the callback delivers nothing, a null entry is
            // stored rather than the picture before it.
            std::shared_ptr<engine::SpriteImage> picture;
            co_await DocumentPicture::fetch(address, [&picture](auto p) { picture = std::move(p); });
            held.push_back(std::move(picture));
        }
        for (std::size_t i = 0; i < 3 && i < GameApplication::list_sprite_cashout.size(); ++i)
            held.push_back(GameApplication::list_sprite_cashout[i]);
        dismissDialog();
        dismissWaittingDialog();
    }
    if (ScreenState::paymentRawData.empty()) {
        Debug::Log("empty data");
    } else {
        // The document is applied before a way is chosen, since shown() reads the active flags
        // that setData() sets.
        setData(ScreenState::paymentRawData);
        // The first way that is on; the store only while it is switched on and runs.
        for (PaymentOption* option : paymentOptions())
            if (option->shown()) {
                selectPaymentOptions(*option);
                break;
            }
    }
    // A logo replaces the built-in one only if its picture loaded; otherwise the tab keeps the one
    // from CARRIER_LOGOS.
    if (!GameApplication::boot.bt_c_01.empty())
        for (int i = 0; i < 3; ++i)
            if (std::string name = pictureName(4 + i); !name.empty() && logo[i]) logo[i]->setSprite(name);
}

// Applies the document in a fixed order: which ways are visible, their items, their pictures, then
// the click handlers and the starting tab. A document that is no object changes nothing. Each call
// adds handlers to the buttons, and downloadSprite() makes one call per run.
void PaymentScene::setData(const std::string& document) {
    JSONParseResult parsed = JSONNode::parse(document);
    if (!parsed || !parsed.node().isObject()) {
        Debug::LogError("payment configuration: not a JSON object");
        return;
    }
    const JSONNode& doc = parsed.node();
    const bool card = PaymentManager::card_enable, sms = PaymentManager::sms_enable;
    // The store is offered while it is switched on and a store runs here: a row with no store behind it would
    // only spin until the waiting overlay gives up.
    const bool store = PaymentManager::iap_ios_enable && (card || sms) && Purchaser::instance().IsInitialized();
    if (PO_Card.button) PO_Card.button->node().setActive(card);
    if (PO_SMS.button) PO_SMS.button->node().setActive(sms);
    if (PO_IAP.button) PO_IAP.button->node().setActive(store);
    PaymentItemListView* list = paymentItemListView.get();
    // With the store off or not running no store row is listed, whatever the document holds.
    PO_IAP.setData(store ? doc.getArray("iap_items") : nullptr, ItemFormat::store(), list);
    // The filtered groups are a local value; the option stores the array itself and not the
    // pointer, so they may go out of scope afterwards.
    JSONNode smsGroups = composableSms(doc.getArray("sms_items"));
    PO_SMS.setData(&smsGroups, ItemFormat::sms(), list);
    PO_Card.setData(doc.getArray("card_items"), ItemFormat::card(), list);
    if (!GameApplication::boot.bt_c_01.empty()) {
        // The "on" picture decides. If only the "off" one is missing, the "on" picture serves for
        // both states; if the "on" one is missing, the built-in pair stays even when the other
        // loaded.
        if (!pictureName(0).empty())
            PO_SMS.setSprite(pictureName(0), pictureName(1).empty() ? pictureName(0) : pictureName(1));
        if (!pictureName(2).empty())
            PO_Card.setSprite(pictureName(2), pictureName(3).empty() ? pictureName(2) : pictureName(3));
    }
    for (PaymentOption* option : paymentOptions()) {
        // Every button is redrawn in its inactive look here, after setSprite(), so a downloaded
        // picture shows at once.
        option->deactive();
        if (option->button) own(option->button->onClick([this, option] { selectPaymentOptions(*option); }));
    }
    for (int i = 0; i < 3; ++i)
        if (providers[i].button) own(providers[i].button->onClick([this, i] { selectProviderOptions(i); }));
    // Marks the starting tab. While no way is selected the list is left alone; downloadSprite()
    // fills it by selecting one next.
    selectProviderOptions(selectedProviderIndex);
}

// Exactly one way has the active look afterwards, and its active() call fills the shared list; the
// others only change their look. The carrier tab is kept, so going from SMS on tab 1 to card shows
// the card prices of group 1.
void PaymentScene::selectPaymentOptions(PaymentOption& option) {
    selectedPaymentOption = &option;
    for (PaymentOption* each : paymentOptions()) {
        if (each == &option)
            each->active(selectedProviderIndex);
        else
            each->deactive();
    }
    // The store's items do not depend on a carrier, so the tabs are hidden for it.
    if (providerOptionView) providerOptionView->setActive(option.type != "IAP");
    const bool card = option.type == "card";
    if (cardInputView) cardInputView->setActive(card);
    // The card form takes up room above the list, so the list's top edge differs while the form is
    // visible.
    setListTop(card ? LIST_TOP_WITH_FORM : LIST_TOP);
}

void PaymentScene::selectProviderOptions(int index) {
    // Only the three tabs, 0 to 2, are accepted; any other index leaves the selection as it was.
    if (index < 0 || index > 2) return;
    selectedProviderIndex = index;
    for (int i = 0; i < 3; ++i) {
        if (i == index)
            providers[i].active();
        else
            providers[i].deactive();
    }
    // With the store selected this call changes nothing, but the index is remembered for the next
    // carrier-based way.
    if (selectedPaymentOption) selectedPaymentOption->activeProvider(index);
}

void PaymentScene::setListTop(float top) {
    if (!paymentItemListView) return;
    // Spans the screen from (LIST_LEFT, LIST_BOTTOM) to (LIST_RIGHT, top) off its corners.
    engine::Transform& t = paymentItemListView->node().transform();
    // With the anchors on opposite corners, the size is an amount added to the parent's. The width
    // is the parent's plus (-40 - 330) = -370 and the centre moves by (330 - 40) / 2 = 145, which
    // puts the edges 330 from the left and 40 from the right. The height works the same way, with
    // `top` negative for a distance below the upper edge.
    t.setAnchors({0, 0}, {1, 1});
    t.setPivot({0.5f, 0.5f});
    t.setSizeDelta({LIST_RIGHT - LIST_LEFT, top - LIST_BOTTOM});
    t.setAnchoredPosition({(LIST_LEFT + LIST_RIGHT) / 2, (LIST_BOTTOM + top) / 2});
}

// Asks for the balance before anything is checked, even if the form turns out incomplete. The PIN
// is tested before the serial, so with both fields empty the player is told about the PIN only.
void PaymentScene::doPaymentCard() {
    sendUag();
    const std::string serial = input_card_seri ? input_card_seri->text() : std::string();
    const std::string pin = input_card_code ? input_card_code->text() : std::string();
    const std::string carrier = selectedPaymentOption ? selectedPaymentOption->selectedProviderName : std::string();
    if (pin.empty()) {
        showInfoDialog(texts().dialog_alert_payment_miss_pin());
        return;
    }
    if (serial.empty()) {
        showInfoDialog(texts().dialog_alert_payment_miss_serial());
        return;
    }
    // The values follow the order of Card's fields, PIN first, although the form shows the serial
    // first; swapping them would still compile. No reader is given, so the reply is read by
    // readByCode.
    CardTopUp::request(*this, {pin, serial, carrier});
}

void PaymentScene::sendUag() {
    // Without a connection the request for the balance is skipped silently.
    if (const auto& c = connection()) c->sendUAG();
}

void PaymentScene::backToHome() {
    SoundManager::playButtonClicked();
    sendUag();
    const std::string self = GameApplication::PAYMENTSCENE;
    // Falls back to the home screen when no previous scene is known or when it is this one, since
    // going back would otherwise open the same screen again.
    std::string target = previousScene && *previousScene != self ? *previousScene : GameApplication::HOMESCENE;
    engine::Scenes::load(target);
    Tracking::changeScene(previousScene.value_or(""), false);
    // Overwritten last, because both the target and the tracking call above still need the old
    // value.
    previousScene = self;
}
