// A seat's picture comes from an address the server gives: only http or https, only from the deployment's avatar
// hosts, and only while it stays small and quick. The downloads run against a real HTTP server on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApplication.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/services/Http.h"
#include "engine/services/Settings.h"
#include "engine/widgets/Image.h"
#include "session/SessionTestSupport.h"
#include "support/LoopbackHttpServer.h"
#include "table/seats/SeatAvatar.h"

namespace {

// A picture's header is all the headless engine reads of it.
std::string tinyPng() {
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                   0,    0,   32,  0,   0,    0,    32,   8,    6, 0, 0, 0,  0,   0,   0,   0};
    // The length is passed explicitly because the array holds zero bytes; built from the pointer
    // alone, the string would end at the first of them.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// An empty component, there only because SeatAvatar::load takes the component a download belongs
// to.
struct Owner : engine::Behaviour {};

class SeatAvatarTest : public ::testing::Test {
  protected:
    // The allowed hosts come from four places: two settings of one host each, a comma-separated
    // list, and the host inside the avatar_build template. Each has an accepted address among the
    // cases of the first test, apart from the loopback entry, which the download test uses.
    void SetUp() override {
        engine::Settings settings = engine::Settings::defaults();
        settings.set("avatar_host", "avatars.example.vn");
        settings.set("social_graph_host", "graph.example.com");
        // The spaces around the first entry are deliberate: cdn.example.vn must still match once
        // the list is split. The loopback entry carries its port, which is known here because the
        // http member is constructed before SetUp runs.
        settings.set(SeatAvatar::HOSTS_SETTING, " cdn.example.vn ,127.0.0.1:" + std::to_string(http.port));
        GameApplication::loadSettings(settings);
        GameApplication::boot.avatar_build = "http://img.example.vn/av/%avaNO%.png";
    }
    void TearDown() override {
        // Ends the slow handler's wait now instead of at its 2 s limit, before the server is
        // destroyed with the fixture.
        release = true;
        // Settings and boot data belong to the application, not to this fixture, so they are put
        // back for the tests that follow.
        GameApplication::loadSettings(engine::Settings::defaults());
        GameApplication::boot.avatar_build.clear();
    }

    // Declared before http so that it is destroyed after it: the slow handler reads this flag from
    // a server thread for as long as the server lives. That sharing between threads is also why it
    // is atomic.
    std::atomic<bool> release{false};
    test_support::LoopbackHttpServer http{[this](httplib::Server& s) {
        s.Get("/ok.png", [](const httplib::Request&, httplib::Response& r) { r.set_content(tinyPng(), "image/png"); });
        // The body starts as a valid picture and exceeds MAX_BYTES by exactly the header's length,
        // so size is the only reason to turn it down.
        s.Get("/big.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(tinyPng() + std::string(SeatAvatar::MAX_BYTES, 'x'), "image/png");
        });
        // Holds its answer until TearDown sets release, so the request is still running when the
        // test moves the engine's clock past the time limit. The 2 s bound is real time and keeps
        // a failed test from hanging.
        s.Get("/slow.png", [this](const httplib::Request&, httplib::Response& r) {
            auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (!release && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            r.set_content(tinyPng(), "image/png");
        });
        s.Get("/text",
              [](const httplib::Request&, httplib::Response& r) { r.set_content("no picture", "text/plain"); });
    }};
};

TEST_F(SeatAvatarTest, OnlyHttpAddressesOfTheAvatarHostsAreFetched) {
    struct Case {
        const char* url;
        const char* authority;  // empty: refused
    };
    // Scheme and host compare without regard to case, and the result is in lower case. The host
    // must match whole: an allowed name before an @ or at the front of a longer name does not
    // count. A port must be listed too, so avatars.example.vn:8080 is refused although
    // avatars.example.vn is allowed. A blank or a line break in the path refuses the address.
    const Case cases[] = {
        {"http://avatars.example.vn/avatar_files/5/3/f/9/lan_160_2.jpg", "avatars.example.vn"},
        {"https://graph.example.com/v2.4/1234/picture?width=200", "graph.example.com"},
        {"HTTP://AVATARS.Example.VN/x.jpg", "avatars.example.vn"},
        {"http://img.example.vn/av/3.png", "img.example.vn"},
        {"https://cdn.example.vn/a.png", "cdn.example.vn"},
        {"ftp://avatars.example.vn/x.jpg", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"http://evil.example/x.jpg", ""},
        {"http://avatars.example.vn@evil.example/x.jpg", ""},
        {"http://avatars.example.vn.evil.example/x.jpg", ""},
        {"http://avatars.example.vn:8080/x.jpg", ""},
        {"http://avatars.example.vn/a b.jpg", ""},
        {"http://avatars.example.vn/a\nb.jpg", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SeatAvatar::allowedAuthority(c.url), c.authority) << c.url;
}

// The picture arrives; one too large, one too slow or a body that is no picture changes nothing.
TEST_F(SeatAvatarTest, APictureArrivesWithinItsSizeAndTimeLimits) {
    ASSERT_NE(http.port, 0);
    engine::Engine engine;
    session_test::LogLines log;
    auto& owner = engine::Node::create("Seat").add<Owner>();
    struct Load {
        const char* path;
        bool arrives;
        engine::Image* image = nullptr;
    };
    std::vector<Load> loads = {{"/ok.png", true}, {"/big.png", false}, {"/slow.png", false}, {"/text", false}};
    for (auto& load : loads) {
        load.image = &engine::Node::create(load.path).add<engine::Image>();
        // Every image starts from the same known sprite, so the last loop can take any other
        // sprite as proof that a picture arrived.
        load.image->setSprite("avatar_default");
        SeatAvatar::load(owner, http.url(load.path), *load.image);
    }
    // The refusal is logged within the call, before any frame runs. It reuses the first image,
    // whose own download must still arrive afterwards.
    SeatAvatar::load(owner, "http://evil.example/x.jpg", *loads[0].image);
    EXPECT_TRUE(log.contains("Avatar: an address outside the avatar hosts is not fetched"));
    // Three requests answer at once; the slow one is still out when its time is up.
    ASSERT_TRUE(session_test::eventually([&] {
        // Both conditions are needed: four hits alone may be reached while answers are still on
        // their way, and one running request alone does not show that all four paths were asked.
        engine.frames(1);
        return http.hits >= 4 && engine.http().running() == 1;
    }));
    // Half a second beyond the limit, in steps of 0.1 s, so the slow download is cut off by the
    // engine's clock without a real wait.
    engine.advance(SeatAvatar::TIME_LIMIT + 0.5, 0.1);
    EXPECT_TRUE(log.contains("Avatar: download from 127.0.0.1:" + std::to_string(http.port) + " stopped"));
    for (const auto& load : loads)
        EXPECT_EQ(load.image->sprite() != "avatar_default", load.arrives) << load.path << " " << load.image->sprite();
    // Four loads make exactly four hits, so a second attempt at a failed download would show here
    // as well.
    EXPECT_EQ(http.hits, 4) << "the refused address was never asked";
}

}  // namespace
