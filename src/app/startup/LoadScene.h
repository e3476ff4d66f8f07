#pragma once
// The loading screen's controller: once the manifest is in, it loads the listed bundles one by one behind the
// progress bar ("Đang tải 1/4" at 0.125, ... "Đang tải 4/4" at 0.875) and then opens the login scene.
#include <string>
#include <vector>

#include "app/scene/SuperScene.h"
#include "engine/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

struct SceneBundleObject {
    std::string sceneBundle;  // the bundle to load
    std::string sceneName;    // not read
};

class LoadScene : public SuperScene {
  public:
    static constexpr const char* STARTING = "Bắt đầu tải dữ liệu";
    static constexpr const char* LOADING = "Đang tải ";
    static constexpr const char* DONE = "Cập nhật dữ liệu thành công";

    std::vector<SceneBundleObject> sceneBundles;
    // A variant to register before loading; both empty: none.
    std::string optionalVariantBundle, optionalVariantName;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Slider> slider;
    int count = 0;

    bool isLoadingScene() const override { return true; }
    void start() override;

  private:
    engine::Routine run();

    std::string loadingBundle_;
};
