// The scene base's web requests against devserver's web host: the addresses and form fields it records, the
// waiting overlay closing before the callbacks, failures, pictures, and the log lines without secrets.
#include <gtest/gtest.h>

#include "engine/services/Http.h"

#include <rapidjson/document.h>

#include "app/ShellRig.h"
#include "engine/Time.h"
#include "engine/services/SpriteImage.h"
#include "engine/widgets/Image.h"
#include "json/JSONNode.h"
#include "session/HTTPPOSTParam.h"

using namespace shelltest;

namespace {

// A bare scene that adds nothing to SuperScene but the answer true to isLoadingScene(). The
// fixture opens one to send requests from, and a second one takes its place where a request has to
// lose its scene.
class QuietScene : public SuperScene {
  public:
    bool isLoadingScene() const override { return true; }
};

std::string scenario(const std::string& name) {
    return std::string(FERRO_SOURCE_DIR) + "/tests/app/scenarios/" + name;
}

// One request as the web host saw it. The query and the form are flattened to text without quotes,
// so {"gid":"8005"} reads "{gid=8005}" and an object without members reads "{}".
struct Recorded {
    std::string method, path, query, form;
    int status = 0;
};

// The web host's record, one entry a request, the query and form as compact JSON.
std::vector<Recorded> requests(const test_support::DevServer& server) {
    std::vector<Recorded> out;
    for (const auto& line : server.httpRecordLines()) {
        rapidjson::Document d;
        d.Parse(line.c_str());
        // A line that does not parse is left out, so the result can be shorter than
        // httpRecordLines(). The tests check the size before they index into it.
        if (d.HasParseError()) continue;
        auto compact = [](const rapidjson::Value& v) {
            std::string s = "{";
            for (auto& m : v.GetObject()) {
                // The opening brace is already in s, so a size above 1 means that a member was
                // written and a comma is due. Members keep the order of the document, which the
                // comparison with a whole form relies on. Every value has to be a JSON string,
                // because GetString() is called without a type check.
                if (s.size() > 1) s += ",";
                s += std::string(m.name.GetString()) + "=" + m.value.GetString();
            }
            return s + "}";
        };
        // The braces fill Recorded by position: method, path, query, form, status. Reordering the
        // struct's fields means reordering this list too.
        out.push_back({d["method"].GetString(), d["path"].GetString(), compact(d["query"]), compact(d["form"]),
                       d["status"].GetInt()});
    }
    return out;
}

class WebRequestTest : public ::testing::Test {
  protected:
    // The order of these members matters: the rig takes the server's address and the scene comes
    // out of the rig, so each needs the one before it. Destruction runs the other way round, so
    // the server outlives the rig that uses it.
    test_support::DevServer server{scenario("web.json"), "demo"};
    ShellRig rig{&server};
    // This reference stays with the scene opened here; a later rig.open() does not redirect it.
    SuperScene& scene = rig.open<QuietScene>();
    std::vector<std::string> events;

