#pragma once
// Static helpers every subsystem calls: the callback shapes, the timed steps, avatar addresses, removal of
// Vietnamese diacritics, chat line breaking and the language section of server texts; the number formats and
// byte helpers come from BaseUtils.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/BaseUtils.h"

namespace engine {
struct SpriteImage;
class Routine;
}  // namespace engine

class Utils : public BaseUtils {
  public:
    using Executor = std::function<void()>;
    using ExeOneStringParam = std::function<void(const std::string& result)>;
    using ExeOneSpriteParam = std::function<void(std::shared_ptr<const engine::SpriteImage> sprite)>;

    // Timed steps: only built here; the caller starts the routine on the component that should own it (the table
    // scene, the current scene, a widget), and stopping or destroying that component drops the steps not yet run.
    static engine::Routine cr_runDelayed(float delayingTime, Executor exe);
    static engine::Routine cr_runDelayed(float delayingTime, Executor exe, float playingTime, Executor afterExe);
    static engine::Routine cr_runDelayed(std::vector<float> time, std::vector<Executor> exe);
    // The application's connection keeps its received packets for `seconds`, then takes them again. The
    // reopening is not tied to a scene, so a scene left meanwhile cannot leave the connection closed.
    static void holdPackets(float seconds);

    // Every occurrence of `what`, left to right; a replacement is not searched again.
    static std::string replaceAll(std::string text, std::string_view what, std::string_view with);
    static std::string ConvertToUnsign(std::string_view str);
    static std::string autoLineBreakingString(std::string_view input);

    template <typename T>
    static bool ContainsAllItems(const std::vector<T>& a, const std::vector<T>& b) {
        return std::all_of(b.begin(), b.end(),
                           [&](const T& item) { return std::find(a.begin(), a.end(), item) != a.end(); });
    }

    static std::string buildAvatar(std::string_view uid, int av);
    static std::string buildAvatar(int avaNO);
    static std::string buildFBAvatar(std::string_view fbID);
    // The social picture of a picture link holding "fb." and a social id; empty when it holds none, or when the
    // id is not all digits (nothing else goes into the address).
    static std::string socialAvatarOf(std::string_view link);

    static std::string getStartTag(std::string_view lan);
    static std::string getEndTag(std::string_view lan);
    static std::string getStartTag();
    static std::string getEndTag();
    // The section of the current language, else the English one, else the whole text.
    static std::string getlocalstring(std::string_view input);
    static std::string getlocalstring(std::string_view input, std::string_view language);
};
