/*
 * Checks the connection, loads the bundle manifest, and then loads content bundles on request and
 * passes them to the engine's backend. Control runs from awake() to startUp(), which starts a
 * ping; update() polls it and goes on to loadManifest() or to the error dialog. LoadBundle() works
 * only once the manifest is there. Failures end in showErrorDialog(), whose Retry runs startUp()
 * again or asks again for the bundles that failed. `bundles` holds what is loaded and `loading_`
 * the names being fetched, both keyed by the name asked for.
 */
#include "app/startup/BundleManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/GameApplication.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/SDialog.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/services/BundleAsset.h"
#include "engine/services/BundleSource.h"
#include "engine/services/ContentBundle.h"
#include "engine/services/Device.h"
#include "engine/services/NetProbes.h"
#include "engine/services/Settings.h"
#include "texts/Strings.h"

namespace {

engine::Ref<BundleManager>& current() {
    static engine::Ref<BundleManager> manager;
    return manager;
}

}  // namespace

BundleManager* BundleManager::instance() {
    return current().get();
}

std::string BundleManager::version() {
    return GameApplication::bundleFolder();
}

// With a host the result is host/bundle/version/platform/, and without one just platform/. Both
// forms end in a slash.
std::string BundleManager::pathToBundles() {
    std::string host = GameApplication::contentBundleHost();
    if (host.empty()) return std::string(PLATFORM) + "/";
    return host + "/bundle/" + version() + "/" + PLATFORM + "/";
}

BundleManager::~BundleManager() = default;

void BundleManager::awake() {
    // A second manager, for instance from a scene loaded again, removes its own node and returns
    // before startUp(), so the first keeps its bundles and downloads.
    if (current() && current().get() != this) {
        node().destroy();
        return;
    }
    current() = *this;
    engine::Scenes::keepAcrossLoads(node());
    startUp();
}

// Runs at the start and again on Retry, so it first drops the manifest, dialog and ping of the
// last attempt.
void BundleManager::startUp() {
    platform = PLATFORM;
    bundles.clear();
    // The variants registered stay: a Retry loads the same picture size as the first attempt would have.
    manifest.reset();
    source_ = std::make_unique<engine::BundleSource>(pathToBundles(), &engine::Engine::current().http());
    if (dialogInstance) dialogInstance->layer().close();
    ui::ModalOptions options;
    options.keepAcrossScenes = true;
    options.onEscape = [this] {
        if (dialogInstance) dialogInstance->escape();
    };
    // Opened ahead of need and kept across scenes; showErrorDialog() only fills and shows it.
    dialogInstance =
        ModalPanel::open<SDialog>("prefabs/" + GameApplication::dialogTemplate(), ui::ModalKind::DIALOG, options);
    ping.reset();
    engine::Reachability reach = engine::NetProbes::current().reachability();
    // A carrier data connection counts as no connection unless allowCarrierDataNetwork is set.
    if (reach == engine::Reachability::NotReachable ||
        (!allowCarrierDataNetwork && reach == engine::Reachability::ViaCarrierDataNetwork)) {
        noInternet();
        return;
    }
    ping = engine::NetProbes::current().ping(GameApplication::setting(engine::Settings::PING_ADDRESS));
    pingStartTime = engine::Time::realtimeSinceStartup();
}

// Idle unless a ping is under way. The ping is dropped before either outcome is handled, so each
// ping leads to one outcome only.
void BundleManager::update() {
    if (!ping) return;
    double limit = waitingTime;
    // The setting overrides waitingTime. Text that std::stod cannot read keeps waitingTime, while
    // "2.5s" counts as 2.5, since stod reads the leading number.
    std::string configured = GameApplication::setting(engine::Settings::PING_TIME_LIMIT);
    if (!configured.empty()) {
        try {
            limit = std::stod(configured);
        } catch (const std::exception&) {
        }
    }
    // Tested before the time limit, so an answer that is there when the limit passes still counts
    // as success.
    if (ping->isDone()) {
        ping.reset();
        internetAvailable();
    } else if (engine::Time::realtimeSinceStartup() - pingStartTime >= limit) {
        ping.reset();
        noInternet();
    }
}