    void SetUp() override { rig.engine.advance(12.5); }  // 12 whole seconds since start-up
    std::string url(const std::string& path) const { return server.webHost() + path; }
    // Builds a success callback that records its name and the body, "get ok" for a reply of "ok".
    // The overlay is looked at when the callback runs, so a request whose overlay is still up
    // records "get ok (overlay shown)" and fails the comparison of events.
    Utils::ExeOneStringParam ok(const std::string& name) {
        return [this, name](const std::string& body) {
            events.push_back(name + " " + body + (ShellRig::overlayShown() ? " (overlay shown)" : ""));
        };
    }
    Utils::Executor failed(const std::string& name) {
        return
            [this, name] { events.push_back(name + " failed" + (ShellRig::overlayShown() ? " (overlay shown)" : "")); };
    }
    // The count covers all events since the test began, not those since the last wait, so
    // successive waits ask for 1, 2, 3 and so on.
    bool answered(std::size_t n) {
        return rig.runUntil([&] { return events.size() >= n; });
    }
    // Frames run until the web host has recorded n requests.
    bool recordedRequests(std::size_t n) {
        return rig.runUntil([&] { return server.httpRecordLines().size() >= n; });
    }
    // The suffix a request sent now gets.
    static std::string suffix() {
        // The cast drops the fraction: 12.5 seconds give "{p=12}", in the form of Recorded::query.
        // The clock moves on with the frames, so take the suffix right before sending the request
        // it is compared with.
        return "{p=" + std::to_string(static_cast<int>(engine::Time::realtimeSinceStartup())) + "}";
    }
};

TEST(WebAddressTest, GetTrimsAndEscapesBlanksAndEveryAddressWithoutAQueryGetsTheSuffix) {
    ShellRig rig;
    rig.engine.advance(7.9);
    // For each address, what a GET uses and what withSuffix() makes of the same text. At 7.9
    // seconds the first row loses its outer blanks, gets %20 for the inner one and ends in ?p=7 as
    // a GET, while withSuffix() leaves the blanks alone and only appends ?p=7. The other rows
    // already have a query and get no p.
    struct Case {
        const char* url;
        const char* get;
        const char* post;
    } cases[] = {
        {"  http://h/a b/c  ", "http://h/a%20b/c?p=7", "  http://h/a b/c  ?p=7"},
        {"http://h/list?gid=8005", "http://h/list?gid=8005", "http://h/list?gid=8005"},
        {"http://h/a b?x=1 2", "http://h/a%20b?x=1%202", "http://h/a b?x=1 2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SuperScene::getAddress(c.url), c.get) << c.url;
        EXPECT_EQ(SuperScene::withSuffix(c.url), c.post) << c.url;
    }
}

TEST_F(WebRequestTest, GetAndPostSendWhatTheWebHostRecordsAndCloseTheOverlayBeforeTheirCallbacks) {
    EXPECT_EQ(suffix(), "{p=12}");
    std::vector<std::string> suffixes{suffix()};
    scene.doHTTPRequest(url("/svc/hello world"), ok("get"), failed("get"), true);
    EXPECT_TRUE(ShellRig::overlayShown());
    // Waiting for each answer before sending the next request fixes the order of the web host's
    // record, so r[0] to r[3] below can be matched to the calls.
    ASSERT_TRUE(answered(1));
    scene.doHTTPRequest(url("/svc/list?gid=8005"), ok("query"), failed("query"), false);
    ASSERT_TRUE(answered(2));
    JSONNode params = HTTPPOSTParam::defaultParameters();
    // The appended parameter comes last in the form, and its accented letters check that UTF-8
    // survives the form's encoding.
    params.append(HTTPPOSTParam::createParam("name", "Lê Văn"));
    suffixes.push_back(suffix());
    scene.doHTTPRequest(url("/svc/register"), params, ok("post"), failed("post"), true);
    ASSERT_TRUE(answered(3));
    scene.doHTTPRequest(url("/svc/empty"), JSONNode::array(), ok("empty"), failed("empty"), false);
    ASSERT_TRUE(answered(4));
    // Names without the "(overlay shown)" mark prove the order: the overlay was already closed
    // when each callback ran.
    EXPECT_EQ(events, (std::vector<std::string>{"get ok", "query ok", "post ok", "empty ok"}));

    auto r = requests(server);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].method, "GET");
    // The address went out with %20; the record holds the decoded path.
    EXPECT_EQ(r[0].path, "/svc/hello world");
    EXPECT_EQ(r[0].query, suffixes[0]);
    EXPECT_EQ(r[1].query, "{gid=8005}") << "an address with a query gets no suffix";
    EXPECT_EQ(r[2].method, "POST");
    EXPECT_EQ(r[2].query, suffixes[1]);
    // The os value is taken from the defaults themselves, at index 4 after bundleID, version,
    // operatorID and publisher. A default inserted before it shifts that index as well as the
    // expected text.
    EXPECT_EQ(r[2].form, "{bundleID=com.ferro.club,version=2.2,operatorID=502,publisher=,os=" +
                             HTTPPOSTParam::defaultParameters().at(4)->getString("value") + ",encode=1,name=Lê Văn}");
    EXPECT_EQ(r[3].form, "{}");
    EXPECT_TRUE(rig.log.contains("requesting: " + url("/svc/hello world")));
    EXPECT_TRUE(rig.log.contains("posting: " + url("/svc/register")));
}

