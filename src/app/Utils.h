#pragma once
// Static helpers every subsystem calls: the callback shapes, number formats of gold amounts, bytes for outgoing
// packets, base64 of web-service replies, avatar addresses, removal of Vietnamese diacritics, chat line breaking
// and the language section of server texts.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
class Routine;
}  // namespace engine

class Utils {
  public:
    using Executor = std::function<void()>;
    using ExeOneStringParam = std::function<void(const std::string& result)>;
    using ExeOneSpriteParam = std::function<void(std::shared_ptr<engine::Sprite> sprite)>;
    using Bytes = std::vector<std::uint8_t>;

    // Timed steps: only built here; the caller starts the routine on the component that should own it (the table
    // scene, the current scene, a widget), and stopping or destroying that component drops the steps not yet run.
    static engine::Routine cr_runDelayed(float delayingTime, Executor exe);
    static engine::Routine cr_runDelayed(float delayingTime, Executor exe, float playingTime, Executor afterExe);
    static engine::Routine cr_runDelayed(std::vector<float> time, std::vector<Executor> exe);

    // Compact form: 1.5K, 12.35M; "...." beyond 1,999,999,999. `withDolarSign` changes nothing.
    static std::string formatCurrency(int value, bool withDolarSign = false);
    // Groups of three digits separated by ",".
    static std::string formatNumber(int ag);
    // As formatNumber with "+" for positive amounts; "0" for zero.
    static std::string formatNumberWithSign(int ag);
    static std::string formatPositiveNumber(std::int64_t pag);

    static Bytes getBytesUTF8(std::string_view str);
    static Bytes getBytes(std::string_view str);
    // Most significant byte first.
    static Bytes IntToByteArray(int value);
    // A text in the remoting binary format: header, one string record, end. None gives none.
    static std::optional<Bytes> ObjectToByteArray(const std::optional<std::string>& obj);
    // RFC 4648, standard alphabet, padding required; std::invalid_argument when the text is not base64.
    static std::string base64_decode(std::string_view str);
    static bool IsDigitsOnly(std::string_view str);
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

    static std::string getStartTag(std::string_view lan);
    static std::string getEndTag(std::string_view lan);
    static std::string getStartTag();
    static std::string getEndTag();
    // The section of the current language, else the English one, else the whole text.
    static std::string getlocalstring(std::string_view input);
    static std::string getlocalstring(std::string_view input, std::string_view language);
};