void BundleManager::internetAvailable() {
    Debug::Log("Internet is available! ;)");
    startRoutine(loadManifest());
}

void BundleManager::noInternet() {
    Debug::Log("No Internet :(");
    showErrorDialog([this] { startUp(); });
}

void BundleManager::showErrorDialog(std::function<void()> retry) {
    if (!dialogInstance) return;
    const Strings& texts = *Strings::instance();
    DialogInfo info = DialogInfo::OKCancelDialog();
    info.content = texts.dialog_common_require_internet();
    info.positiveText = texts.common_retry();
    info.negativeText = texts.common_confirm_quit_app_ok();
    info.ePositive = std::move(retry);
    info.eNegative = [] { engine::Device::quit(); };
    dialogInstance->show(info);
    // Without an answer nothing goes on: the dialog has no close button to leave the loading screen waiting.
    dialogInstance->invisibleXbutton();
    dialogInstance->bringToFront();
}

engine::Routine BundleManager::loadManifest() {
    Debug::Log("Loading Manifest");
    Debug::Log(source_->addressOf(platform));
    auto request = source_->fetchManifestBundle(platform);
    co_await request;
    std::shared_ptr<engine::ContentBundle> bundle = request->bundle();
    std::string error = request->error();
    // Stays empty both when the bundle did not arrive and when it holds no manifest, so one branch
    // handles both; `error` then has the text for the case at hand.
    std::optional<engine::BundleManifest> loaded;
    if (bundle) loaded = engine::BundleSource::manifestOf(*bundle, &error);
    if (!loaded) {
        Debug::Log(error);
        Debug::Log("There was an error loading manifest");
        // A manifest bundle without its manifest leaves nothing to load either: the user may try again.
        showErrorDialog([this] { startUp(); });
        co_return;
    }
    // Set before the wait for the next frame, so LoadBundle() accepts requests from here on, while
    // the manifest's own bundle is unloaded a frame later.
    manifest = std::move(loaded);
    co_await engine::nextFrame();
    bundle->unload();
    Debug::Log("Manifest loaded successfully");
}

// The first registration for a bundle stands; a later one is logged and ignored, even if it names
// the same variant.
void BundleManager::RegisterVariant(const std::string& bundleName, const std::string& variantName) {
    if (bundleVariants.count(bundleName)) {
        Debug::Log(
            fmt::format("Variant for {0} cannot be added. {1} already registered. Two vartiants of same bundle "
                        "cannot be loaded (this is a safety check)",
                        bundleName, variantName));
        return;
    }
    bundleVariants[bundleName] = variantName;
}

// Picks the name to fetch. With "hd" registered for "cards", a request for "cards.sd" has the base
// "cards" and gives "cards.hd" if the manifest lists it, otherwise "cards.sd" unchanged. A name
// without a dot is its own base.
std::string BundleManager::remoteName(const std::string& bundleName) const {
    std::string base = bundleName.substr(0, bundleName.find('.'));
    auto variant = bundleVariants.find(base);
    if (variant == bundleVariants.end() || !manifest) return bundleName;
    std::string candidate = base + "." + variant->second;
    auto listed = manifest->allBundlesWithVariant();
    return std::find(listed.begin(), listed.end(), candidate) != listed.end() ? candidate : bundleName;
}

// True only if the bundle is already loaded. False means either that a load has just been started
// or that there is no manifest yet, so the caller has to ask again later.
bool BundleManager::LoadBundle(const std::string& bundleName) {
    if (IsBundleLoaded(bundleName)) return true;
    if (!manifest) {
        Debug::LogError("bundle " + bundleName + " asked for before the manifest is loaded");
        return false;
    }
    startRoutine(loadRequested(bundleName));
    return false;
}