TEST_F(WebRequestTest, FailuresCloseTheOverlayAndOnlyTheGetLogsAnErrorLine) {
    scene.doHTTPRequest(url("/fail/get"), ok("get"), failed("get"), true);
    ASSERT_TRUE(answered(1));
    EXPECT_TRUE(rig.log.contains("HTTPRequest " + url("/fail/get") + "?p=12 error: HTTP 500"));
    scene.doHTTPRequest(url("/fail/post"), JSONNode::array(), ok("post"), failed("post"), true);
    ASSERT_TRUE(answered(2));
    // Counted after both failures, so the single error line is the one the GET wrote.
    EXPECT_EQ(rig.log.count(" error: "), 1);
    // Only http and https are spoken.
    scene.doHTTPRequest("file:///etc/hostname", ok("file"), failed("file"), false);
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(events, (std::vector<std::string>{"get failed", "post failed", "file failed"}));

    // An empty address is dropped after its log line; a callback left empty is skipped. Each request below is
    // waited for to its end (its overlay closes just before its callback would run), so a callback called
    // without its check would stop the routine with an exception, which the log would show.
    scene.doHTTPRequest("", ok("none"), failed("none"), true);
    // The overlay was asked for, yet an empty address must not raise it, since no reply would come
    // to close it.
    EXPECT_FALSE(ShellRig::overlayShown());
    // Success and failure of a GET, then success and failure of a POST, each with both callbacks
    // empty.
    const std::vector<std::function<void()>> quiet = {
        [&] { scene.doHTTPRequest(url("/svc/quiet"), nullptr, nullptr, true); },
        [&] { scene.doHTTPRequest(url("/fail/quiet"), nullptr, nullptr, true); },
        [&] { scene.doHTTPRequest(url("/svc/quiet"), JSONNode::array(), nullptr, nullptr, true); },
        [&] { scene.doHTTPRequest(url("/fail/quiet"), JSONNode::array(), nullptr, nullptr, true); },
    };
    for (std::size_t i = 0; i < quiet.size(); ++i) {
        quiet[i]();
        ASSERT_TRUE(ShellRig::overlayShown());
        ASSERT_TRUE(rig.runUntil([] { return !ShellRig::overlayShown(); })) << "request " << i;
        // One more frame lets the routine get past the point where the callback would run, so an
        // exception there has reached the log before the check below.
        rig.engine.frames(1);
    }
    // Two requests from the start of the test and four quiet ones make 6; the file address and the
    // empty one never reached the web host.
    EXPECT_EQ(requests(server).size(), 6u) << "the get and the post above, then the four quiet ones";
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(rig.log.count("routine stopped"), 0) << "a missing callback was called";
}

