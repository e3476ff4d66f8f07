/*
 * Fetches bundles by name from a web address or a disk folder and hands back a request that ends
 * in either a bundle or an error. Refusals and disk reads are settled before the request is
 * returned; a download is settled by the first isDone() call that finds it finished. That call
 * does the checking and parsing, so a web request makes no progress towards its bundle unless it
 * is polled or awaited. The request keeps a plain pointer to Http, which must outlive it.
 */
#include "engine/services/BundleSource.h"

#include <fmt/format.h>

#include "engine/services/AtomicFile.h"
#include "engine/services/Http.h"

namespace engine {

namespace fs = std::filesystem;

bool BundleRequest::isDone() {
    if (done_) return true;
    if (!download_ || !download_->isDone()) return false;
    // Moved out so the request lets go of the download, and its bytes, once this call ends; from
    // here on `done_` carries the state.
    auto download = std::move(download_);
    if (!download->succeeded()) {
        error_ = fmt::format("bundle {} not loaded: {}", name_, download->error());
        done_ = true;
        return true;
    }
    settle(download->bytes());
    // A copy that failed its check must not answer the next request from the cache.
    if (!bundle_ && http_ && !cacheKey_.empty()) http_->evict(cacheKey_);
    return true;
}

// 1 means ended, not succeeded: a refused or failed request reports it too.
float BundleRequest::progress() const {
    if (done_) return 1.0f;
    return download_ ? download_->progress() : 0.0f;
}

// An empty hash selects the unchecked path. start() lets one through only for the manifest bundle,
// so that rule must hold there.
void BundleRequest::settle(std::vector<std::uint8_t> bytes) {
    bundle_ = hash_.empty() ? ContentBundle::openUnchecked(name_, std::move(bytes), &error_)
                            : ContentBundle::open(name_, std::move(bytes), hash_, &error_);
    if (bundle_) error_.clear();
    done_ = true;
}

UntilAwaiter operator co_await(const std::shared_ptr<BundleRequest>& request) {
    // The lambda holds its own reference, so the request lives as long as the wait does. A null
    // request counts as done and does not block the routine.
    return until([request] { return !request || request->isDone(); });
}

BundleSource::BundleSource(std::string location, Http* http) : location_(std::move(location)), http_(http) {
    remote_ = location_.rfind("http://", 0) == 0 || location_.rfind("https://", 0) == 0;
    if (remote_ && !location_.empty() && location_.back() != '/') location_ += '/';
}

bool BundleSource::safeName(const std::string& name) {
    // The leading-dot test refuses hidden files along with "." and "..".
    if (name.empty() || name == "." || name == ".." || name[0] == '.') return false;
    return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string BundleSource::addressOf(const std::string& name) const {
    // Encoded so that a character such as '?' or '#' in a name stays part of the path.
    if (remote_) return location_ + Http::percentEncode(name);
    return (fs::path(location_) / name).string();
}

std::shared_ptr<BundleRequest> BundleSource::fetch(const std::string& name, const std::string& hash,
                                                   std::uint64_t size) {
    return start(name, hash, true, size);
}

std::shared_ptr<BundleRequest> BundleSource::fetchManifestBundle(const std::string& platform) {
    return start(platform, "", false, 0);
}

std::shared_ptr<BundleRequest> BundleSource::start(const std::string& name, const std::string& hash, bool cached,
                                                   std::uint64_t size) {
    auto request = std::make_shared<BundleRequest>();
    request->name_ = name;
    request->hash_ = hash;
    if (!safeName(name)) {
        request->error_ = fmt::format("bundle name \"{}\" refused", name);
        request->done_ = true;
        return request;
    }
    // `cached` marks an ordinary bundle. With no hash, settle() would take the unchecked path, so
    // the request ends here.
    if (cached && hash.empty()) {
        request->error_ = fmt::format("bundle {} refused: the manifest lists no hash for it", name);
        request->done_ = true;
        return request;
    }
    if (!remote_) {
        auto bytes = AtomicFile::read(addressOf(name));
        if (!bytes) {
            request->error_ = fmt::format("bundle {} not loaded: cannot read {}", name, addressOf(name));
            request->done_ = true;
            return request;
        }
        request->settle(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
        return request;
    }
    if (!http_) {
        request->error_ = fmt::format("bundle {} not loaded: no web requests here", name);
        request->done_ = true;
        return request;
    }
    request->http_ = http_;
    if (cached) {
        // The hash is part of the key, so a bundle rebuilt under the same name misses the old copy
        // and is downloaded again.
        request->cacheKey_ = "bundle:" + name + ":" + hash;
        request->download_ = http_->download(addressOf(name), request->cacheKey_, HttpLimits{.maxBytes = size});
    } else {
        // No cache key is set, so isDone() has nothing to evict if this bundle turns out
        // unreadable.
        request->download_ = http_->get(addressOf(name));
    }
    return request;
}

std::optional<BundleManifest> BundleSource::manifestOf(ContentBundle& bundle, std::string* error) {
    auto asset = bundle.loadAsset(BundleManifest::ASSET_NAME);
    // The type is checked as well as the name, because find() also matches stems: "manifest.json"
    // would answer to "manifest" but has the type text.
    if (!asset || asset->type != BundleAsset::MANIFEST) {
        if (error) *error = fmt::format("bundle {} holds no manifest", bundle.name());
        return std::nullopt;
    }
    return BundleManifest::parse(asset->text(), error);
}

}  // namespace engine
