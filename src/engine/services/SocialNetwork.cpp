#include "engine/services/SocialNetwork.h"

namespace engine {

namespace {
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}
}  // namespace

SocialResult RecordingSocialNetwork::answer(const std::string& body) const {
    if (!available) return {false, NOT_AVAILABLE, {}};
    return {true, {}, body};
}

void RecordingSocialNetwork::init(std::function<void()> onInitialised) {
    calls.push_back("init");
    initialised = available;
    if (onInitialised) onInitialised();
}

void RecordingSocialNetwork::signInWithReadPermissions(const std::vector<std::string>& permissions,
                                                       SocialCallback done) {
    calls.push_back("signIn " + joined(permissions));
    signedIn = available && initialised;
    SocialResult result = signedIn ? answer() : SocialResult{false, NOT_AVAILABLE, {}};
    if (done) done(result);
}

void RecordingSocialNetwork::graphQuery(const std::string& query, SocialCallback done) {
    calls.push_back("graph " + query);
    SocialResult result = answer();
    if (result.ok) {
        auto it = graphAnswers.find(query);
        result = it == graphAnswers.end() ? SocialResult{false, "no answer for " + query, {}} : answer(it->second);
    }
    if (done) done(result);
}

void RecordingSocialNetwork::appRequest(const std::string& message, const std::vector<std::string>& to,
                                        const std::string& title, const std::string& data, SocialCallback done) {
    calls.push_back("appRequest " + title + ": " + message + " -> " + joined(to) + " data " + data);
    if (done) done(answer());
}

void RecordingSocialNetwork::shareLink(const std::string& url, const std::string& title, const std::string& description,
                                       SocialCallback done) {
    calls.push_back("shareLink " + url);
    if (done) done(answer());
}

void RecordingSocialNetwork::logAppEvent(const std::string& name, std::optional<float> valueToSum,
                                         const SocialParameters& parameters) {
    calls.push_back("event " + name);
    events.push_back({name, valueToSum, parameters});
}

void RecordingSocialNetwork::signOut() {
    calls.push_back("signOut");
    signedIn = false;
}

}  // namespace engine
