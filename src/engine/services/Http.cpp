/*
 * Runs web requests on one libcurl multi handle without blocking the frame. get, postForm and
 * download prepare a request and pass it to start(), which lists it in active; poll() then moves
 * the transfers on and gives each ended one to complete(), which follows a redirect or finishes
 * the request. download() first looks for a cached copy and can return a request that is already
 * done. A request's easy handle must leave the multi handle before finish() frees it, so abort(),
 * the destructor and poll() all detach first.
 */
#include "engine/services/Http.h"
#include "engine/services/NetProbes.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <openssl/sha.h>

#include <algorithm>
#include <mutex>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/UserConfigDir.h"

namespace engine {

// What libcurl points into while a transfer runs. It lives on the heap, owned by the request, so
// the addresses stay valid until finish() has cleaned up the handle.
struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    std::string postBody;
    // Starts as an empty text, so complete() can tell whether libcurl wrote a detail or its
    // general error text is needed.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // libcurl's body callback: the bytes arrive decoded, so the limit counts what is kept. Nothing may throw
    // through libcurl: a body that cannot be held stops the transfer as one past its limit does.
    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<HttpRequest*>(user);
        const size_t n = size * count;
        // A body of exactly maxBytes is accepted; the piece that would pass it is not stored at
        // all.
        if (request->body_.size() + n > request->limits_.maxBytes) {
            request->refusal_ = fmt::format("larger than {} bytes", request->limits_.maxBytes);
            // Returning a count other than n makes libcurl fail the transfer; complete() then
            // reports refusal_ instead of libcurl's general write error.
            return 0;
        }
        try {
            request->body_.insert(request->body_.end(), data, data + n);
        } catch (...) {
            request->refusal_ = fmt::format("no memory for {} bytes", request->body_.size() + n);
            return 0;
        }
        return n;
    }

    static int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* request = static_cast<HttpRequest*>(user);
        // The total is 0 while the size is unknown, which progress() shows as 0 and the limit
        // check below lets through.
        request->expected_ = static_cast<std::uint64_t>(total);
        request->received_ = static_cast<std::uint64_t>(now);
        // An answer that declares a size past the limit is refused before its body comes.
        if (request->expected_ > request->limits_.maxBytes) {
            request->refusal_ = fmt::format("larger than {} bytes (declared {})", request->limits_.maxBytes, total);
            return 1;
        }
        return 0;
    }
};

namespace {

// Several Http objects may be made, but libcurl's global set-up runs once for the process.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A size limit of 0 in the options is none.
std::uint64_t orNoLimit(std::uint64_t limit) {
    return limit == 0 ? UINT64_MAX : limit;
}

// Where a request goes, for log lines: the scheme and host, never a path or query that may carry a value.
std::string originOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "(no address)";
    return url.substr(0, url.find_first_of("/?#", scheme + 3));
}

std::string hexSha256(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    for (unsigned char c : digest) hex += fmt::format("{:02x}", c);
    return hex;
}

}  // namespace

// 50 of 200 bytes gives 0.25. With no known size it stays at 0 until the request is done, then
// jumps to 1, also after a failure.
float HttpRequest::progress() const {
    if (done_) return 1.0f;
    if (expected_ == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(received_) / static_cast<double>(expected_)));
}

std::shared_ptr<const SpriteImage> HttpRequest::sprite() const {
    if (!succeeded()) return nullptr;
    if (!decoded_) {
        // Set before decoding, so a refused or failed picture is not tried again: later calls
        // return the null sprite_.
        decoded_ = true;
        auto bytes = std::make_shared<const std::vector<std::uint8_t>>(body_);
        // The header tells the decoded size: a small file may stand for a picture too large to hold.
        auto header = decodeImageHeader(url_, bytes);
        // Widened before multiplying: 65536 x 65536 would overflow 32 bits. A header that cannot
        // be read counts as 0 pixels and goes on to the decoder.
        const std::uint64_t pixels =
            header ? static_cast<std::uint64_t>(header->width) * static_cast<std::uint64_t>(header->height) : 0;
        if (pixels > maxPicturePixels_) {
            Log::warning(fmt::format("picture from {} refused: {}x{} is more than {} pixels", originOf(url_),
                                     header->width, header->height, maxPicturePixels_));
            return nullptr;
        }
        sprite_ = decoder_ ? decoder_(url_, bytes) : header;
    }
    return sprite_;
}

