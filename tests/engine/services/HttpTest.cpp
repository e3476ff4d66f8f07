/*
 * Requests are made against a real HTTP server on loopback and move forward only as the test calls
 * Http::poll, or as engine frames do so once attachToFrame was called. A test starts a request,
 * polls until it is done, and then reads status, error, body or sprite from the shared handle. The
 * same Http also answers keyed downloads from a cache folder, which lies in a temporary directory.
 * The last tests await requests inside routines, where no explicit poll appears.
 */
#include "engine/services/Http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/services/ServiceTestSupport.h"
#include "support/LoopbackHttpServer.h"

namespace engine {
namespace {

using servicetest::TempDir;

// A PNG's signature and IHDR chunk: enough for the built-in decoder to read the size.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    std::string png = "\x89PNG\r\n\x1a\n";
    auto be32 = [&](std::uint32_t v) {
        // PNG stores numbers with the highest byte first: 64 is written as 00 00 00 40.
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
    };
    // The length counts only the chunk's data: 4 bytes of width, 4 of height and the 5 single-byte
    // fields.
    be32(13);
    png += "IHDR";
    be32(w);
    be32(h);
    // The explicit length is needed because the text holds zero bytes, at which a plain C string
    // would end. The fields say 8 bits per channel, colour with alpha.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    // The checksum is left at zero, so these pictures suit only a decoder that does not verify it.
    be32(0);
    return png;
}

// The routes the web-request tests ask for.
void routes(httplib::Server& server, std::atomic<int>& counted) {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("Xin chào", "text/plain; charset=utf-8");
    });
    server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
        // The explicit length of 4 keeps the zero bytes at both ends, so a client that treated
        // bodies as C strings would be caught.
        res.set_content(std::string("\x00\x01\xff\x00", 4), "application/octet-stream");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // Points a web request at a local file; the client has to refuse the hop.
    server.Get("/to-file",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    server.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(pngHeader(64, 32), "image/png");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1 << 20, 'b'), "application/octet-stream");
    });
    // The counter is held by reference and must outlive the server. It is atomic because the
    // server answers while the test's own thread is polling.
    server.Get("/counted", [&counted](const httplib::Request&, httplib::Response& res) {
        ++counted;
        res.set_content("bundle bytes", "application/octet-stream");
    });
    server.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
        // The server has already decoded the parameter, so p=a%20b is answered with "a b".
        res.set_content(req.get_param_value("p"), "text/plain");
    });
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        // The first line of the answer is the content type, the rest the body as it was sent,
        // which lets a test compare the encoding byte for byte.
        res.set_content(req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
    });
}

