/*
 * Turns channel text into a checked JSON object, asks the installed provider which states are
 * current, and calls a handler behind a guard that turns its failure into a log line and a false
 * answer. The text passes the size limit first, then the parse, the log line and the object check,
 * so a refusal at one step spares the later ones. The receive methods are const but reuse one line
 * buffer, which ties the text overload to a single thread; isMessageOf touches no member and
 * stands apart from that.
 */
#include "session/routing/ChannelRouter.h"

#include <fmt/format.h>

#include <stdexcept>

#include "base/Debug.h"
#include "base/Redaction.h"
#include "engine/Ref.h"
#include "session/InvalidOperationException.h"

engine::Subscription ChannelRouter::setStateProvider(std::function<RouteStates()> provider) {
    provider_ = std::move(provider);
    // Each provider gets its own number, so a late Subscription cannot remove its successor: with
    // provider 2 installed, the end of Subscription 1 finds 1 != 2 and does nothing.
    const std::uint64_t id = ++providerId_;
    return engine::Subscription(anchor_, [this, id] {
        if (providerId_ == id) provider_ = nullptr;
    });
}

RouteStates ChannelRouter::state() const {
    if (!provider_) return ANY_STATE;
    try {
        return provider_();
    } catch (const std::exception& failure) {
        Debug::LogException(std::runtime_error(name_ + ": the state provider failed: " + failure.what()));
        // Zero shares no bit with any mask, whereas ANY_STATE would let every row run.
        return 0;
    }
}

std::optional<JSONNode> ChannelRouter::receive(std::string_view text) const {
    // A text of exactly the limit still passes.
    if (maxMessageBytes > 0 && text.size() > maxMessageBytes) {
        Debug::LogWarning(
            fmt::format("{}: a message of {} bytes refused (more than {})", name_, text.size(), maxMessageBytes));
        return std::nullopt;
    }
    JSONParseResult parsed = JSONNode::parse(text);
    // The line is written from what the rows will read, so its secrets are the ones the rows see.
    std::string& line = line_;  // kept between messages, so a line costs no allocation
    line.assign(name_).append(": ");
    if (parsed)
        Redaction::appendMessageTree(line, parsed.node(), text);
    else
        line.append(Redaction::message(text));
    Debug::Log(line);
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    if (line.capacity() > KEPT_LINE_BYTES) std::string().swap(line);  // a long message's room is not kept
    if (!parsed) {
        Debug::LogWarning(fmt::format("{}: not JSON ({} at byte {})", name_, parsed.error(), parsed.errorOffset()));
        return std::nullopt;
    }
    if (!parsed.node().isObject()) {
        Debug::LogWarning(name_ + ": not a JSON object");
        return std::nullopt;
    }
    return std::move(parsed).node();
}

bool ChannelRouter::receive(const JSONNode& message) const {
    Debug::Log(name_ + ": " + Redaction::messageTree(message));
    if (message.isObject()) return true;
    Debug::LogWarning(name_ + ": not a JSON object");
    return false;
}

void ChannelRouter::logUnhandled(std::string_view evt, bool refused, RouteStates state, std::string_view about) const {
    const std::string suffix = about.empty() ? std::string() : " " + std::string(about);
    if (refused) {
        // The state is written in hex, so bit 2 alone reads 0x4.
        Debug::LogWarning(fmt::format("{}: evt \"{}\"{} not allowed in state {:#x}", name_, evt, suffix, state));
    } else {
        Debug::LogWarning(fmt::format("{}: no row for evt \"{}\"{}", name_, evt, suffix));
    }
}

namespace {

// Whether `"evt"` stands somewhere in the text with the value `evt`, bare or quoted: a look at the text that most
// messages fail at once.
bool mayBeMessageOf(std::string_view text, std::string_view evt) {
    constexpr std::string_view KEY = "\"evt\"";
    // An "evt" that is no key, such as a value, has no colon after it, and the search goes on
    // behind it. In {"evt" : "abc"} the key is found at 1, the colon at 7, the quote at 9, and the
    // comparison starts at 10.
    for (std::size_t at = text.find(KEY); at != std::string_view::npos; at = text.find(KEY, at + 1)) {
        std::size_t i = at + KEY.size();
        auto blanks = [&] {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
        };
        blanks();
        if (i >= text.size() || text[i] != ':') continue;
        ++i;
        blanks();
        if (i < text.size() && text[i] == '"') ++i;
        // Only a prefix is compared, so "abc" also matches "abcd"; the parse in isMessageOf
        // settles it.
        if (text.substr(i, evt.size()) == evt) return true;
    }
    return false;
}

}  // namespace

bool ChannelRouter::isMessageOf(std::string_view text, std::string_view evt, std::size_t maxBytes) {
    if (text.size() > maxBytes || !mayBeMessageOf(text, evt)) return false;
    JSONParseResult parsed = JSONNode::parse(text);
    // Reads the top-level evt, which rules out a match found in a nested object.
    return parsed && parsed.node().isObject() && parsed.node().getString("evt") == evt;
}

bool ChannelRouter::run(const MessageRow::Handler& handler, std::string_view evt, JSONNode& message) const {
    const auto report = [&](std::string_view reason) {
        Debug::LogException(std::runtime_error(fmt::format("{}: evt \"{}\" failed: {}", name_, evt, reason)));
    };
    // The order of the catches counts: std::exception placed first would take any type derived
    // from it.
    try {
        handler(message);
        return true;
    } catch (const InvalidOperationException&) {
        throw;
    } catch (const engine::DeadReference& failure) {
        // A dead reference that was already reported adds no line, yet the run still counts as
        // failed.
        if (failure.firstReport()) report(failure.what());
    } catch (const std::exception& failure) {
        report(failure.what());
    } catch (...) {
        report("unknown exception");
    }
    return false;
}