void HttpRequest::abort() {
    if (done_) return;
    // Must precede finish(), which frees the easy handle and clears owner_. Detaching also drops
    // the list's reference, so the caller has to hold one of its own during this call.
    if (owner_) owner_->detach(*this);
    finish("aborted");
}

HttpRequest::HttpRequest(std::string url, Method method) : url_(std::move(url)), method_(method) {}

HttpRequest::~HttpRequest() {
    if (transfer_ && transfer_->easy) curl_easy_cleanup(transfer_->easy);
}

// The one ending of a request, whether it ran, came from the cache or failed before it had a
// handle. An empty error means no failure. The handle must already be out of the multi handle
// here.
void HttpRequest::finish(std::string error) {
    error_ = std::move(error);
    // A transport failure may mean the network went away: the watchdog's next look at it is a fresh one.
    if (!error_.empty() && error_ != "aborted") NetProbes::current().recheck();
    done_ = true;
    if (transfer_ && transfer_->easy) {
        curl_easy_cleanup(transfer_->easy);
        transfer_->easy = nullptr;
    }
    transfer_.reset();
    owner_ = nullptr;
}

// A null request counts as done, so awaiting it does not hang. The lambda's copy keeps the request
// alive while the coroutine waits.
UntilAwaiter operator co_await(const std::shared_ptr<HttpRequest>& request) {
    return until([request] { return !request || request->isDone(); });
}

Http::Http() : Http(Options{}) {}

Http::Http(Options opts) : options_(std::move(opts)) {
    initCurlOnce();
    multi = curl_multi_init();
    if (options_.cacheDir.empty()) options_.cacheDir = UserConfigDir::cachePath() / "downloads";
}

