#pragma once
// Web requests over libcurl's multi interface, advanced by poll() on the main thread (once per frame when attached
// to the engine). Nothing blocks and no thread is started: a request's fields change only inside poll().
//
//     auto request = http.get(url);
//     co_await request;                      // inside a routine
//     if (request->succeeded()) use(request->text());
//
// Only http and https are spoken, also across redirects. Downloads made with a cache key are kept on disk under that
// key (a content bundle's hash): asking again with the same key is answered from disk without a request. A copy is
// written whole or not at all (a writer killed mid-write leaves the old copy, or none, never a torn one), and the
// folder is kept under a size limit, the copy used longest ago going first.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Subscription.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/SpriteImage.h"

namespace engine {

// Form fields in the order they are sent.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

// How the application's web requests are made.
struct HttpOptions {
    static constexpr std::uintmax_t DEFAULT_CACHE_LIMIT = std::uintmax_t(512) << 20;

    // Where downloads with a cache key are kept; empty: "downloads" in the user's cache folder.
    std::filesystem::path cacheDir = {};
    // The cache folder holds at most this many bytes: after each write the copies used longest ago go first
    // (the one just written stays, even when it alone is larger).
    std::uintmax_t cacheLimitBytes = DEFAULT_CACHE_LIMIT;
    long connectTimeoutMs = 10000;  // 0: the library's default
    // Every request ends within a time limit: a page or a reply within totalTimeoutMs, a download (a content
    // bundle) within downloadTimeoutMs; either ends sooner when no byte comes for stallTimeoutMs. 0: none.
    long totalTimeoutMs = 30000;
    long downloadTimeoutMs = 600000;
    long stallTimeoutMs = 20000;
    // Body bytes, as decoded, a request may hold: past it the transfer stops while it arrives (an answer that
    // declares a larger size stops at once). A download's own size, when known, goes in its HttpLimits.
    std::uint64_t maxBodyBytes = std::uint64_t(16) << 20;
    std::uint64_t maxDownloadBytes = std::uint64_t(256) << 20;
    // A picture is decoded only when its width × height is at most this (read from its header first). A size
    // limit of 0 is none.
    std::uint64_t maxPicturePixels = std::uint64_t(4096) * 4096;
    std::string userAgent = "ferro-club";
};

class Http {
  public:
    using Options = HttpOptions;

    explicit Http(Options options);
    Http();
    // Running requests end with the error "aborted".
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    std::shared_ptr<HttpRequest> get(const std::string& url, HttpLimits limits = {});
    // A form POST: application/x-www-form-urlencoded, every name and value percent-encoded.
    std::shared_ptr<HttpRequest> postForm(const std::string& url, const HttpForm& fields);
    // A GET kept in the download cache under `cacheKey`; a copy already there answers at once.
    std::shared_ptr<HttpRequest> download(const std::string& url, const std::string& cacheKey, HttpLimits limits = {});
    const Options& options() const { return options_; }

    bool isCached(const std::string& cacheKey) const;
    // Drops a cached copy (one that failed its check, say).
    void evict(const std::string& cacheKey);
    std::filesystem::path cacheFile(const std::string& cacheKey) const;

    // Moves every running transfer on and completes those that ended. Main thread only.
    void poll();
    std::size_t running() const { return active.size(); }

    // How bodies become sprites (HttpRequest::sprite); the default reads PNG and JPEG sizes only.
    void setImageDecoder(ImageDecoder imageDecoder) { decoder = std::move(imageDecoder); }

    // Runs poll() from the engine's frame hooks until this object goes.
    void attachToFrame();

    // Every byte but letters, digits and "-._~" as %XX.
    static std::string percentEncode(std::string_view text);
    static std::string formEncode(const HttpForm& fields);

  private:
    friend class HttpRequest;
    static constexpr int MAX_REDIRECTS = 8;
    std::shared_ptr<HttpRequest> start(std::shared_ptr<HttpRequest> request, const std::string* postBody);
    // Ends the request, or asks the next address of a redirect the request's limits allow (true: still running).
    bool complete(HttpRequest& request, int curlCode);
    void storeInCache(const HttpRequest& request);
    // Drops what a killed writer left and, past the size limit, the copies used longest ago (never `keep`).
    void trimCache(const std::filesystem::path& keep);
    void detach(HttpRequest& request);

    Options options_;
    void* multi = nullptr;  // CURLM*
    std::vector<std::shared_ptr<HttpRequest>> active;
    ImageDecoder decoder;
    Subscription frameHook;
};

}  // namespace engine
