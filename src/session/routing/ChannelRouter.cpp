#include "session/routing/ChannelRouter.h"

#include <fmt/format.h>

#include <stdexcept>

#include "base/Debug.h"
#include "base/Redaction.h"
#include "engine/Ref.h"
#include "session/InvalidOperationException.h"

engine::Subscription ChannelRouter::setStateProvider(std::function<RouteStates()> provider) {
    provider_ = std::move(provider);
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
        return 0;
    }
}

std::optional<JSONNode> ChannelRouter::receive(std::string_view text) const {
    if (maxMessageBytes > 0 && text.size() > maxMessageBytes) {
        Debug::LogWarning(fmt::format("{}: a message of {} bytes refused (more than {})", name_, text.size(),
                                      maxMessageBytes));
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
        Debug::LogWarning(fmt::format("{}: evt \"{}\"{} not allowed in state {:#x}", name_, evt, suffix, state));
    } else {
        Debug::LogWarning(fmt::format("{}: no row for evt \"{}\"{}", name_, evt, suffix));
    }
}

bool ChannelRouter::run(const MessageRow::Handler& handler, std::string_view evt, JSONNode& message) const {
    const auto report = [&](std::string_view reason) {
        Debug::LogException(std::runtime_error(fmt::format("{}: evt \"{}\" failed: {}", name_, evt, reason)));
    };
    try {
        handler(message);
        return true;
    } catch (const InvalidOperationException&) {
        throw;
    } catch (const engine::DeadReference& failure) {
        if (failure.firstReport()) report(failure.what());
    } catch (const std::exception& failure) {
        report(failure.what());
    } catch (...) {
        report("unknown exception");
    }
    return false;
}
