/*
 * Settles a spin in two steps: "rlm" takes the stakes, draws the number and keeps the win aside,
 * and "frl" with the same id pays it. `waiting_` ties the two together and is cleared on payment,
 * so a repeated "frl" gets nothing. Refused requests return before any state changes.
 */
#include "RouletteWheel.h"

#include <limits>

#include "Json.h"

namespace devserver {

namespace {

// "n;n;...;" as whole numbers; none when a piece is not one.
std::optional<std::vector<std::int64_t>> numbersOf(const std::string& text) {
    // Each number needs its closing ";": "5;10;" gives 5 and 10, "5;10" gives none. An empty text
    // gives an empty list, which answer() refuses.
    std::vector<std::int64_t> out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t at = text.find(';', from);
        if (at == std::string::npos) return std::nullopt;
        const std::string piece = text.substr(from, at - from);
        // Ten digits at most keep stoll within range, and a sign is no digit.
        if (piece.empty() || piece.size() > 10 || piece.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        out.push_back(std::stoll(piece));
        from = at + 1;
    }
    return out;
}

std::string field(const rapidjson::Value& message, const char* key) {
    if (!message.IsObject() || !message.HasMember(key)) return {};
    const rapidjson::Value& v = message[key];
    return v.IsString() ? std::string(v.GetString(), v.GetStringLength()) : scalarText(v);
}

}  // namespace

RouletteWheel::RouletteWheel(const RouletteConfig& config, std::uint32_t seed)
    : config_(config), random_(seed), gold_(config.gold) {}

int RouletteWheel::draw() {
    if (config_.numbers.empty()) return std::uniform_int_distribution<int>(0, 36)(random_);
    // The modulo starts the list again: of two numbers, the third spin takes the first.
    int n = config_.numbers[nextNumber_ % config_.numbers.size()];
    ++nextNumber_;
    return n;
}

std::vector<std::string> RouletteWheel::answer(const rapidjson::Value& message) {
    const std::string evt = field(message, "evt");
    if (evt == "rlm") {
        auto amounts = numbersOf(field(message, "OV")), numbers = numbersOf(field(message, "Num"));
        if (!amounts || !numbers || amounts->size() != numbers->size() || amounts->empty()) return {};
        std::int64_t stake = 0;
        for (std::size_t i = 0; i < numbers->size(); ++i) {
            if ((*numbers)[i] > 36 || (*amounts)[i] < 1) return {};
            stake += (*amounts)[i];
        }
        // Checked before the draw, so a refused request uses up no number.
        if (stake > gold_) return {};
        const int n = draw();
        pendingWin_ = 0;
        for (std::size_t i = 0; i < numbers->size(); ++i)
            if ((*numbers)[i] == n) pendingWin_ += 36 * (*amounts)[i];
        gold_ -= stake;
        waiting_ = ++lastId_;
        return {"{\"evt\":\"rl\",\"N\":" + std::to_string(n) + ",\"id\":" + std::to_string(lastId_) +
                ",\"OV\":" + std::to_string(gold_) + "}"};
    }
    if (evt == "frl") {
        if (!waiting_ || field(message, "id") != std::to_string(*waiting_)) return {};
        waiting_.reset();
        // The win is capped at the 32-bit maximum before it is both added and sent, so the gold
        // and the message agree.
        const std::int64_t win = std::min<std::int64_t>(pendingWin_, std::numeric_limits<std::int32_t>::max());
        gold_ += win;
        return {"{\"evt\":\"frl\",\"AG\":" + std::to_string(win) + "}"};
    }
    return {};
}

}  // namespace devserver
