/*
 * Fetches a seat's picture over HTTP and hands on the resulting sprite's name. Both load forms
 * share one path: the address is checked against the host list, a routine owned by the caller's
 * behaviour waits for the request, and the callback runs only when a sprite came back. The host
 * list is gathered anew for each check, and redirects go through the same check as the first
 * address.
 */
#include "table/seats/SeatAvatar.h"

#include "app/GameApplication.h"
#include "app/HostList.h"
#include "base/Debug.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/services/Http.h"
#include "engine/widgets/Image.h"

std::vector<std::string> SeatAvatar::hosts() {
    std::vector<std::string> found;
    for (const char* key : {"avatar_host", "social_graph_host"}) HostList::add(found, GameApplication::setting(key));
    if (!GameApplication::boot.avatar_build.empty()) HostList::add(found, GameApplication::boot.avatar_build);
    HostList::addList(found, GameApplication::setting(HOSTS_SETTING));
    return found;
}

std::string SeatAvatar::allowedAuthority(const std::string& url) {
    return HostList::allowedAuthority(url, hosts());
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
    // A failed download arrives here as a null sprite, so `arrived` isn't called and the picture
    // already shown stays.
    owner.startRoutine(download(url, [arrived = std::move(arrived)](std::shared_ptr<const engine::SpriteImage> sprite) {
        if (sprite && arrived) arrived(sprite->name);
    }));
}

// The address is taken by value because the routine outlives the call that started it.
engine::Routine SeatAvatar::download(std::string url, Downloaded done) {
    // The size counts the bytes as decoded (a compressed body is no way past it), and a redirect may only lead
    // to another avatar host.
    engine::HttpLimits limits;
    limits.maxBytes = MAX_BYTES;
    limits.timeoutMs = static_cast<long>(TIME_LIMIT * 1000);
    limits.redirectAllowed = [](const std::string& next) { return allowed(next); };
    auto request = engine::Engine::current().http().get(url, std::move(limits));
    // The time limit is kept on the engine's clock as well, so a paused or test clock decides alike.
    const double began = engine::Time::realtimeSinceStartup();
    co_await engine::until(
        [&] { return request->isDone() || engine::Time::realtimeSinceStartup() - began > TIME_LIMIT; });
    std::shared_ptr<const engine::SpriteImage> sprite;
    // Completion is tested before slowness, so a request that finishes just as the limit passes
    // still counts.
    if (!request->isDone()) {
        request->abort();
        Debug::LogWarning("Avatar: download from " + allowedAuthority(url) + " stopped: too slow");
    } else if (!request->succeeded()) {
        Debug::LogWarning("Avatar: download from " + allowedAuthority(url) + " stopped: " + request->error());
    } else {
        sprite = request->sprite();
    }
    // Reached after success, error and timeout alike; only success carries a sprite.
    if (done) done(std::move(sprite));
}
