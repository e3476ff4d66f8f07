// What a web request may take: body bytes as decoded (plain, chunked, gzip and zstd bodies), a whole-request
// time limit and a stall limit, the pixels of a picture, and where a redirect may lead. Each limit is met just
// under and just past it against a real HTTP server on loopback.
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>
#include <zstd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/services/Http.h"
#include "engine/services/ServiceTestSupport.h"
#include "support/LineRecorder.h"
#include "support/LoopbackHttpServer.h"

namespace engine {
namespace {

using servicetest::TempDir;

// `size` zero bytes as a gzip stream, compressed a piece at a time (the plain bytes are never held whole).
std::string gzipZeros(std::size_t size) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const std::vector<unsigned char> piece(1 << 20, 0);
    std::vector<unsigned char> out(1 << 16);
    std::string gz;
    std::size_t left = size;
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const std::size_t n = std::min(left, piece.size());
        left -= n;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = const_cast<unsigned char*>(piece.data());
        z.avail_in = static_cast<uInt>(n);
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            gz.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return gz;
}

std::string zstdZeros(std::size_t size) {
    const std::string plain(size, '\0');
    std::string out(ZSTD_compressBound(size), '\0');
    out.resize(ZSTD_compress(out.data(), out.size(), plain.data(), plain.size(), 3));
    return out;
}

// A PNG's signature and IHDR chunk: the size is all the headless decoder reads.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    std::string png = "\x89PNG\r\n\x1a\n";
    auto be32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
    };
    be32(13);
    png += "IHDR";
    be32(w);
    be32(h);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);
    return png;
}

std::size_t sizeParam(const httplib::Request& req) {
    return static_cast<std::size_t>(std::stoull(req.get_param_value("n")));
}

// The process's peak resident size in KiB, and a reset of it (Linux: writing 5 to clear_refs).
long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

class HttpLimitsTest : public ::testing::Test {
  protected:
    static constexpr std::uint64_t MAX_BYTES = 1000;

    void TearDown() override {
        release = true;
        Log::setSink({});
    }

    void SetUp() override {
        Log::setSink([this](Log::Level, const std::string& text) { log.add(text); });
    }

    // Polls as a frame would until the request is done; a request that never ends fails the test.
    void runUntilDone(const std::shared_ptr<HttpRequest>& request) {
        for (int i = 0; i < 20000 && !request->isDone(); ++i) {
            http.poll();
            if (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(request->isDone()) << request->url();
    }

    std::atomic<bool> release{false};
    std::string bomb;  // what /bomb answers, made before the request
    test_support::LineRecorder log;
    TempDir dir;
    test_support::LoopbackHttpServer server{[this](httplib::Server& s) {
        s.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(sizeParam(req), 'b'), "application/octet-stream");
        });
        s.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t n = sizeParam(req);
            res.set_chunked_content_provider("application/octet-stream",
                                             [n](std::size_t offset, httplib::DataSink& sink) {
                                                 const std::string piece(std::min<std::size_t>(100, n - offset), 'c');
                                                 sink.write(piece.data(), piece.size());
                                                 if (offset + piece.size() >= n) sink.done();
                                                 return true;
                                             });
        });
        s.Get("/gzip", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(gzipZeros(sizeParam(req)), "application/octet-stream");
        });
        s.Get("/bomb", [this](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(bomb, "application/octet-stream");
        });
        s.Get("/zstd", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Content-Encoding", "zstd");
            res.set_content(zstdZeros(sizeParam(req)), "application/octet-stream");
        });
        // A byte of the body, then nothing until the test ends.
        s.Get("/stalled", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(200, "application/octet-stream",
                                     [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset == 0) return sink.write("h", 1);
                                         while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                         return false;
                                     });
        });
        // A byte every 50 ms for ever: never stalled, never done.
        s.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return !release && sink.write("d", 1);
            });
        });
        s.Get("/picture.png",
              [](const httplib::Request&, httplib::Response& res) { res.set_content(pngHeader(64, 32), "image/png"); });
        s.Get("/bomb.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngHeader(40000, 40000), "image/png");
        });
        s.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/sized?n=10"); });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/away", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://localhost:" + std::to_string(server.port) + "/sized?n=10");
        });
    }};
    Http http{Http::Options{.cacheDir = dir / "cache",
                            .connectTimeoutMs = 2000,
                            .totalTimeoutMs = 4000,
                            .stallTimeoutMs = 1000,
                            .maxBodyBytes = MAX_BYTES,
                            .maxPicturePixels = 64 * 32}};
};

