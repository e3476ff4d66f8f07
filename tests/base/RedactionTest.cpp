#include "base/Redaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/JSONNode.h"
#include "json/NestedDocuments.h"

namespace {

struct Case {
    const char* in;
    const char* out;
};

TEST(RedactionTest, MessagesLoseTheirSecretMembers) {
    const Case cases[] = {
        // The password change: both passwords go, the rest stays as the writer wrote it.
        {R"({"evt":"changepass", "OP":"old123", "NP":"new456"})", R"({"evt":"changepass"})"},
        // The cash-out answer carries a PIN and serial in "C" and "S" ...
        {R"({"evt":"cashout","C":"123456789","S":"SER42","M":10000})", R"({"evt":"cashout","M":10000})"},
        // The cash-out history carries each card's PIN as "CardID" and its serial as "Serial", nested as text.
        {R"({"evt":"getListCashOut","data":"[{\"ID\":3,\"CardID\":\"7123\",\"Serial\":\"S9\"}]"})",
         R"({"evt":"getListCashOut","data":"[{\"ID\":3}]"})"},
        // ... but in table messages "C" and "S" are card codes and stay.
        {R"({"evt":"dc", "C":17})", R"({"evt":"dc", "C":17})"},
        {R"({"evt":"fg", "S":[ 1, 17 ]})", R"({"evt":"fg", "S":[ 1, 17 ]})"},
        // The remembered login record, first, middle and last positions.
        {R"({"name":"an","password":"0123456","operatorID":502,"gameID":8005,"host":"h"})",
         R"({"name":"an","operatorID":502,"gameID":8005,"host":"h"})"},
        {R"({"password":"x"})", R"({})"},
        {R"({"a":1, "token":"t"})", R"({"a":1})"},
        // A store receipt, and a secret nested below "data".
        {R"({"evt":"iap_ios", "receipt_encoded64":"QUJD\r\nREVG"})", R"({"evt":"iap_ios"})"},
        {R"({"evt":"x", "data":{"Signid":"s", "Username":"u"}})", R"({"evt":"x", "data":{"Username":"u"}})"},
        // A web-request parameter list: the value of a secret parameter goes.
        {R"([ {"param":"ac", "value":"EAAB..."}, {"param":"uid", "value":"42"} ])",
         R"([ {"param":"ac"}, {"param":"uid", "value":"42"} ])"},
        // Escaped quotes inside values do not confuse the reader.
        {R"({"evt":"chat","D":"say \"password\": hi","password":"p\"w"})",
         R"({"evt":"chat","D":"say \"password\": hi"})"},
        {R"({"evt":"7"})", R"({"evt":"7"})"},
        // A push device token and an access token under their usual keys.
        {R"({"deviceToken":"a1b2", "os":"linux", "access_token":"EAAB"})", R"({"os":"linux"})"},
        // Not JSON: the value after a secret key is masked in place.
        {R"(oops {"evt":"changepass","OP":"old", "NP":"new")", R"(oops {"evt":"changepass","OP":"***", "NP":"***")"},
        {R"({"password": "abc", broken)", R"({"password": "***", broken)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Redaction::message(c.in), c.out) << c.in;
}

// The nested records of a table message travel as JSON text under "data": a player's address in them goes, and
// the text is written anew only when something was left out.
TEST(RedactionTest, NestedDocumentsInTextLoseTheirSecretsToo) {
    const Case cases[] = {
        {R"({"evt":"jtable", "data":"{\"N\":\"lan\",\"AG\":500,\"sIP\":\"10.1.2.3\"}"})",
         R"({"evt":"jtable", "data":"{\"N\":\"lan\",\"AG\":500}"})"},
        // Two levels of text, an escaped quote and a \u escape kept as the characters they stand for.
        {R"({"evt":"stable","data":"{\"ArrP\":[ {\"N\":\"a\\\"b\",\"sIP\":\"1.1.1.1\"} ],\"x\":\"\u1ea1\"}"})",
         R"({"evt":"stable","data":"{\"ArrP\":[ {\"N\":\"a\\\"b\"} ],\"x\":\"ạ\"}"})"},
        // Text that only looks like a document, or holds no secret, stays exactly as it came.
        {R"({"evt":"chattable","Data":"{hi}"})", R"({"evt":"chattable","Data":"{hi}"})"},
        {R"({"evt":"setting","data":"{\"M\":500,\"A\":\"\u00e1\"}"})",
         R"({"evt":"setting","data":"{\"M\":500,\"A\":\"\u00e1\"}"})"},
        // A bare address member goes wherever it stands.
        {R"({"evt":"vtable","sIP":"0.0.0.0","N":"x"})", R"({"evt":"vtable","N":"x"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(Redaction::message(c.in), c.out) << c.in;
}

