// The web host: fixture files under route rules, base64 answers per route, failures and delays, templates, and
// the request record (method, path, query, form fields in the order sent).
#include <gtest/gtest.h>

#include <filesystem>

#include "DevServerTestUtil.h"
#include "support/DevServer.h"
#include "support/RawSocket.h"

using namespace devserver_test;
using test_support::DevServer;
using test_support::RawSocket;

namespace {

// Builds the expected bodies for the encoded routes here in the test, with the standard alphabet
// and "=" padding, so the server's encoder is checked against a second implementation.
std::string base64(const std::string& in) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // bits holds the number of bits not yet written minus 6, so zero or more means a whole six-bit
    // group is ready. For "{" (0x7B) it goes from -6 to 2, the loop writes group 30 as "e", and it
    // ends at -4.
    int value = 0, bits = -6;
    // The bytes must be read as unsigned: a plain char above 0x7F could be negative and would
    // spoil the bits already gathered in value.
    for (unsigned char c : in) {
        value = (value << 8) + c;
        bits += 8;
        while (bits >= 0) {
            out.push_back(table[(value >> bits) & 0x3F]);
            bits -= 6;
        }
    }
    // One or two bytes left over leave bits at -4 or -2, and the remaining bits are padded with
    // zeros to a last group. For "{" that is 48, "w", and the padding makes "ew==". After a
    // multiple of three bytes bits is back at -6 and nothing is added.
    if (bits > -6) out.push_back(table[((value << 8) >> (bits + 8)) & 0x3F]);
    while (out.size() % 4) out.push_back('=');
    return out;
}

// Writes the folder afresh for each test; each test then starts its own server on it, so no rule
// or record carries over from one test to the next.
class DevServerWebHost : public ::testing::Test {
  protected:
    // The served folder is "site" inside a temporary folder, so the file beside it goes with the folder too.
    void SetUp() override {
        folder.write("site/boot/links.json",
                     R"({"register":"${web_host}/dis/register","game":"${game_host}:${game_port}"})");
        // The length is given because the data holds a zero byte: built from the bare literal, the
        // string would stop there and lose the last two bytes.
        folder.write("site/images/a.png", std::string("\x89PNG\r\n\x1a\n\0\x01", 10));
        // The placeholder is bait: this file has to come back with "${web_host}" untouched, while
        // the same placeholder in links.json has to be filled in.
        folder.write("site/bundle/sb_1074/Android/Android", "manifest ${web_host}");
        folder.write("site/plain.json", R"({"ok":true})");
        folder.write("outside.json", "secret");  // next to the served folder, never served
        // The rules differ in one feature each: a file under another path, an inline JSON body for
        // one method, a trailing "*" that takes the rest of the path, a status and a delay.
        folder.write("site/routes.json", R"({"routes":[
            {"path":"/config_links","file":"boot/links.json","encode":true},
            {"path":"/dis/register","method":"POST","body":{"id":7},"encode":true},
            {"path":"/dis/update/*","body":"update for any device"},
            {"path":"/broken","status":500,"body":"down"},
            {"path":"/slow","delay_ms":20,"body":"late"}]})");
        fixtures = folder.path() + "/site";
    }

    TempFolder folder;
    std::string fixtures;
};

TEST_F(DevServerWebHost, RoutesServeFilesAndAnswersAsTheirRulesSay) {
    TempFolder tmp;
    // A scenario rule comes before the folder's own rules.
    DevServer server(tmp.write("s.json", R"({"routes":[{"path":"/plain.json","encode":true}]})"), fixtures);
    // The expected text can only be built once the server runs, since it holds the server's own
    // addresses. It must match the template byte for byte, because the two are compared in base64.
    std::string links = R"({"register":")" + server.webHost() + R"(/dis/register","game":"127.0.0.1:)" +
                        std::to_string(server.gamePort()) + R"("})";
    // One request and its whole expected answer. An empty type leaves the content type unchecked.
    // The two paths out of the folder expect the same 404 and body as a file that does not exist,
    // with the dots written plainly and escaped.
    struct Case {
        const char* name;
        std::string method, target;
        int status;
        std::string body;
        std::string type;  // beginning of the content type
    } cases[] = {
        {"boot document, templated and encoded", "GET", "/config_links?p=12", 200, base64(links), "text/plain"},
        {"inline body, encoded", "POST", "/dis/register?p=3", 200, base64(R"({"id":7})"), "text/plain"},
        {"prefix route", "GET", "/dis/update/7/dev-1/Linux_6.1.00", 200, "update for any device", "application/json"},
        {"scenario rule over the folder", "GET", "/plain.json", 200, base64(R"({"ok":true})"), "text/plain"},
        {"image as it is", "GET", "/images/a.png", 200, std::string("\x89PNG\r\n\x1a\n\0\x01", 10), "image/png"},
        {"bundle without templating", "GET", "/bundle/sb_1074/Android/Android", 200, "manifest ${web_host}",
         "application/octet-stream"},
        {"failing route", "GET", "/broken", 500, "down", ""},
        {"delayed route", "GET", "/slow", 200, "late", ""},
        {"missing file", "GET", "/nothing.json", 404, "not found", "text/plain"},
        {"path out of the folder", "GET", "/../outside.json", 404, "not found", "text/plain"},
        {"escaped path out of the folder", "GET", "/%2e%2e/outside.json", 404, "not found", "text/plain"},
        {"method the rule does not take", "GET", "/dis/register", 404, "not found", "text/plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reply r = request(server.httpPort(), c.method, c.target);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        // Only the beginning is compared, so a suffix such as a charset is accepted.
        EXPECT_EQ(r.contentType.substr(0, c.type.size()), c.type);
    }
}