// Polls as a frame would until the request is done; a request that never ends fails the test instead of hanging it.
void runUntilDone(Http& http, const std::shared_ptr<HttpRequest>& request) {
    // With a sleep of 1 ms a round, a request gets at least five seconds before it counts as
    // stuck.
    for (int i = 0; i < 5000 && !request->isDone(); ++i) {
        http.poll();
        if (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // ASSERT_TRUE works only in a function returning void, and on failure it leaves this helper,
    // not the test that called it.
    ASSERT_TRUE(request->isDone()) << request->url();
}

// The order of the members matters, since they are destroyed in reverse: http goes first and ends
// its requests, then the server, then the counter its routes refer to, and the temporary folder
// last.
class HttpTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::atomic<int> counted{0};
    test_support::LoopbackHttpServer server{[this](httplib::Server& s) { routes(s, counted); }};
    Http http{Http::Options{.cacheDir = dir / "cache", .connectTimeoutMs = 2000}};
};

TEST_F(HttpTest, GetAnswers) {
    struct Case {
        const char* path;
        long status;
        std::string body;
        std::string error;
    };
    const Case cases[] = {
        {"/hello", 200, "Xin chào", ""},  {"/bytes", 200, std::string("\x00\x01\xff\x00", 4), ""},
        {"/moved", 200, "Xin chào", ""},  {"/missing", 404, "not here", "HTTP 404"},
        {"/broken", 500, "", "HTTP 500"}, {"/query?p=a%20b", 200, "a b", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = http.get(server.url(c.path));
        // get only starts the request; nothing is finished before the first poll.
        EXPECT_FALSE(request->isDone());
        runUntilDone(http, request);
        EXPECT_EQ(request->status(), c.status);
        // A 404 or 500 is still an answer: the status is kept, and the error is "HTTP" with the
        // code. A followed redirect shows the status of its target, so /moved reports 200.
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->succeeded(), c.error.empty());
        if (c.error.empty()) {
            EXPECT_EQ(request->text(), c.body);
        }
        // Progress ends at 1 for failed answers too, so a progress bar does not hang on an error.
        EXPECT_EQ(request->progress(), 1.0f);
    }
    EXPECT_EQ(http.running(), 0u);
}

TEST_F(HttpTest, TransportFailuresAndOtherSchemesEndInAnError) {
    // A port that nothing listens on: bind one, learn its number, close it.
    int closedPort = 0;
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which asks the system to choose a free one;
        // getsockname then tells which it was.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length), 0);
        // The port is stored in network byte order and has to be converted before it goes into an
        // address text.
        closedPort = ntohs(addr.sin_port);
        ::close(fd);
    }
    // The rows cover a refused connection, schemes other than web ones, text that is no address,
    // and a web address that redirects to a file.
    const std::string cases[] = {
        "http://127.0.0.1:" + std::to_string(closedPort) + "/",
        "file:///etc/hostname",
        "ftp://127.0.0.1/x",
        "not a url",
        "",
        server.url("/to-file"),
    };
    for (const auto& url : cases) {
        SCOPED_TRACE(url);
        auto request = http.get(url);
        runUntilDone(http, request);
        EXPECT_FALSE(request->succeeded());
        EXPECT_FALSE(request->error().empty());
        // The redirecting route is left out here because its server did answer before the next hop
        // was refused; the other rows never reach a server that could send a body.
        if (url != server.url("/to-file")) {
            EXPECT_TRUE(request->bytes().empty());
        }
    }
}

TEST_F(HttpTest, FormPostPercentEncodesEveryField) {
    // The third field has reserved characters in its name as well as its value. The answer shows
    // that names are encoded too, that a space becomes %20 and not a plus sign, that é becomes its
    // two UTF-8 bytes, and that an empty value keeps its equals sign.
    HttpForm form = {{"bundleID", "club.ferro"}, {"version", "1.0.74"}, {"a b&c=d", "x+y %/é"}, {"empty", ""}};
    auto request = http.postForm(server.url("/echo"), form);
    runUntilDone(http, request);
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text(),
              "application/x-www-form-urlencoded\n"
              "bundleID=club.ferro&version=1.0.74&a%20b%26c%3Dd=x%2By%20%25%2F%C3%A9&empty=");
}

TEST_F(HttpTest, PercentEncoding) {
    // Letters, digits and - . _ ~ pass through; other bytes are encoded one at a time with
    // upper-case hex, so ắ, three bytes in UTF-8, becomes three escapes.
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"}, {" ", "%20"}, {"\n\t", "%0A%09"}, {"ắ", "%E1%BA%AF"},
        {"?&=#+", "%3F%26%3D%23%2B"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Http::percentEncode(in), out) << in;
}

