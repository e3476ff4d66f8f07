#pragma once
// Topping up gold by a premium SMS: the client shows what the message costs and buys, then opens the SMS composer
// with the short number and the body filled in; the user sends it. The gold comes later from the game server.
#include <string>

class JSONNode;
class SuperScene;

class SmsTopUp {
  public:
    // A short number as the composer takes it: digits, a leading "+" allowed. Anything else is no number, and
    // an item that names one is not offered.
    static bool validNumber(const std::string& add);
    // The body: the template with "%user%" replaced by the account name.
    static std::string body(const std::string& content, const std::string& user);
    // "sms:" + number + "?body=" + the body percent-encoded whole.
    static std::string composerAddress(const std::string& add, const std::string& body);
    // The confirmation of an item of the payment configuration ("cost", "new", "content", "add").
    static std::string confirmation(const JSONNode& item, const std::string& user);

    // The payment screen's SMS row: the confirmation in an OK/Cancel dialog; OK opens the composer, Cancel asks
    // for the balance.
    static void doPaymentSMS(SuperScene& scene, const JSONNode& item, const std::string& carrier);

    // What the user sends where no composer opens (a desktop): "%body%" and "%number%" stand for the message.
    static constexpr const char* NO_COMPOSER =
        "Máy này không mở được tin nhắn SMS. Hãy gửi từ điện thoại của bạn:\n%body%\nđến số %number%";
    // Opens the composer at `address`; where none opens, says what to send (`body` to `number`) from a phone.
    static void openComposer(const std::string& address, const std::string& body, const std::string& number);
};
