#pragma once
// The helpers of Utils that need nothing above the base layer: number formats of gold amounts, the bytes of
// outgoing packets and base64 of web-service replies. The session calls them here; everything above reaches them
// through Utils, which adds the helpers that need the engine, the texts or the application.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BaseUtils {
  public:
    using Bytes = std::vector<std::uint8_t>;

    // Compact form: 1.5K, 12.35M; "...." beyond 1,999,999,999. `withDolarSign` changes nothing.
    static std::string formatCurrency(std::int64_t value, bool withDolarSign = false);
    // Groups of three digits separated by ",".
    static std::string formatNumber(std::int64_t ag);
    // As formatNumber with "+" for positive amounts; "0" for zero.
    static std::string formatNumberWithSign(std::int64_t ag);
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
};