// A received message is the server's to shape: nesting of any depth is logged without taking the stack with it,
// and a secret inside it is still masked.
TEST(RedactionTest, DeeplyNestedMessagesAreMaskedFlat) {
    const std::string deep(2'000'000, '[');
    EXPECT_EQ(Redaction::message(deep), deep);
    const std::string nested = R"({"evt":"x","data":)" + std::string(100'000, '[') + R"({"password":"p4ss"})" +
                               std::string(100'000, ']') + "}";
    const std::string redacted = Redaction::message(nested);
    EXPECT_EQ(redacted.find("p4ss"), std::string::npos);
    EXPECT_NE(redacted.find(R"("password":"***")"), std::string::npos);
    // Within the depth limit it is read as JSON and the secret member left out.
    const std::string shallow = std::string(100, '[') + R"({"password":"p4ss","a":1})" + std::string(100, ']');
    EXPECT_EQ(Redaction::message(shallow), std::string(100, '[') + R"({"a":1})" + std::string(100, ']'));
}

TEST(RedactionTest, PacketTextFormsLoseSecretFields) {
    const Case cases[] = {
        {"LoginRequestPacket : user[{\"Signid\":\"k\"}] password[se] cret] operatorid[502] credentials[bytes]",
         "LoginRequestPacket : operatorid[502] credentials[bytes]"},
        {"LoginRequestPacket : operatorid[502] credentials[bytes]",
         "LoginRequestPacket : operatorid[502] credentials[bytes]"},
        // "user" is the sign-in document only in the login request.
        {"SomePacket : user[bob] tableid[3]", "SomePacket : user[bob] tableid[3]"},
        {"SomePacket : password[x]", "SomePacket :"},
    };
    for (const auto& c : cases) EXPECT_EQ(Redaction::packetText(c.in), c.out) << c.in;
    EXPECT_TRUE(Redaction::isSecretField("LoginRequestPacket", "user"));
    EXPECT_FALSE(Redaction::isSecretField("LoginRequestPacket", "operatorid"));
}

TEST(RedactionTest, AddressesLoseSecretQueryValuesAndGivenSecrets) {
    const Case cases[] = {
        {"http://h/check?pid=9&ac=EAAB123", "http://h/check?pid=9&ac=***"},
        {"http://h/card.php?userid=an&pin=1234&serial=99&type=VIETTEL",
         "http://h/card.php?userid=an&pin=***&serial=***&type=VIETTEL"},
        {"http://h/config_links?p=12", "http://h/config_links?p=12"},
    };
    for (const auto& c : cases) EXPECT_EQ(Redaction::address(c.in), c.out) << c.in;
    // A card address template whose parameter names are the operator's own: the typed values are masked.
    EXPECT_EQ(Redaction::address("http://h/nap?u=an&m=12%2034&s=SER9&t=V", {"12 34", "SER9"}),
              "http://h/nap?u=an&m=***&s=***&t=V");
    // The values a web request names, raw and percent-encoded as they stand in its address.
    EXPECT_EQ(Redaction::address("http://h/nap?m=1%26t%3Dx&s=S9", std::vector<std::string>{"1&t=x", "1%26t%3Dx", "S9"}),
              "http://h/nap?m=***&s=***");
    // The values a request names, as typed and as percent-encoded into the address.
    const std::vector<std::string> named = {"12/34+5", "SER 9"};
    EXPECT_EQ(Redaction::address("http://h/nap?m=12%2F34%2B5&s=SER%209&t=V", named), "http://h/nap?m=***&s=***&t=V");
}

// The router reads keys and the "evt" with their escapes decoded: a secret spelled with escapes is a secret in the
// log too, whether the line is written from the text or from the parsed message.
TEST(RedactionTest, SecretsSpelledWithEscapesAreMaskedInEveryForm) {
    const char* secretMessages[] = {
        R"({"evt":"\u0063ashout","C":"PIN123456","S":"SER42","M":10000})",
        R"({"evt":"cashout","\u0043":"PIN123456","\u0053":"SER42","M":10000})",
        R"({"\u0065vt":"cashout","C":"PIN123456","S":"SER42","M":10000})",
        R"({"evt":"cash\u006fut","\u0043":"PIN123456","S":"SER42","M":10000})",
        R"({"evt":"changepass","\u004fP":"PIN123456","N\u0050":"SER42","M":10000})",
        R"({"evt":"\u0063hangepass","OP":"PIN123456","NP":"SER42","M":10000})",
        R"({"evt":"vtable","s\u0049P":"PIN123456","data":"{\"\\u0073IP\":\"SER42\"}","M":10000})",
        R"({"evt":"x","p\u0061ssword":"PIN123456","t\u006fken":"SER42","M":10000})",
        R"([ {"param":"p\u0069n", "value":"PIN123456"}, {"param":"seri", "v\u0061lue":"SER42"}, {"M":10000} ])",
    };
    for (const char* text : secretMessages) {
        JSONParseResult parsed = JSONNode::parse(text);
        ASSERT_TRUE(parsed) << text;
        for (const std::string& line :
             {Redaction::message(std::string_view(text)), Redaction::messageTree(parsed.node()),
              Redaction::messageTree(parsed.node(), text)}) {
            EXPECT_EQ(line.find("PIN123456"), std::string::npos) << text << " -> " << line;
            EXPECT_EQ(line.find("SER42"), std::string::npos) << text << " -> " << line;
            EXPECT_NE(line.find("10000"), std::string::npos) << text << " -> " << line;
        }
    }
    // Text the parser refuses still has the values after escaped secret keys masked.
    const std::string broken = Redaction::message(std::string_view(R"({"evt":"\u0063ashout","\u0043":"PIN1", oops)"));
    EXPECT_EQ(broken.find("PIN1"), std::string::npos) << broken;
}

// A message that repeats its "evt" reads as one command to the router (the last value stands) and as another to a
// reader that takes the first: the line loses the secrets of every reading, whatever the order or the spelling.
TEST(RedactionTest, AMessageThatRepeatsItsEvtLosesTheSecretsOfEveryReading) {
    const char* repeated[] = {
        R"({"evt":"cashout","evt":"x","C":"PIN123456","S":"SER42","M":10000})",
        R"({"evt":"x","evt":"cashout","C":"PIN123456","S":"SER42","M":10000})",
        R"({"evt":"cashout","\u0065vt":"x","C":"PIN123456","S":"SER42","M":10000})",
        R"({"evt":"changepass","evt":"dc","OP":"PIN123456","NP":"SER42","M":10000})",
        R"({"evt":"x","data":"{\"CardID\":\"PIN123456\",\"Serial\":\"SER42\"}","evt":"getListCashOut","M":10000})",
    };
    for (const char* text : repeated) {
        JSONParseResult parsed = JSONNode::parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_TRUE(parsed.node().repeatsKey()) << text;
        for (const std::string& line :
             {Redaction::message(std::string_view(text)), Redaction::messageTree(parsed.node(), text)}) {
            EXPECT_EQ(line.find("PIN123456"), std::string::npos) << text << " -> " << line;
            EXPECT_EQ(line.find("SER42"), std::string::npos) << text << " -> " << line;
            EXPECT_NE(line.find("10000"), std::string::npos) << text << " -> " << line;
        }
    }
    EXPECT_FALSE(JSONNode::parse(R"({"evt":"x","data":{"evt":"y"},"C":1})").node().repeatsKey());
}