TEST_F(HttpTest, PicturesBecomeSprites) {
    // All three are started before the first wait, so they are under way together; poll serves the
    // whole Http, not one request.
    auto picture = http.get(server.url("/picture.png"));
    auto text = http.get(server.url("/hello"));
    auto missing = http.get(server.url("/missing"));
    runUntilDone(http, picture);
    runUntilDone(http, text);
    runUntilDone(http, missing);
    auto sprite = picture->sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 64);
    EXPECT_EQ(sprite->height, 32);
    // The visible part covers the full picture, and the pivot is at 0, 0.
    EXPECT_EQ(sprite->rectWidth, 64);
    EXPECT_EQ(sprite->rectHeight, 32);
    EXPECT_EQ(sprite->pivotX, 0.0f);
    EXPECT_EQ(sprite->pivotY, 0.0f);
    // Asking for a sprite gives null, not a failure, both for a body that is no picture and for a
    // request that failed.
    EXPECT_FALSE(text->sprite());
    EXPECT_FALSE(missing->sprite());
}

TEST_F(HttpTest, ImageDecoderIsPluggable) {
    std::string seenName;
    http.setImageDecoder([&](const std::string& name, std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
        seenName = name;
        auto image = std::make_shared<SpriteImage>();
        image->name = "decoded";
        // The width is set to the body's length, so the 4 seen below proves that the decoder was
        // given the complete bytes, zeros included.
        image->width = static_cast<int>(bytes->size());
        return image;
    });
    auto request = http.get(server.url("/bytes"));
    runUntilDone(http, request);
    auto sprite = request->sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "decoded");
    EXPECT_EQ(sprite->width, 4);
    EXPECT_EQ(seenName, server.url("/bytes"));
    // The same pointer comes back, so callers may ask again without paying for a second decoding.
    EXPECT_EQ(request->sprite(), sprite);  // decoded once
}