Http::~Http() {
    // The hook captures this, so it goes before anything it would use in poll().
    frameHook.reset();
    auto running = std::move(active);
    for (auto& request : running) {
        if (request->transfer_ && request->transfer_->easy) {
            curl_multi_remove_handle(static_cast<CURLM*>(multi), request->transfer_->easy);
        }
        // Clears owner_ as well, so a handle the caller still holds does not point back to this
        // object.
        request->finish("aborted");
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

// Calling it again while the hook is active changes nothing.
void Http::attachToFrame() {
    // Transfers move on only in poll(): while one runs, every step.
    if (!frameHook.active())
        frameHook =
            Engine::addFrameHook([this] { poll(); }, [this] { return active.empty() ? Due::never() : Due::step(); });
}

// Works on bytes: "a b/é" in UTF-8 becomes "a%20b%2F%C3%A9". A space is %20, not a plus sign.
std::string Http::percentEncode(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

// Fields q = "a&b" and n = "1" give "q=a%26b&n=1"; encoding both sides keeps a value's own & or =
// from splitting the field.
std::string Http::formEncode(const HttpForm& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += percentEncode(name) + '=' + percentEncode(value);
    }
    return body;
}

std::shared_ptr<HttpRequest> Http::get(const std::string& url, HttpLimits limits) {
    auto request = std::make_shared<HttpRequest>(url, HttpRequest::Method::Get);
    request->limits_ = std::move(limits);
    return start(std::move(request), nullptr);
}

std::shared_ptr<HttpRequest> Http::postForm(const std::string& url, const HttpForm& fields) {
    std::string body = formEncode(fields);
    // A pointer to a local is enough, because start() copies the body into the transfer before it
    // returns.
    return start(std::make_shared<HttpRequest>(url, HttpRequest::Method::Post), &body);
}

std::filesystem::path Http::cacheFile(const std::string& cacheKey) const {
    // Keys come from manifests over the network: the file name is their hash, never the key itself.
    return options_.cacheDir / hexSha256(cacheKey);
}

// A file system error reads as not cached, which leads to a fresh download.
bool Http::isCached(const std::string& cacheKey) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(cacheFile(cacheKey), ec);
}

void Http::evict(const std::string& cacheKey) {
    std::error_code ec;
    std::filesystem::remove(cacheFile(cacheKey), ec);
}

std::shared_ptr<HttpRequest> Http::download(const std::string& url, const std::string& cacheKey, HttpLimits limits) {
    auto request = std::make_shared<HttpRequest>(url, HttpRequest::Method::Get);
    request->cacheKey_ = cacheKey;
    request->limits_ = std::move(limits);
    // Filled in before start(), which would put the limits for ordinary requests in place of
    // zeros. A download limit of 0 becomes UINT64_MAX here, so start() does not mistake it for
    // unset.
    if (request->limits_.maxBytes == 0) request->limits_.maxBytes = orNoLimit(options_.maxDownloadBytes);
    if (request->limits_.timeoutMs == 0) request->limits_.timeoutMs = options_.downloadTimeoutMs;
    request->maxPicturePixels_ = orNoLimit(options_.maxPicturePixels);
    if (isCached(cacheKey)) {
        // A copy that cannot be read falls through to the network.
        if (auto bytes = AtomicFile::read(cacheFile(cacheKey))) {
            // The file's time is when the copy was last used: the size limit drops the copies used longest ago.
            std::error_code ec;
            std::filesystem::last_write_time(cacheFile(cacheKey), std::filesystem::file_time_type::clock::now(), ec);
            request->body_.assign(bytes->begin(), bytes->end());
            request->received_ = request->expected_ = request->body_.size();
            request->fromCache_ = true;
            request->decoder_ = decoder;
            // The request is returned already done and never enters active, so it needs no poll().
            request->finish({});
            return request;
        }
    }
    return start(std::move(request), nullptr);
}

// Always returns a request: one that cannot start comes back finished with its error, so callers
// handle early and late failures alike.
std::shared_ptr<HttpRequest> Http::start(std::shared_ptr<HttpRequest> request, const std::string* postBody) {
    request->decoder_ = decoder;
    request->maxPicturePixels_ = orNoLimit(options_.maxPicturePixels);
    if (request->limits_.maxBytes == 0) request->limits_.maxBytes = orNoLimit(options_.maxBodyBytes);
    if (request->limits_.timeoutMs == 0) request->limits_.timeoutMs = options_.totalTimeoutMs;
    if (request->url_.empty()) {
        request->finish("empty address");
        return request;
    }
    request->transfer_ = std::make_unique<HttpRequest::Transfer>();
    auto& t = *request->transfer_;
    t.easy = curl_easy_init();
    if (!t.easy) {
        request->finish("cannot start a request");
        return request;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, request->url_.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With a redirect rule the client follows each redirect itself, asking the rule first.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request->limits_.redirectAllowed ? 0L : 1L);
    // Applies when libcurl follows redirects itself; with a redirect rule, complete() counts them
    // in redirects_ against the same limit.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(MAX_REDIRECTS));
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
    if (options_.connectTimeoutMs > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    if (request->limits_.timeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, request->limits_.timeoutMs);
    if (options_.stallTimeoutMs > 0) {
        // Under one byte a second for the given time ends the transfer. The time is in whole
        // seconds, rounded up: 1500 ms gives (1500 + 999) / 1000 = 2.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, (options_.stallTimeoutMs + 999) / 1000));
    }
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, request.get());
    // Lets poll() find the request again from the bare easy handle. The raw pointer stays valid
    // because active holds a reference.
    curl_easy_setopt(e, CURLOPT_PRIVATE, request.get());
    // libcurl calls the progress function only with this switched off, and the early size refusal
    // depends on it.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, request.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &HttpRequest::Transfer::onProgress);
    if (postBody) {
        // Copied first because POSTFIELDS keeps only the pointer. The explicit size below spares
        // libcurl from measuring the text.
        t.postBody = *postBody;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi), e) != CURLM_OK) {
        request->finish("cannot start a request");
        return request;
    }
    // Set only once the handle is in the multi handle, so owner_ tells abort() that there is
    // something to detach.
    request->owner_ = this;
    active.push_back(request);
    return request;
}

void Http::detach(HttpRequest& request) {
    if (request.transfer_ && request.transfer_->easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi), request.transfer_->easy);
    }
    active.erase(std::remove_if(active.begin(), active.end(), [&](const auto& r) { return r.get() == &request; }),
                 active.end());
}

