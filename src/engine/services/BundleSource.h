#pragma once
// Where content bundles come from: a bundle folder served over HTTP (downloads kept in the cache by the bundle's
// hash) or a folder on disk. Every bundle is checked against the manifest's hash before it is handed out; a
// cached copy that fails the check is dropped from the cache.
//
//     auto request = source.fetch("scenes", manifest.hash("scenes"));
//     co_await request;
//     if (auto bundle = request->bundle()) ...; else Log::error(request->error());
#include <memory>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "engine/services/BundleManifest.h"
#include "engine/services/ContentBundle.h"

namespace engine {

class Http;
class HttpRequest;

class BundleRequest {
  public:
    // Main thread; turns true once the download has ended and the bundle was checked.
    bool isDone();
    const std::string& name() const { return name_; }
    // Empty when the bundle is there.
    const std::string& error() const { return error_; }
    std::shared_ptr<ContentBundle> bundle() const { return bundle_; }
    float progress() const;

  private:
    friend class BundleSource;
    void settle(std::vector<std::uint8_t> bytes);

    std::string name_;
    std::string hash_;  // empty: not checked (the manifest bundle)
    std::string cacheKey_;
    Http* http_ = nullptr;
    std::shared_ptr<HttpRequest> download_;
    bool done_ = false;
    std::string error_;
    std::shared_ptr<ContentBundle> bundle_;
};

UntilAwaiter operator co_await(const std::shared_ptr<BundleRequest>& request);

class BundleSource {
  public:
    // `location`: an http(s) address of the bundle folder (a trailing '/' is added when missing), which needs
    // `http`; anything else is a folder on disk.
    BundleSource(std::string location, Http* http);

    // A bundle checked against `hash`, cached under it.
    // `size`: the bundle's bytes as the manifest tells them (0: not told); a download past it is refused.
    std::shared_ptr<BundleRequest> fetch(const std::string& name, const std::string& hash, std::uint64_t size = 0);
    // The manifest bundle (named after the platform), downloaded afresh each time and not checked.
    std::shared_ptr<BundleRequest> fetchManifestBundle(const std::string& platform);
    // The manifest asset of a manifest bundle.
    static std::optional<BundleManifest> manifestOf(ContentBundle& bundle, std::string* error);

    std::string addressOf(const std::string& name) const;
    bool remote() const { return remote_; }
    // Names come from a manifest over the network: only plain file names are fetched.
    static bool safeName(const std::string& name);

  private:
    std::shared_ptr<BundleRequest> start(const std::string& name, const std::string& hash, bool cached,
                                         std::uint64_t size);

    std::string location_;
    Http* http_;
    bool remote_;
};

}  // namespace engine