engine::Routine BundleManager::loadRequested(std::string bundleName) {
    // The routines return no value, so a shared flag carries a failure up from loadOne() through
    // loadBundle().
    auto failed = std::make_shared<bool>(false);
    co_await loadBundle(bundleName, failed);
    if (!*failed) co_return;
    // The loading screen waits for this bundle: offer Retry rather than leave it waiting for ever.
    if (std::find(toRetry_.begin(), toRetry_.end(), bundleName) == toRetry_.end()) toRetry_.push_back(bundleName);
    showErrorDialog([this] {
        // The names are moved out first, because LoadBundle() starts new routines that may add to
        // toRetry_ again. One Retry covers all bundles that have failed so far.
        auto names = std::move(toRetry_);
        toRetry_.clear();
        for (const auto& name : names) LoadBundle(name);
    });
}

engine::Routine BundleManager::loadBundle(std::string bundleName, std::shared_ptr<bool> failed) {
    // The manifest's list is already complete (every dependency, direct or not, once, in order; a cycle cut
    // where it closes): each is fetched on its own, so bundles that need each other cannot wait for each other.
    std::vector<std::string> order = manifest->allDependencies(bundleName);
    // The bundle goes last, after its dependencies: if A needs B and C, the order is B, C, A. The
    // first failure ends the loop, so A is then not fetched.
    order.push_back(bundleName);
    for (const auto& name : order) {
        co_await loadOne(name, failed);
        if (*failed) co_return;
    }
}

engine::Routine BundleManager::loadOne(std::string bundleName, std::shared_ptr<bool> failed) {
    if (IsBundleLoaded(bundleName)) co_return;
    if (loading_.count(bundleName)) {
        // One download of a bundle at a time: a second ask waits for the first. (The predicate holds a pointer,
        // not a copy: the compiler's coroutines mishandle temporaries that need destroying in a co_await.)
        const std::string* waitingFor = &bundleName;
        co_await engine::until([this, waitingFor] { return loading_.count(*waitingFor) == 0; });
        // The wait ends on failure as well as success, so the result is checked here and the other
        // download's failure is passed on.
        if (!IsBundleLoaded(bundleName)) *failed = true;
        co_return;
    }
    // Entered before the first co_await, so a second ask during the download finds it and waits.
    loading_.insert(bundleName);
    // Only the fetch, its hash and its size use the variant's name.
    std::string remote = remoteName(bundleName);
    std::string hash = manifest->hash(remote);
    Debug::Log("Beginning to load " + bundleName + " / " + hash);
    auto request = source_->fetch(remote, hash, manifest->size(remote));
    co_await request;
    // Erased before the result is examined, so a failed download does not leave others waiting.
    // There is no co_await between here and the entry in `bundles`, so a waiter never sees a state
    // in between.
    loading_.erase(bundleName);
    std::shared_ptr<engine::ContentBundle> bundle = request->bundle();
    if (!bundle) {
        Debug::Log(request->error());
        *failed = true;
        co_return;
    }
    Debug::Log("Finished loading " + bundleName);
    // Stored under the name asked for, not the variant fetched, so callers need not know which
    // variant was chosen.
    bundles[bundleName] = bundle;
    engine::Engine::current().backend().addBundle(bundle);
}

// Looks only among loaded bundles and starts no download; a bundle that is not loaded gives null.
std::shared_ptr<const engine::BundleAsset> BundleManager::GetAssetFromBundle(const std::string& bundleName,
                                                                             const std::string& assetName) const {
    auto it = bundles.find(bundleName);
    return it == bundles.end() ? nullptr : it->second->loadAsset(assetName);
}

void BundleManager::onDisable() {
    // A second manager turned away in awake() is not in the slot and leaves here.
    if (current().get() != this) return;
    Debug::Log("Unloading Bundles");
    // Unloaded one by one first, because clearing the map only gives up this manager's shared
    // pointers.
    for (auto& [name, bundle] : bundles) bundle->unload();
    bundles.clear();
    Debug::Log("Bundles Unloaded");
}
