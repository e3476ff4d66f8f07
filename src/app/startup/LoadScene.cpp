/*
 * Waits for the bundle manifest, then loads the listed bundles strictly one after another and
 * opens the login scene after the last. start() registers the optional variant and starts run(), a
 * routine that suspends on polls of the BundleManager instead of blocking.
 */
#include "app/startup/LoadScene.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "app/startup/BundleManager.h"
#include "base/Debug.h"
#include "engine/Scenes.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

void LoadScene::start() {
    SuperScene::start();
    // The variant goes in before run() asks for a bundle, because the name to download is chosen
    // from the registered variants.
    if (!optionalVariantBundle.empty() && !optionalVariantName.empty())
        if (BundleManager* manager = BundleManager::instance())
            manager->RegisterVariant(optionalVariantBundle, optionalVariantName);
    startRoutine(run());
}

engine::Routine LoadScene::run() {
    co_await engine::until([] {
        BundleManager* manager = BundleManager::instance();
        return manager && manager->isReady();
    });
    if (status) status->setText(STARTING);
    if (slider) slider->setValue(0);
    const int n = static_cast<int>(sceneBundles.size());
    // An empty list skips the loop, so the division by n below never meets zero.
    for (count = 0; count < n; ++count) {
        std::string caption = LOADING + std::to_string(count + 1) + "/" + std::to_string(n);
        if (status) status->setText(caption);
        Debug::Log(caption);
        if (slider) slider->setValue((static_cast<float>(count) + 0.5f) / static_cast<float>(n));
        loadingBundle_ = sceneBundles[static_cast<std::size_t>(count)].sceneBundle;
        // The answer is not needed: the wait below polls until the bundle is in, however often its
        // load is retried.
        BundleManager::instance()->LoadBundle(loadingBundle_);
        // The wait's predicate holds nothing that needs destroying: the compiler's coroutines mishandle such
        // temporaries of a co_await inside a loop.
        co_await engine::until([this] {
            BundleManager* manager = BundleManager::instance();
            return manager && manager->IsBundleLoaded(loadingBundle_);
        });
    }
    if (status) status->setText(DONE);
    Debug::Log(DONE);
    engine::Scenes::load(GameApplication::LOGINSCENE);
}