// Judges an ended transfer in order: own refusal, libcurl error, redirect, HTTP status. True means
// a redirect put the handle back and the caller must list the request again; false means it is
// finished. The handle must be out of the multi handle on entry.
bool Http::complete(HttpRequest& request, int curlCode) {
    CURL* e = request.transfer_->easy;
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    request.status_ = status;
    // Replaces the progress count, which follows bytes on the wire, with the size of the decoded
    // body.
    request.received_ = request.body_.size();
    std::string error;
    if (!request.refusal_.empty()) {
        error = request.refusal_;
    } else if (curlCode != CURLE_OK) {
        const char* detail = request.transfer_->errorBuffer;
        error = *detail ? detail : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (char* next = nullptr; request.limits_.redirectAllowed && status >= 300 && status < 400 &&
                                     curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next) {
        const std::string address = next;
        // Counted before comparing, so exactly MAX_REDIRECTS redirects may be followed and the
        // next one fails.
        if (++request.redirects_ > MAX_REDIRECTS) {
            error = "too many redirects";
        } else if (!request.limits_.redirectAllowed(address)) {
            error = "redirect to " + originOf(address) + " refused";
        } else {
            // Otherwise the redirect answer's own body would stand before the real one and count
            // towards its size limit.
            request.body_.clear();
            curl_easy_setopt(e, CURLOPT_URL, address.c_str());
            // The easy handle keeps its other options, and libcurl has copied the address, so the
            // local string may go.
            if (curl_multi_add_handle(static_cast<CURLM*>(multi), e) == CURLM_OK) return true;
            error = "cannot start a request";
        }
    } else if (status >= 400) {
        error = fmt::format("HTTP {}", status);
    }
    if (curlCode == CURLE_OPERATION_TIMEDOUT || !request.refusal_.empty() || error.find("redirect") == 0 ||
        error == "too many redirects")
        Log::warning(fmt::format("web request to {} stopped: {}", originOf(request.url_), error));
    // Before finish(), so the copy is written by the time the request reads as done. A failed
    // write is only logged and the request still succeeds.
    if (error.empty() && !request.cacheKey_.empty()) storeInCache(request);
    request.finish(std::move(error));
    return false;
}

void Http::storeInCache(const HttpRequest& request) {
    std::string failed;
    std::filesystem::path file = cacheFile(request.cacheKey_);
    try {
        UserConfigDir::ensure(options_.cacheDir);
        failed = AtomicFile::write(
            file, std::string_view(reinterpret_cast<const char*>(request.body_.data()), request.body_.size()));
    } catch (const std::exception& ex) {
        failed = ex.what();
    }
    if (!failed.empty()) {
        Log::warning("download cache not written: " + failed);
        return;
    }
    trimCache(file);
}

// Drops copies, least recently used first, until the total fits. With a limit of 100 and copies of
// 40, 50 and 30 from oldest to newest, removing the 40 leaves 80 and stops. The copy just written
// is kept even if it is larger than the limit by itself.
void Http::trimCache(const std::filesystem::path& keep) {
    namespace fs = std::filesystem;
    struct Copy {
        fs::path path;
        std::uintmax_t size;
        fs::file_time_type used;
    };
    std::vector<Copy> copies;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(options_.cacheDir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        // Cache files are named by a hash; anything else (a killed writer's temporary file) is swept by its own
        // rule, which spares a live writer's file.
        if (name.size() != 64 || name.find_first_not_of("0123456789abcdef") != std::string::npos) {
            std::string::size_type mark = name.find(".tmp-");
            if (mark != std::string::npos) AtomicFile::removeLeftovers(options_.cacheDir / name.substr(0, mark));
            continue;
        }
        Copy copy{entry.path(), entry.file_size(ec), entry.last_write_time(ec)};
        total += copy.size;
        copies.push_back(std::move(copy));
    }
    if (total <= options_.cacheLimitBytes) return;
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.used < b.used; });
    for (const auto& copy : copies) {
        if (total <= options_.cacheLimitBytes) break;
        if (copy.path == keep) continue;
        // Only a removal that worked lowers the total; after a failed one the loop goes on to the
        // next oldest copy.
        if (fs::remove(copy.path, ec)) total -= copy.size;
    }
}

void Http::poll() {
    if (active.empty()) return;
    auto* m = static_cast<CURLM*>(multi);
    int stillRunning = 0;
    // Does what can be done now and returns without waiting for the network.
    curl_multi_perform(m, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // Read before the handle is removed, because removing it invalidates the message.
        int code = message->data.result;
        curl_multi_remove_handle(m, message->easy_handle);
        auto it = std::find_if(active.begin(), active.end(), [&](const auto& r) { return r.get() == request; });
        if (it == active.end()) continue;
        auto keep = *it;  // the caller may have dropped its handle: finish it before letting go
        active.erase(it);
        // A redirected request rejoins the list and goes on in a later poll(); a finished one
        // loses this last local reference here.
        if (complete(*keep, code)) active.push_back(std::move(keep));
    }
}

}  // namespace engine