TEST_F(HttpLimitsTest, ABodyIsRefusedPastItsLimitAsDecodedWhileItArrives) {
    ASSERT_NE(server.port, 0);
    struct Case {
        std::string path;
        std::uint64_t ownLimit;  // the request's own limit; 0: the Http's
        std::string error;       // a part of it; empty: the request succeeds
    };
    const std::vector<Case> cases = {
        {"/sized?n=1000", 0, ""},    {"/sized?n=1001", 0, "larger than 1000 bytes"},
        {"/sized?n=1001", 2000, ""}, {"/sized?n=2001", 2000, "larger than 2000 bytes"},
        {"/chunked?n=1000", 0, ""},  {"/chunked?n=1001", 0, "larger than 1000 bytes"},
        {"/gzip?n=1000", 0, ""},     {"/gzip?n=1001", 0, "larger than 1000 bytes"},
        {"/zstd?n=1000", 0, ""},     {"/zstd?n=1001", 0, "larger than 1000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.ownLimit));
        log.clear();
        auto request = http.get(server.url(c.path), HttpLimits{.maxBytes = c.ownLimit});
        runUntilDone(request);
        if (c.error.empty()) {
            EXPECT_TRUE(request->succeeded()) << request->error();
            EXPECT_EQ(request->bytes().size(), std::stoul(c.path.substr(c.path.find('=') + 1)));
            EXPECT_TRUE(log.all().empty());
        } else {
            EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
            EXPECT_LE(request->bytes().size(), c.ownLimit ? c.ownLimit : MAX_BYTES);
            EXPECT_EQ(log.all(),
                      std::vector<std::string>{"web request to " + server.url("") + " stopped: " + request->error()});
        }
    }
}

// A compressed body that decodes to far more than the limit is refused without being held: the peak memory of
// the process stays far below what it decodes to.
TEST_F(HttpLimitsTest, ACompressionBombIsRefusedWithoutTakingItsSize) {
    ASSERT_NE(server.port, 0);
    bomb = gzipZeros(std::size_t(256) << 20);
    if (!resetPeak()) GTEST_SKIP() << "no /proc/self/clear_refs here";
    const long before = peakKiB();
    auto request = http.get(server.url("/bomb"));
    runUntilDone(request);
    const long grown = peakKiB() - before;
    EXPECT_NE(request->error().find("larger than 1000 bytes"), std::string::npos) << request->error();
    EXPECT_LT(grown, 64 * 1024) << "peak grew by " << grown << " KiB";
}

// Every request ends within its time: a body that stops half-way, and one that never stops.
TEST_F(HttpLimitsTest, AStalledOrEndlessBodyEndsWithinItsTimeLimits) {
    ASSERT_NE(server.port, 0);
    struct Case {
        const char* path;
        long ownLimitMs;  // the request's own time limit; 0: the Http's
        const char* error;
    } cases[] = {{"/stalled", 0, "too slow"}, {"/drip", 1500, "timed out after 15"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        log.clear();
        auto request = http.get(server.url(c.path), HttpLimits{.timeoutMs = c.ownLimitMs});
        runUntilDone(request);
        EXPECT_FALSE(request->succeeded());
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        EXPECT_EQ(log.all(),
                  std::vector<std::string>{"web request to " + server.url("") + " stopped: " + request->error()});
    }
}

TEST_F(HttpLimitsTest, APictureLargerThanThePixelLimitIsNotDecoded) {
    ASSERT_NE(server.port, 0);
    int decoded = 0;
    http.setImageDecoder([&](const std::string& name, std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
        ++decoded;
        return decodeImageHeader(name, bytes);
    });
    auto fits = http.get(server.url("/picture.png"));
    auto bomb = http.get(server.url("/bomb.png"));
    runUntilDone(fits);
    runUntilDone(bomb);
    ASSERT_TRUE(fits->sprite());
    EXPECT_EQ(fits->sprite()->width, 64);
    EXPECT_FALSE(bomb->sprite());
    EXPECT_EQ(decoded, 1);
    EXPECT_TRUE(log.contains("picture from " + server.url("") + " refused: 40000x40000 is more than 2048 pixels"));
}

// With a redirect rule each next address is asked of the rule before it is asked at all.
TEST_F(HttpLimitsTest, RedirectsGoOnlyWhereTheRuleAllows) {
    ASSERT_NE(server.port, 0);
    const std::string self = server.url("/");
    const auto onlyHere = [self](const std::string& next) { return next.rfind(self, 0) == 0; };
    struct Case {
        const char* path;
        std::string error;
        int hits;  // requests the server saw
    };
    const std::vector<Case> cases = {
        {"/hop", "", 2},
        {"/away", "redirect to http://localhost:" + std::to_string(server.port) + " refused", 1},
        {"/loop", "too many redirects", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const int hitsBefore = server.hits;
        auto request = http.get(server.url(c.path), HttpLimits{.redirectAllowed = onlyHere});
        runUntilDone(request);
        EXPECT_EQ(request->error(), c.error);
        if (c.error.empty()) {
            EXPECT_EQ(request->text(), std::string(10, 'b'));
        }
        EXPECT_EQ(server.hits - hitsBefore, c.hits);
    }
}

}  // namespace
}  // namespace engine
