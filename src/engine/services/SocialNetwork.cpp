/*
 * Plays a social network inside the process: each operation is logged in calls first, then
 * answered from flags and scripted text. Callbacks run before the method that received them
 * returns, and an empty callback is skipped. Results come from answer(), which turns success into
 * failure while available is false, apart from the failures built directly for a refused sign-in
 * or an unknown query. Sign-in depends on an earlier init() made while the network was available;
 * graph queries, requests and shares depend on available alone.
 */
#include "engine/services/SocialNetwork.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "json/JSONNode.h"

namespace engine {

namespace {

std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the '%', so a cut-off "%2" at the end is copied as it stands;
        // "%27" becomes a single quote. A '+' is not turned into a space.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(std::string(text.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The ids of an "excluded_ids" parameter: ['a','b'].
std::set<std::string> excludedIds(const std::string& query) {
    std::set<std::string> ids;
    std::size_t at = query.find("excluded_ids=");
    if (at == std::string::npos) return ids;
    // 13 is the length of "excluded_ids=". In "me/friends?excluded_ids=%5B%277%27%5D&limit=5" the
    // name is at 11 and '&' at 37, so 13 characters are cut out and decode to ['7']. Without a
    // later '&' the count is huge and substr stops at the end of the text. Cutting before decoding
    // keeps an encoded '&' from ending the list early.
    std::string list = percentDecoded(query.substr(at + 13, query.find('&', at) - at - 13));
    for (std::size_t open = list.find('\''); open != std::string::npos; open = list.find('\'', open)) {
        std::size_t close = list.find('\'', open + 1);
        if (close == std::string::npos) break;
        ids.insert(list.substr(open + 1, close - open - 1));
        // Steps past the closing quote, which would otherwise be taken as the opening quote of the
        // next id.
        open = close + 1;
    }
    return ids;
}

// The answer less the excluded friends.
std::string withoutExcluded(const std::string& body, const std::set<std::string>& excluded) {
    if (excluded.empty()) return body;
    JSONParseResult parsed = JSONNode::parse(body);
    // A body without a "data" array has no list to filter and is returned unchanged.
    if (!parsed || !parsed.node().isObject() || !parsed.node().getArray("data")) return body;
    JSONNode kept = JSONNode::array();
    // Items that are not objects have no id to compare and are kept.
    for (const JSONNode& item : parsed.node().getArray("data")->items())
        if (!item.isObject() || !excluded.count(item.getString("id"))) kept.append(item);
    // The rebuilt answer carries "data" alone; other members of the body are not copied.
    return JSONNode::object().add("data", std::move(kept)).toStandardJson();
}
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
    // Called on an unavailable network too, so the caller learns the outcome from isInitialised(),
    // not from being called.
    if (onInitialised) onInitialised();
}

void RecordingSocialNetwork::signInWithReadPermissions(const std::vector<std::string>& permissions,
                                                       SocialCallback done) {
    calls.push_back("signIn " + joined(permissions));
    // A refused attempt also ends an earlier sign-in, and the state is settled before the callback
    // runs, so accessToken() is already right inside it.
    signedIn = available && initialised;
    SocialResult result = signedIn ? answer() : SocialResult{false, NOT_AVAILABLE, {}};
    if (done) done(result);
}

void RecordingSocialNetwork::graphQuery(const std::string& query, SocialCallback done) {
    calls.push_back("graph " + query);
    // Serves here as the availability check; its default body is replaced below.
    SocialResult result = answer();
    if (result.ok) {
        auto it = graphAnswers.find(query);
        // "me/friends?limit=5" falls back to the answer scripted for "me/friends". Without a '?'
        // this repeats the first lookup, since substr then takes the whole query.
        if (it == graphAnswers.end()) it = graphAnswers.find(query.substr(0, query.find('?')));
        result = it == graphAnswers.end() ? SocialResult{false, "no answer for " + query, {}}
                                          : answer(withoutExcluded(it->second, excludedIds(query)));
    }
    if (done) done(result);
}

void RecordingSocialNetwork::appRequest(const std::string& message, const std::vector<std::string>& to,
                                        const std::string& title, const std::string& data, SocialCallback done) {
    calls.push_back("appRequest " + title + ": " + message + " -> " + joined(to) + " data " + data);
    if (!done) return;
    // The scripted text still passes through answer(), so an unavailable network fails the request
    // regardless.
    if (appRequestAnswer) return done(answer(*appRequestAnswer));
    JSONNode recipients = JSONNode::array();
    for (const auto& id : to) recipients.append(JSONNode::quoted(id));
    // The count already includes this call: a request made right after init() gets "2". As calls
    // grows, later requests get different ids.
    const std::string request = std::to_string(calls.size());
    done(answer(JSONNode::object()
                    .add("cancelled", JSONNode(false))
                    .add("request", JSONNode::quoted(request))
                    .add("to", std::move(recipients))
                    .toStandardJson()));
}

void RecordingSocialNetwork::shareLink(const std::string& url, const std::string& title, const std::string& description,
                                       SocialCallback done) {
    // Title and description are not recorded; a test can check the address only.
    calls.push_back("shareLink " + url);
    if (done) done(answer());
}

void RecordingSocialNetwork::logAppEvent(const std::string& name, std::optional<float> valueToSum,
                                         const SocialParameters& parameters) {
    calls.push_back("event " + name);
    // calls gets just the name; the value and parameters are kept here, whether or not the network
    // is available.
    events.push_back({name, valueToSum, parameters});
}

void RecordingSocialNetwork::signOut() {
    calls.push_back("signOut");
    // initialised stays as it was, so signing in again needs no second init().
    signedIn = false;
}

}  // namespace engine
