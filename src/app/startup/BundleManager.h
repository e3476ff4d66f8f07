#pragma once
// Start-up and content bundles. The first manager made becomes the one for the whole process (kept across scene
// changes; a later one removes itself). When it is made it checks that the network is reachable and pings a
// public address (no answer within 2.0 s counts as no internet), then downloads the manifest from the content host;
// after that it serves content bundles: each is downloaded through the cache by its manifest hash, checked against
// it, loaded after its dependencies, in the variant registered for it, and handed to the backend so that its
// sprites and sounds can be drawn and played.
//
// Any failure on the way (no internet, the manifest or a bundle not downloaded, a bundle that fails its hash, a
// manifest bundle without its manifest) opens the start-up error dialog: Retry tries again (the whole check for a
// failed start-up, the bundle for a failed bundle), Quit ends the application.
//
// Bundle folder: <content host>/bundle/<edition folder>/Android/; the manifest is the bundle "Android" in it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/services/BundleManifest.h"

class SDialog;

namespace engine {
struct BundleAsset;
class BundleSource;
class ContentBundle;
class Ping;
}  // namespace engine

class BundleManager : public engine::Behaviour {
  public:
    static constexpr bool allowCarrierDataNetwork = true;
    static constexpr double waitingTime = 2.0;  // the ping's time limit unless the settings give another
    static constexpr const char* PLATFORM = "Android";
    static constexpr const char* OBJECT_NAME = "BundleManager";

    static BundleManager* instance();

    engine::Ref<SDialog> dialogInstance;
    std::shared_ptr<engine::Ping> ping;
    double pingStartTime = 0;
    // Loaded bundles by the name they were asked for (before a variant took its place).
    std::map<std::string, std::shared_ptr<engine::ContentBundle>> bundles;
    std::map<std::string, std::string> bundleVariants;
    std::optional<engine::BundleManifest> manifest;
    std::string platform;

    bool isReady() const { return manifest.has_value(); }
    bool IsBundleLoaded(const std::string& bundleName) const { return bundles.count(bundleName) != 0; }
    // True when the bundle is loaded; otherwise starts its load and answers false at once (poll IsBundleLoaded).
    bool LoadBundle(const std::string& bundleName);
    void RegisterVariant(const std::string& bundleName, const std::string& variantName);
    // None when the bundle is not loaded or holds no such asset.
    std::shared_ptr<const engine::BundleAsset> GetAssetFromBundle(const std::string& bundleName,
                                                                  const std::string& assetName) const;

    // The edition's bundle folder ("sb_1074") and the address of the bundle folder.
    static std::string version();
    static std::string pathToBundles();

    void awake() override;
    void update() override;
    // Each step while its ping runs (a ping has no wake); nothing once it has answered.
    engine::Due nextDue() const override { return ping ? engine::Due::step() : engine::Due::never(); }
    void onDisable() override;
    ~BundleManager() override;

  private:
    void startUp();
    void internetAvailable();
    void noInternet();
    // The start-up error dialog; Retry runs `retry` once the dialog has closed.
    void showErrorDialog(std::function<void()> retry);
    // The name to download for a bundle: its registered variant when the manifest lists one.
    std::string remoteName(const std::string& bundleName) const;
    engine::Routine loadManifest();
    engine::Routine loadRequested(std::string bundleName);
    // A bundle after its dependencies; `failed` is set when one of them does not load.
    engine::Routine loadBundle(std::string bundleName, std::shared_ptr<bool> failed);
    // One bundle alone; a second ask of a bundle being fetched waits for the first.
    engine::Routine loadOne(std::string bundleName, std::shared_ptr<bool> failed);

    std::unique_ptr<engine::BundleSource> source_;
    std::set<std::string> loading_;
    std::vector<std::string> toRetry_;
};