TEST_F(WebRequestTest, LogLinesLeaveOutTheSecretsOfAnAddress) {
    scene.doHTTPRequest(url("/svc/card?userid=7&pin=123456789&serial=987654321&token=tok-secret"), ok("card"),
                        failed("card"), false);
    ASSERT_TRUE(answered(1));
    for (const auto& line : rig.log.all())
        for (const char* secret : {"123456789", "987654321", "tok-secret"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    // Masking is selective: the user id next to the secrets stays readable.
    EXPECT_TRUE(rig.log.contains("userid=7"));

    // An address template whose parameter names are the operator's own: the request names its secret values,
    // masked as typed and percent-encoded, in the request's line and in its error line.
    const std::string pin = "12/34 5", serial = "SER+9";
    for (const char* path : {"/svc/nap", "/fail/nap"})
        scene.doHTTPRequest(
            url(path) + "?u=7&m=" + engine::Http::percentEncode(pin) + "&s=" + engine::Http::percentEncode(serial),
            ok("nap"), failed("nap"), false, {pin, serial});
    // One event from the card request and one from each of the two requests in the loop, which are
    // sent without waiting in between.
    ASSERT_TRUE(answered(3));
    for (const auto& line : rig.log.all())
        for (const std::string& secret :
             {pin, serial, engine::Http::percentEncode(pin), engine::Http::percentEncode(serial)})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    // Only the two named values turn into ***; the parameter names and u=7 stay, and no p is added
    // because the address has a query.
    EXPECT_TRUE(rig.log.contains("HTTPRequest " + url("/fail/nap") + "?u=7&m=***&s=*** error: HTTP 500"));
}

TEST_F(WebRequestTest, ARequestGoesWithItsSceneAndItsCallbacksNeverRun) {
    scene.doHTTPRequest(url("/slow/a"), ok("slow"), failed("slow"), false);
    rig.open<QuietScene>();
    // The record shows that the request did go out, so the empty event list below means dropped
    // callbacks and not a request that was never sent. The 30 frames give a late reply the chance
    // to call one.
    ASSERT_TRUE(recordedRequests(1));
    rig.engine.frames(30);
    EXPECT_TRUE(events.empty());
}

TEST_F(WebRequestTest, RepliesAreBase64WhileEncodingIsOn) {
    std::string body;
    scene.doHTTPRequest(
        url("/encoded/doc"), [&](const std::string& reply) { body = reply; }, nullptr, false);
    // An empty body doubles as "no reply yet", so this works only with a reply that has text.
    ASSERT_TRUE(rig.runUntil([&] { return !body.empty(); }));
    EXPECT_NE(body, "Xin chào");
    EXPECT_EQ(SuperScene::decodeReply(body), std::optional<std::string>("Xin chào"));
    EXPECT_EQ(SuperScene::decodeReply("not base64!"), std::nullopt);
}

TEST_F(WebRequestTest, APictureGoesToTheActionAndToAnEnabledImage) {
    engine::Node& holder = engine::Node::create("Avatars");
    engine::Image& enabled = holder.addChild("On").add<engine::Image>();
    engine::Image& disabled = holder.addChild("Off").add<engine::Image>();
    // A known sprite on the disabled image makes an unwanted change visible at the end.
    disabled.setSprite("avatar_default");
    disabled.setEnabled(false);
    std::vector<std::shared_ptr<const engine::SpriteImage>> got;
    auto keep = [&](std::shared_ptr<const engine::SpriteImage> s) { got.push_back(s); };
    const std::string picture = url("/images/avatar_1.png");
    // Three loads of the same picture and one that fails, so keep is expected three times. The
    // disabled image's load counts among them: its action runs although its sprite stays.
    scene.loadImage(picture, &enabled, keep);
    scene.loadImage(picture, &disabled, keep);
    scene.loadImage(picture, keep);
    scene.loadImage(url("/fail/picture.png"), &enabled, keep);
    ASSERT_TRUE(rig.runUntil([&] { return got.size() >= 3; }));
    // The wait ends at the third call; five further frames let a wrong fourth call from the failed
    // picture show up.
    rig.engine.frames(5);
    ASSERT_EQ(got.size(), 3u) << "a failed picture calls nothing";
    EXPECT_GT(got[0]->width, 0);
    EXPECT_EQ(got[0]->pivotX, 0);
    EXPECT_EQ(got[0]->pivotY, 0);
    // The failed load was aimed at this same image and must not have replaced its sprite.
    EXPECT_EQ(enabled.sprite(), got[0]->name);
    EXPECT_EQ(disabled.sprite(), "avatar_default");
    auto r = requests(server);
    for (const auto& req : r) EXPECT_EQ(req.query, "{}") << "pictures are fetched as addressed: " << req.path;
}

}  // namespace