// Progress never falls and ends at 1 (loopback may deliver the whole body between two polls).
TEST_F(HttpTest, ProgressRisesDuringALargeDownload) {
    auto request = http.get(server.url("/big"));
    float lastSeen = 0;
    for (int i = 0; i < 5000 && !request->isDone(); ++i) {
        http.poll();
        float p = request->progress();
        // Equal values are allowed, since a poll may bring no new bytes.
        EXPECT_GE(p, lastSeen);
        lastSeen = p;
        if (!request->isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(request->succeeded());
    EXPECT_EQ(request->bytes().size(), 1u << 20);
    EXPECT_EQ(request->bytesReceived(), 1u << 20);
}

TEST_F(HttpTest, DownloadCacheAnswersTheSameKeyFromDisk) {
    // The second argument is the cache key. The address stays the same for all the counted
    // downloads below, so only the key decides whether the server is asked, and the server's
    // counter shows it.
    auto first = http.download(server.url("/counted"), "bundle:abc123");
    runUntilDone(http, first);
    ASSERT_TRUE(first->succeeded());
    EXPECT_FALSE(first->fromCache());
    EXPECT_EQ(counted, 1);
    EXPECT_TRUE(http.isCached("bundle:abc123"));

    auto second = http.download(server.url("/counted"), "bundle:abc123");
    // No poll has run since the call, so the answer must have been complete when download
    // returned.
    EXPECT_TRUE(second->isDone());  // answered at once, no request
    EXPECT_TRUE(second->fromCache());
    EXPECT_EQ(second->text(), "bundle bytes");
    EXPECT_EQ(counted, 1);

    // Another key (a new hash) downloads again; an evicted key too.
    auto other = http.download(server.url("/counted"), "bundle:def456");
    runUntilDone(http, other);
    EXPECT_EQ(counted, 2);
    http.evict("bundle:abc123");
    EXPECT_FALSE(http.isCached("bundle:abc123"));
    auto third = http.download(server.url("/counted"), "bundle:abc123");
    runUntilDone(http, third);
    EXPECT_FALSE(third->fromCache());
    EXPECT_EQ(counted, 3);

    // A failed download is not cached; a key with path characters stays inside the cache folder.
    auto failed = http.download(server.url("/missing"), "../../escape");
    runUntilDone(http, failed);
    EXPECT_FALSE(failed->succeeded());
    EXPECT_FALSE(http.isCached("../../escape"));
    // The key would climb two folders if used as a path; the file must still lie directly in the
    // cache folder.
    EXPECT_EQ(http.cacheFile("../../escape").parent_path(), dir / "cache");
}

TEST_F(HttpTest, AbortAndDestructionEndRunningRequests) {
    auto aborted = http.get(server.url("/big"));
    aborted->abort();
    // abort takes effect within the call: the request is done and no longer counted as running
    // without a poll.
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error(), "aborted");
    EXPECT_EQ(http.running(), 0u);

    std::shared_ptr<HttpRequest> orphan;
    {
        // The Http is destroyed at the end of the block with its request unfinished. The handle
        // stays valid because the test shares ownership, and it must be marked done, or code
        // waiting on it would wait for ever.
        Http shortLived(Http::Options{.cacheDir = dir / "cache2"});
        orphan = shortLived.get(server.url("/hello"));
    }
    EXPECT_TRUE(orphan->isDone());
    EXPECT_EQ(orphan->error(), "aborted");
    orphan->abort();  // harmless once done
}

TEST_F(HttpTest, DroppedHandleStillCompletesCleanly) {
    http.get(server.url("/hello"));  // nobody keeps it
    // With the handle dropped there is no request to ask, so the loop watches the number still
    // running. The Http has to keep the request alive by itself until it completes.
    for (int i = 0; i < 5000 && http.running() > 0; ++i) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(http.running(), 0u);
}

// A routine that waits for a request the way screens do, run by the engine's frames.
struct Fetcher : Behaviour {
    // Shared by all routines started on this object, so entries of several fetches may be mixed.
    std::vector<std::string> steps;

    // The address is taken by value so that the suspended routine keeps its own copy; the callers
    // pass temporaries, and a reference to one would dangle after the first wait. The Http is only
    // referred to and must outlive the routine.
    Routine fetch(Http& http, std::string url) {
        auto request = http.get(url);
        steps.push_back("asked");
        co_await request;
        steps.push_back(request->succeeded() ? "got " + request->text() : "failed " + request->error());
    }
};

TEST_F(HttpTest, RoutinesAwaitRequestsAdvancedByTheFrameHook) {
    Engine engine;
    // From here on engine frames advance the requests, which is why this test never calls poll.
    http.attachToFrame();
    auto& fetcher = Node::create("Fetcher").add<Fetcher>();
    engine.frames(1);
    // startRoutine runs the routine at once up to its first wait, so both "asked" entries are
    // present before another frame has run.
    fetcher.startRoutine(fetcher.fetch(http, server.url("/hello")));
    fetcher.startRoutine(fetcher.fetch(http, server.url("/missing")));
    EXPECT_EQ(fetcher.steps, (std::vector<std::string>{"asked", "asked"}));
    // Four steps are two of "asked" and two outcomes.
    for (int i = 0; i < 5000 && fetcher.steps.size() < 4; ++i) {
        engine.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(fetcher.steps.size(), 4u);
    // Which request finishes first is not fixed, so the outcomes are searched for and not compared
    // by position.
    EXPECT_NE(std::find(fetcher.steps.begin(), fetcher.steps.end(), "got Xin chào"), fetcher.steps.end());
    EXPECT_NE(std::find(fetcher.steps.begin(), fetcher.steps.end(), "failed HTTP 404"), fetcher.steps.end());
    EXPECT_EQ(http.running(), 0u);
}

TEST_F(HttpTest, AwaitingADoneRequestDoesNotWait) {
    Engine engine;
    auto& fetcher = Node::create("Fetcher").add<Fetcher>();
    engine.frames(1);
    // The request is already done when it is awaited, so the routine runs to its end inside
    // startRoutine. No frame follows and this Http is not attached; a wait here would leave the
    // second step out.
    fetcher.startRoutine(fetcher.fetch(http, ""));  // fails at once
    EXPECT_EQ(fetcher.steps, (std::vector<std::string>{"asked", "failed empty address"}));
}

}  // namespace
}  // namespace engine
