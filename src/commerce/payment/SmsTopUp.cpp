/*
 * Takes one SMS item from its confirmation dialog to the phone's message composer. doPaymentSMS
 * checks the number, builds the composer address and the dialog text from the same body, and
 * leaves the rest to the dialog's two callbacks. OK logs the purchase event and calls
 * openComposer, which falls back to a dialog with the text and number to send by hand.
 */
#include "commerce/payment/SmsTopUp.h"

#include <algorithm>
#include <cctype>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/dialogs/DialogInfo.h"
#include "app/scene/SuperScene.h"
#include "app/tracking/KWOFBEvent.h"
#include "base/Debug.h"
#include "engine/services/Http.h"
#include "engine/services/Services.h"
#include "engine/widgets/Markup.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"

// An empty string and a lone "+" are both refused, since at least one digit must follow the
// optional sign. The lambda takes unsigned char because isdigit is undefined for negative values.
bool SmsTopUp::validNumber(const std::string& add) {
    const std::size_t digits = add.size() > 0 && add[0] == '+' ? 1 : 0;
    return add.size() > digits && std::all_of(add.begin() + static_cast<std::ptrdiff_t>(digits), add.end(),
                                              [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string SmsTopUp::body(const std::string& content, const std::string& user) {
    return Utils::replaceAll(content, "%user%", user);
}

// Encoding keeps characters such as "&", "#" or a blank in the body from being read as part of the
// address.
std::string SmsTopUp::composerAddress(const std::string& add, const std::string& text) {
    return "sms:" + add + "?body=" + engine::Http::percentEncode(text);
}

std::string SmsTopUp::confirmation(const JSONNode& item, const std::string& user) {
    std::string text =
        Utils::replaceAll(Strings::instance()->common_confirm_payment_sms(), "%value%", item.getString("new"));
    text = Utils::replaceAll(text, "%cost%", item.getString("cost"));
    return text + "\nsoạn: " + body(item.getString("content"), user) + " -> " + item.getString("add");
}

void SmsTopUp::doPaymentSMS(SuperScene& scene, const JSONNode& item, const std::string& carrier) {
    const User& user = GameApplication::user();
    const std::string add = item.getString("add");
    // An item with a bad number ends here silently: no dialog is shown.
    if (!validNumber(add)) return;
    const std::string address = composerAddress(add, body(item.getString("content"), user.name));
    Debug::Log("SMSTEXT " + address);
    DialogInfo info = DialogInfo::OKCancelDialog();
    info.content = engine::Markup::escape(confirmation(item, user.name));
    const std::string cost = item.getString("cost");
    // Captured by value, because the callback runs after this call has returned and the item may
    // be gone.
    info.ePositive = [address, cost, carrier, text = body(item.getString("content"), user.name), add] {
        KWOFBEvent::log(KWOFBEvent::LumoPurchaseSMSBlock);
        // Read again at the press, so the event carries the balance and level of that moment. It
        // records the OK, not a message sent.
        const User& u = GameApplication::user();
        KWOFBEvent::LogAppEvent("fb_mobile_purchase", 1.0f,
                                {{"username", u.name},
                                 {"vip", std::to_string(u.vip)},
                                 {"gold", std::to_string(u.ag)},
                                 {"type", "SMS " + cost + " " + carrier}});
        openComposer(address, text, add);
    };
    info.eNegative = [] {
        if (const auto& c = GameApplication::connection()) c->sendUAG();
    };
    scene.showDialog(info);
}

void SmsTopUp::openComposer(const std::string& address, const std::string& text, const std::string& number) {
    auto& sms = engine::Services::current().sms;
    if (sms && sms->compose(address)) return;
    // No composer here: the user sends the message from a phone, and is told what to send.
    if (SuperScene* scene = SuperScene::instance())
        scene->showInfoDialog(engine::Markup::escape(
            Utils::replaceAll(Utils::replaceAll(std::string(NO_COMPOSER), "%body%", text), "%number%", number)));
}
