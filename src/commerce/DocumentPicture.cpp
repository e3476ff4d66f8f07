/*
 * Checks a picture address, then hands the download to SeatAvatar; a refused address is answered
 * at once with a null picture, and a refused empty one leaves no log line.
 */
#include "commerce/DocumentPicture.h"

#include "base/Debug.h"
#include "base/Redaction.h"
#include "engine/services/Device.h"
#include "engine/services/SpriteImage.h"
#include "table/seats/SeatAvatar.h"

bool DocumentPicture::allowed(const std::string& url) {
    return engine::Device::isWebAddress(url);
}

engine::Routine DocumentPicture::fetch(std::string url, Done done) {
    if (!allowed(url)) {
        if (!url.empty()) Debug::LogWarning("picture refused (not http or https): " + Redaction::address(url));
        if (done) done(nullptr);
        co_return;
    }
    // The callback may borrow done because the coroutine's frame owns it and outlives the awaited
    // download.
    co_await SeatAvatar::download(std::move(url), [&done](std::shared_ptr<const engine::SpriteImage> picture) {
        if (done) done(std::const_pointer_cast<engine::SpriteImage>(picture));
    });
}