// Written from the parsed message, a line without secrets is the message's channel text, and one with secrets
// keeps every other member in its place.
TEST(RedactionTest, ParsedMessagesAreWrittenAsTheirChannelText) {
    const Case cases[] = {
        {R"({"evt":"dc","C":17,"N":"an"})", R"({"evt":"dc", "C":17, "N":"an"})"},
        {R"({"evt":"cashout","C":"1","S":"2","M":5})", R"({"evt":"cashout", "M":5})"},
        {R"({"a":[{"password":"p","b":1},{"c":2}],"d":3})", R"({"a":[ {"b":1}, {"c":2} ], "d":3})"},
        {R"({"evt":"jtable","data":"{\"N\":\"lan\",\"sIP\":\"10.1.2.3\"}","z":0})",
         R"({"evt":"jtable", "data":"{\"N\":\"lan\"}", "z":0})"},
        {R"({"evt":"setting","data":"{\"M\":500}"})", R"({"evt":"setting", "data":"{\"M\":500}"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(Redaction::messageTree(JSONNode::parse(c.in).node()), c.out) << c.in;
    // A received message without secrets is logged as it came.
    const std::string received = R"({"evt":"dc","C":[3,17],"data":"{\"N\":\"lan\"}"})";
    EXPECT_EQ(Redaction::messageTree(JSONNode::parse(received).node(), received), received);
}

// A secret wherever documents nest in text and containers: the line keeps every other member, written as the
// channel text of what was parsed, and a text that is no document (or nests past what is read) is masked flat.
TEST(RedactionTest, ParsedMessagesLoseSecretsAtAnyNesting) {
    const Case cases[] = {
        // A document inside a document's text, the secret in the inner one only.
        {R"({"evt":"x","data":"{\"seat\":\"{\\\"N\\\":\\\"a\\\",\\\"sIP\\\":\\\"1.2.3.4\\\"}\",\"M\":7}"})",
         R"({"evt":"x", "data":"{\"seat\":\"{\\\"N\\\":\\\"a\\\"}\", \"M\":7}"})"},
        // Documents as array items, one with a secret and one without; a secret pair inside an array of text.
        {R"({"evt":"x","L":["{\"pin\":\"1\",\"a\":2}","{\"b\":3}",4]})",
         R"({"evt":"x", "L":[ "{\"a\":2}", "{\"b\":3}", 4 ]})"},
        {R"({"evt":"x","P":"[{\"param\":\"pin\",\"value\":\"9\"},{\"param\":\"uid\",\"value\":\"9\"}]"})",
         R"({"evt":"x", "P":"[ {\"param\":\"pin\"}, {\"param\":\"uid\", \"value\":9} ]"})"},
        // The message's evt decides for nested documents too.
        {R"({"evt":"cashout","data":"{\"C\":\"123\",\"M\":5}"})", R"({"evt":"cashout", "data":"{\"M\":5}"})"},
        // Text that opens like a document but is none: masked flat, the rest kept as it stands.
        {R"({"evt":"x","D":"{\"password\":\"p\", oops","N":1})",
         R"({"evt":"x", "D":"{\"password\":\"***\", oops", "N":1})"},
        // A message that is only a text holding a document.
        {R"("{\"token\":\"t\",\"a\":1}")", R"("{\"a\":1}")"},
        // Secret members of every kind of value, first and last.
        {R"({"password":{"a":1},"b":[1],"sIP":[2]})", R"({"b":[ 1 ]})"},
    };
    for (const auto& c : cases) {
        const std::string in = c.in;
        JSONParseResult parsed = JSONNode::parse(in);
        ASSERT_TRUE(parsed) << in;
        EXPECT_EQ(Redaction::messageTree(parsed.node()), c.out) << in;
        EXPECT_EQ(Redaction::messageTree(parsed.node(), in), c.out) << in;
    }
    // Documents nested in text deeper than the reader goes are masked flat, however deep.
    std::string text = R"({"password":"p4ss","a":1})";
    for (int level = 0; level < 12; ++level) text = JSONNode::object().add("d", text).toChannelText();
    const std::string line = Redaction::messageTree(JSONNode::parse(text).node(), text);
    EXPECT_EQ(line.find("p4ss"), std::string::npos) << line;
    EXPECT_NE(line.find(R"(\"a\\)"), std::string::npos) << line;
}