TEST_F(DevServerWebHost, EveryRequestIsRecordedWithQueryAndFormFieldsInOrder) {
    DevServer server("ping.json", fixtures);
    // The form carries the awkward cases: an empty value (publisher), "+" for a space, and UTF-8
    // letters as percent escapes, one of them split over two literals that the compiler joins.
    request(server.httpPort(), "POST", "/dis/register?p=41",
            "bundleID=com.ferro.club&version=1.0.74&operatorID=502&publisher=&os=lumo_android&encode=1&name=L%C3%AA+V%"
            "C4%83n",
            "application/x-www-form-urlencoded");
    request(server.httpPort(), "GET", "/config_links?p=40&x=a%20b");
    request(server.httpPort(), "GET", "/nothing");
    ASSERT_TRUE(server.waitForHttpRecord([](const auto& lines) { return lines.size() == 3; }));
    auto lines = server.httpRecordLines();
    auto post = parse(lines[0]);
    EXPECT_EQ(std::string((*post)["method"].GetString()), "POST");
    EXPECT_EQ(std::string((*post)["path"].GetString()), "/dis/register");
    // Values are recorded as text, so 41 stays a string.
    EXPECT_EQ(compact((*post)["query"]), R"({"p":"41"})");
    // Comparing the compact text, not single members, is what checks the order of the fields and
    // that no others are present.
    EXPECT_EQ(
        compact((*post)["form"]),
        R"({"bundleID":"com.ferro.club","version":"1.0.74","operatorID":"502","publisher":"","os":"lumo_android","encode":"1","name":"Lê Văn"})");
    // The route is the path of the rule that answered; here it equals the request's path because
    // the rule has no "*".
    EXPECT_EQ(std::string((*post)["route"].GetString()), "/dis/register");
    EXPECT_TRUE((*post)["encoded"].GetBool());

    auto get = parse(lines[1]);
    EXPECT_EQ(compact((*get)["query"]), R"({"p":"40","x":"a b"})");
    // A request without a form still has the member, as an empty object.
    EXPECT_EQ(compact((*get)["form"]), "{}");
    EXPECT_EQ((*get)["status"].GetInt(), 200);

    auto missing = parse(lines[2]);
    EXPECT_EQ((*missing)["status"].GetInt(), 404);
    // No rule matched, so the member is absent rather than empty, yet the request itself is
    // recorded with its 404.
    EXPECT_FALSE(missing->HasMember("route"));
}

// The demo's card page, as make run records it (secrets hidden): the account and the carrier stay, the card's PIN
// and serial do not; the account's gold after the credit is in the line.
TEST(DevServerDemoFixtures, TheCardPagesRecordKeepsTheCardOut) {
    DevServer::Options o;
    o.scenario = "demo.json";
    o.fixtures = "demo";
    o.extraArgs = {"--hide-secrets"};
    DevServer server(o);
    EXPECT_EQ(request(server.httpPort(), "GET", "/card.php?u=demo&ma=91234567&so=77889900&nm=VIETTEL").body, "0");
    ASSERT_TRUE(server.waitForHttpRecord([](const auto& lines) { return lines.size() == 1; }));
    auto line = parse(server.httpRecordLines()[0]);
    // The raw string needs the delimiter x because the text contains a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    EXPECT_EQ(compact((*line)["query"]), R"x({"u":"demo","ma":"(hidden)","so":"(hidden)","nm":"VIETTEL"})x");
    EXPECT_EQ((*line)["gold"].GetInt64(), 600000);
    // Searches the raw lines, so the card's numbers would be found under any member, not just in
    // the query.
    for (const auto& l : server.httpRecordLines()) {
        EXPECT_EQ(l.find("91234567"), std::string::npos);
        EXPECT_EQ(l.find("77889900"), std::string::npos);
    }
}

// The demo as make run serves it: the fixtures the build copied, with the bundles it packed.
TEST(DevServerDemoFixtures, TheBootChainOfTheDemoAnswers) {
    DevServer server("demo.json", FERRO_WEB_DIR);
    // The requests in the order of the boot: links, registration, update check, bundle manifest, a
    // bundle, an image.
    struct {
        const char* method;
        const char* target;
    } chain[] = {{"GET", "/config_links?p=1"},
                 {"POST", "/dis/register?p=2"},
                 {"GET", "/dis/update/7/dev/Linux_6.1_x86_640"},
                 {"GET", "/bundle/sb_1074/Android/Android?p=3"},
                 {"GET", "/bundle/sb_1074/Android/common"},
                 {"GET", "/images/avatar_1.png"}};
    for (const auto& c : chain) {
        SCOPED_TRACE(c.target);
        Reply r = request(server.httpPort(), c.method, c.target);
        EXPECT_EQ(r.status, 200);
        EXPECT_FALSE(r.body.empty());
        EXPECT_EQ(r.body.find("${"), std::string::npos);  // every template filled in
    }
    // The art and sounds come as they were packed.
    for (const char* bundle : {"art", "art.hd", "sounds"}) {
        SCOPED_TRACE(bundle);
        Reply r = request(server.httpPort(), "GET", std::string("/bundle/sb_1074/Android/") + bundle);
        EXPECT_EQ(r.status, 200);
        // Compares the size with the packed file's, which shows a bundle cut short or changed in
        // length by templating; the bytes themselves are not compared.
        EXPECT_EQ(r.body.size(), std::filesystem::file_size(std::filesystem::path(FERRO_BUNDLE_DIR) / bundle));
    }
}

}  // namespace
