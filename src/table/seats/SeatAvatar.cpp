#include "table/seats/SeatAvatar.h"

#include <algorithm>
#include <cctype>

#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/services/Http.h"
#include "engine/widgets/Image.h"

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "http://host:port/path" -> "host:port"; a bare "host:port" stays as it is.
std::string authorityOf(const std::string& address) {
    std::string rest = address;
    if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
    return rest.substr(0, rest.find_first_of("/?#"));
}

void addHost(std::vector<std::string>& hosts, const std::string& address) {
    std::string authority = lower(authorityOf(address));
    // Blanks around a list entry are the writer's; a host with a blank inside is no host.
    authority.erase(0, authority.find_first_not_of(' '));
    authority.erase(authority.find_last_not_of(' ') + 1);
    if (!authority.empty() && std::find(hosts.begin(), hosts.end(), authority) == hosts.end())
        hosts.push_back(authority);
}

engine::Routine fetch(std::string url, std::function<void(const std::string&)> arrived) {
    auto request = engine::Engine::current().http().get(url);
    const double began = engine::Time::realtimeSinceStartup();
    co_await engine::until([&] {
        return request->isDone() || request->bytesReceived() > SeatAvatar::MAX_BYTES ||
               engine::Time::realtimeSinceStartup() - began > SeatAvatar::TIME_LIMIT;
    });
    if (!request->isDone()) {
        request->abort();
        Debug::LogWarning("Avatar: download from " + SeatAvatar::allowedAuthority(url) + " stopped (size or time)");
        co_return;
    }
    if (!request->succeeded() || request->bytes().size() > SeatAvatar::MAX_BYTES) co_return;
    auto sprite = request->sprite();
    if (sprite && arrived) arrived(sprite->name);
}

}  // namespace

std::vector<std::string> SeatAvatar::hosts() {
    std::vector<std::string> found;
    for (const char* key : {"avatar_host", "social_graph_host"}) addHost(found, GameApplication::setting(key));
    if (!GameApplication::avatar_build.empty()) addHost(found, GameApplication::avatar_build);
    std::string list = GameApplication::setting(HOSTS_SETTING);
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t comma = std::min(list.find(',', start), list.size());
        addHost(found, list.substr(start, comma - start));
        start = comma + 1;
    }
    return found;
}

std::string SeatAvatar::allowedAuthority(const std::string& url) {
    const std::string scheme = lower(url.substr(0, url.find("://")));
    if (url.find("://") == std::string::npos || (scheme != "http" && scheme != "https")) return {};
    const std::string authority = lower(authorityOf(url));
    // A user part ("host@elsewhere") or any blank or control character makes the address something else.
    if (authority.empty() || authority.find('@') != std::string::npos) return {};
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return {};
    const auto known = hosts();
    return std::find(known.begin(), known.end(), authority) != known.end() ? authority : std::string();
}

void SeatAvatar::load(engine::Behaviour& owner, const std::string& url, engine::Ref<engine::Image> image) {
    load(owner, url, [image](const std::string& sprite) {
        if (image) image->setSprite(sprite);
    });
}

void SeatAvatar::load(engine::Behaviour& owner, const std::string& url,
                      std::function<void(const std::string&)> arrived) {
    if (url.empty()) return;
    if (!allowed(url)) {
        Debug::LogWarning("Avatar: an address outside the avatar hosts is not fetched");
        return;
    }
    owner.startRoutine(fetch(url, std::move(arrived)));
}
