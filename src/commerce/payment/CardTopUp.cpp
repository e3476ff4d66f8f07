/*
 * Turns a scratch card into one web request and the page's short reply into a message for the
 * player. request() fills the address template, sends it through the scene, and hands the reply to
 * whichever reader the caller chose. The readers keep no state and only map text to a Reading, so
 * a screen can swap them freely. On success the balance is asked for first, then the dialog is
 * shown, and the caller's callback runs last.
 */
#include "commerce/payment/CardTopUp.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/records/PaymentManager.h"
#include "app/scene/SuperScene.h"
#include "app/tracking/KWOFBEvent.h"
#include "base/Debug.h"
#include "base/Redaction.h"
#include "engine/services/Http.h"
#include "engine/widgets/Markup.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"

namespace {

const Strings& texts() {
    return *Strings::instance();
}

// Text made only of blanks gives an empty string; otherwise the length is last minus first plus
// one, so " 2" has first and last at 1 and yields "2".
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::string CardTopUp::address(const std::string& pattern, const std::string& name, const Card& card) {
    // One placeholder at a time, each over what the one before left: an encoded value holds no "%name%" of its own
    // ("%" itself is encoded), so a value can never be taken for a later placeholder.
    std::string out = Utils::replaceAll(pattern, "%name%", engine::Http::percentEncode(name));
    out = Utils::replaceAll(out, "%pin%", engine::Http::percentEncode(card.pin));
    out = Utils::replaceAll(out, "%serial%", engine::Http::percentEncode(card.serial));
    return Utils::replaceAll(out, "%type%", engine::Http::percentEncode(card.type));
}

CardTopUp::Reading CardTopUp::readByCode(const std::string& reply) {
    // Only two characters count, so "03|ok" is read as "03" and gives 3, while "1x" stops at the
    // "x" and is no number. Trimming comes first because from_chars does not skip leading blanks.
    const std::string head = trimmed(reply.substr(0, std::min<std::size_t>(2, reply.size())));
    int code = 0;
    auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), code);
    // Requiring the parse to end at the last character rejects a half-read number such as "0<",
    // which would otherwise pass as 0, the success code.
    if (head.empty() || error != std::errc() || end != head.data() + head.size())
        return {texts().error_payment_card_cant_do_request(), false};
    switch (code) {
        case 0:
            return {texts().error_payment_card_OK(), true};
        case 2:
            return {texts().error_payment_card_wrong_info(), false};
        case 3:
            return {texts().error_payment_card_has_been_used(), false};
        case 9:
            return {texts().error_payment_card_banned_account(), false};
        default:
            return {texts().error_payment_card_invalid(), false};
    }
}

CardTopUp::Reading CardTopUp::readByText(const std::string& reply) {
    // The whole text is compared without trimming, so "00" succeeds but "00" followed by a line
    // break is read as an invalid card.
    std::string text = reply;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "00") return {texts().error_payment_card_OK(), true};
    if (text == "2") return {texts().error_payment_card_wrong_info(), false};
    if (text == "-1") return {texts().error_payment_card_banned_account(), false};
    return {texts().error_payment_card_invalid(), false};
}

CardTopUp::Reading CardTopUp::readForPanel(const std::string& reply, GameApp edition) {
    switch (edition) {
        case GameApp::GKR:
            return readByText(reply);
        case GameApp::Orvane:
        case GameApp::GNX:
            Debug::LogError("Chua lam thanh toan");
            return {};
        default:
            return readByCode(reply);
    }
}

bool CardTopUp::request(SuperScene& scene, const Card& card, const Reader& reader, std::function<void()> onSuccess) {
    const std::string pattern = PaymentManager::url_payment_card;
    if (pattern.empty()) {
        Debug::LogError("Loi link nap card.");
        return false;
    }
    KWOFBEvent::log(KWOFBEvent::LumoPurchaseCardConfirm);
    // The PIN and serial are listed raw and encoded, because the address carries the encoded form
    // and a reply might repeat either one.
    const std::vector<std::string> secrets = {card.pin, card.serial, engine::Http::percentEncode(card.pin),
                                              engine::Http::percentEncode(card.serial)};
    const std::string url = address(pattern, GameApplication::user().name, card);
    scene.doHTTPRequest(
        url,
        [&scene, reader, secrets, pattern, onSuccess](const std::string& reply) {
            // The template, not the address: the address carries the card.
            Debug::Log(pattern + " result: " + Redaction::address(reply, secrets));
            const Reading reading = reader(reply);
            if (reading.success) {
                if (const auto& c = GameApplication::connection()) c->sendUAG();
            }
            // The message is escaped so that characters with a meaning in markup show as plain
            // text.
            scene.showInfoDialog(engine::Markup::escape(reading.message));
            // An empty std::function throws when called, hence the test before the call.
            if (reading.success && onSuccess) onSuccess();
        },
        [&scene] { scene.showInfoDialog(texts().error_payment_card_cant_do_request()); }, true, secrets);
    return true;
}
