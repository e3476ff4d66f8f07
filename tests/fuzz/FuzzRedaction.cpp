// The one redaction step of every log line. Whatever the text, it answers; and a secret placed beside the text
// (in a message, a packet's text form, an address) never reaches the line, however the text around it is shaped.
#include "FuzzSupport.h"
#include "base/Redaction.h"
#include "json/JSONNode.h"

namespace {
constexpr std::string_view SECRET = "Zq7SECRETq7Z";

bool leaks(const std::string& line) {
    return line.find(SECRET) != std::string::npos;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::text(data, size);
    (void)Redaction::message(input);
    (void)Redaction::packetText(input);
    (void)Redaction::address(input, {"pin 1"});
    if (input.find(SECRET) != std::string_view::npos) return 0;
    const std::string secret(SECRET);
    const std::string in(input);

    // Before the text, after it, and as a member of a message built around it.
    fuzz::check(!leaks(Redaction::message(R"({"password":")" + secret + R"(","x":)" + in + "}")),
                "a password before outside text leaked");
    fuzz::check(!leaks(Redaction::message(JSONNode::object()
                                              .add("evt", in)
                                              .add("data", in)
                                              .add("Signid", secret)
                                              .add("token", secret)
                                              .toChannelText())),
                "a secret member of a message leaked");
    // A cash-out whose "evt" repeats, the outside text the other reading, before or after: the PIN goes either way.
    const std::string other = JSONNode::object().add("evt", JSONNode::quoted(in)).toChannelText();
    const std::string pin = R"("C":")" + secret + R"(", "M":1})";
    for (const std::string& text : {R"({"evt":"cashout", )" + other.substr(1, other.size() - 2) + ", " + pin,
                                    other.substr(0, other.size() - 1) + R"(, "evt":"cashout", )" + pin}) {
        fuzz::check(!leaks(Redaction::message(text)), "a cash-out's PIN under a repeated evt leaked");
        if (JSONParseResult parsed = JSONNode::parse(text))
            fuzz::check(!leaks(Redaction::messageTree(parsed.node(), text)),
                        "a parsed cash-out's PIN under a repeated evt leaked");
    }
    fuzz::check(
        !leaks(Redaction::packetText("LoginRequestPacket : user[" + in + "] password[" + secret + "] operatorid[502]")),
        "a sign-in's secret field leaked");
    fuzz::check(!leaks(Redaction::address("http://h/p?" + in + "&password=" + secret)), "a secret query value leaked");
    fuzz::check(!leaks(Redaction::address("http://h/" + in, {secret})), "a given secret leaked");
    return 0;
}
