#pragma once
// One web request made through engine::Http. It is advanced by Http::poll() on the main thread and read there:
// isDone() turns true once, and then the status, body and error text stay as they are.
//
// Routines wait for one with `co_await request;` (it resumes in the first frame after the request is done).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/services/SpriteImage.h"

namespace engine {

class Http;

// What one request may take, beside the Http's own limits.
struct HttpLimits {
    // Body bytes as they arrive decoded (after gzip, zstd ...); 0: the Http's cap for its kind of request.
    std::uint64_t maxBytes = 0;
    // Milliseconds the whole request may take; 0: the Http's limit for its kind of request.
    long timeoutMs = 0;
    // Whether a redirect may go to this address; empty: any http or https address. An address it refuses is
    // never asked: the request ends with an error.
    std::function<bool(const std::string& url)> redirectAllowed = {};
};

class HttpRequest {
  public:
    enum class Method { Get, Post };

    const std::string& url() const { return url_; }
    Method method() const { return method_; }

    bool isDone() const { return done_; }
    // Empty while running and when the request succeeded; otherwise what went wrong: a transport failure, a
    // limit ("larger than N bytes", a time-out, a redirect refused), or "HTTP <status>" for an answer of 400 or
    // above.
    const std::string& error() const { return error_; }
    bool succeeded() const { return done_ && error_.empty(); }
    // The HTTP status of the answer; 0 before it arrives, without one, or for a copy served from the cache.
    long status() const { return status_; }

    const std::vector<std::uint8_t>& bytes() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }

    // Download progress from 0 to 1: 1 once done; 0 while the size is not known yet.
    float progress() const;
    std::uint64_t bytesReceived() const { return received_; }
    // The answer came from the download cache, not the network.
    bool fromCache() const { return fromCache_; }

    // The body as a picture (the whole image, pivot at the lower-left corner), made by the image decoder of the
    // Http that ran the request; none when the request failed or the body is not a picture.
    std::shared_ptr<const SpriteImage> sprite() const;

    // Stops a running request: it is done with the error "aborted".
    void abort();

    HttpRequest(std::string url, Method method);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

  private:
    friend class Http;
    struct Transfer;

    void finish(std::string error);

    std::string url_;
    Method method_;
    bool done_ = false;
    bool fromCache_ = false;
    std::string error_;
    long status_ = 0;
    std::vector<std::uint8_t> body_;
    std::uint64_t received_ = 0;
    std::uint64_t expected_ = 0;
    std::string cacheKey_;
    HttpLimits limits_;
    std::string refusal_;  // why a limit stopped the body, while it arrives
    int redirects_ = 0;
    std::uint64_t maxPicturePixels_ = 0;
    ImageDecoder decoder_;
    mutable bool decoded_ = false;
    mutable std::shared_ptr<const SpriteImage> sprite_;
    std::unique_ptr<Transfer> transfer_;
    Http* owner_ = nullptr;
};

// `co_await request` inside a routine: waits, one frame at a time, until the request is done.
UntilAwaiter operator co_await(const std::shared_ptr<HttpRequest>& request);

}  // namespace engine
