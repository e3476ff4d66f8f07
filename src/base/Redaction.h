#pragma once
// The one step that keeps secrets out of log lines: passwords, access tokens, the sign-in document, push device
// tokens, card PINs and serials, store receipts and the old and new password of a password change. The traffic
// log, the message routers and the web-request log all pass their text through it before logging.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "json/JSONNode.h"

class Redaction {
  public:
    // What stands in a log line where a secret was.
    static constexpr std::string_view MASK = "***";

    // A table or service message, a stored record or a parameter list, as JSON text (the channel form or standard
    // JSON). Members that carry secrets are left out, at any depth; which ones depends on the message's "evt"
    // ("C" and "S" are card codes in table messages but a PIN and serial in "cashout"). A {"param":…,"value":…}
    // pair whose param names a secret loses its value. Text that is not JSON has the value after each secret key
    // masked instead.
    static std::string message(std::string_view jsonText);
    // A parsed message, written as its channel text with the same members left out: keys and the "evt" are
    // read as the message parser decoded them, so no spelling of a key keeps its secret. The message is not
    // copied when nothing is left out.
    static std::string messageTree(const JSONNode& message);
    // A received message that parsed: its text as it came when the parsed message has no secret (nothing is
    // written anew), else the parsed message written as above.
    static std::string messageTree(const JSONNode& parsed, std::string_view received);
    // The same, appended to `out` (a log line's head).
    static void appendMessageTree(std::string& out, const JSONNode& parsed, std::string_view received);

    // A packet's text form ("Name : label[value] label[value]"): the fields that carry secrets are left out.
    static std::string packetText(std::string_view textForm);
    // Whether a packet field of that label is left out of the packet's text form.
    static bool isSecretField(std::string_view packetName, std::string_view label);

    // A requested address: the values of secret query parameters are masked, and so is every occurrence of the
    // given secret values (a card PIN and serial put into an address template whose parameter names are not ours).
    static std::string address(std::string_view url, std::initializer_list<std::string_view> secrets = {});
    // The same with the secret values a web request named (SuperScene::doHTTPRequest's `secretValues`).
    static std::string address(std::string_view url, const std::vector<std::string>& secrets);

    // Whether a JSON member of that key carries a secret in a message whose "evt" is `evt`.
    static bool isSecretKey(std::string_view evt, std::string_view key);
};