// The documents the line's redaction parsed out of the message's own text members go to the rows that read them,
// whether or not anything was left out; those nested deeper, and those outside a routed message, do not.
TEST(RedactionTest, TheLinesParsesOfTheMessagesMembersGoToItsRows) {
    const std::string seat = R"({"N":"lan","sIP":"10.1.2.3","inner":"{\"x\":1}"})";
    const std::string plain = R"([1,2])";
    const JSONNode message =
        JSONNode::object().add("evt", "jtable").add("data", seat).add("L", JSONNode::array().append(plain));
    const std::string received = message.toChannelText();
    {
        NestedDocuments::Scope routed;
        EXPECT_EQ(Redaction::messageTree(message, received).find("10.1.2.3"), std::string::npos);
        auto kept = NestedDocuments::take(seat);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->getString("sIP"), "10.1.2.3") << "the row reads the document as it came";
        EXPECT_TRUE(NestedDocuments::take(plain)) << "an array item of the message's is its own member too";
        EXPECT_FALSE(NestedDocuments::take(R"({"x":1})")) << "a document inside a document is not the message's";
    }
    {
        NestedDocuments::Scope routed;
        (void)Redaction::messageTree(JSONNode::object().add("evt", "setting").add("data", plain));
        EXPECT_TRUE(NestedDocuments::take(plain)) << "kept though nothing went";
    }
    (void)Redaction::messageTree(message);
    NestedDocuments::Scope later;
    EXPECT_FALSE(NestedDocuments::take(seat)) << "nothing is kept outside a scope";
}

}  // namespace
