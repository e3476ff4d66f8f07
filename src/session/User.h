#pragma once
// The signed-in account; one for the whole process (GameApplication::user).
#include <cstdint>
#include <memory>
#include <string>

#include "session/LoginInfo.h"

namespace engine {
struct SpriteImage;
}

class User {
  public:
    // The server's account id; the packets' 32-bit player field takes it clamped (the server's ids fit it).
    std::int64_t id = 0;
    std::int64_t ag = 0;  // gold
    std::string name;
    std::int64_t ov = 0;  // the second balance
    int dm = 0;
    int vip = 0;
    std::string tinyURL;
    std::string email;
    std::string fbid;
    LoginInfo loginInfo;

    // Set from the login data.
    static inline int od = 0;
    static inline int pd = 0;
    static inline std::string mobile;
    static inline int cmsg = 0;  // unread messages

    // Always the account name; what is written is kept but never read.
    const std::string& displayName() const { return name; }
    void setDisplayName(std::string value) { _displayName = std::move(value); }
    // The name under which the user sits at a table: the in-game name, else the account name.
    const std::string& inGameName() const { return _ingameName.empty() ? name : _ingameName; }
    void setInGameName(std::string value) { _ingameName = std::move(value); }
    const std::string& avatarUrl() const { return _avatarUrl; }
    void setAvatarUrl(std::string value) { _avatarUrl = std::move(value); }
    const std::shared_ptr<engine::SpriteImage>& avatarSprite() const { return _sprite; }
    void setAvatarSprite(std::shared_ptr<engine::SpriteImage> sprite) { _sprite = std::move(sprite); }
    // Hands finished in this session.
    int sovandachoi() const { return _sovandachoi; }
    void setSovandachoi(int value) { _sovandachoi = value; }

    void updateData(std::int64_t newId, std::int64_t newAg, std::string newName, std::int64_t newOv) {
        id = newId;
        ag = newAg;
        name = std::move(newName);
        ov = newOv;
    }

  private:
    std::string _avatarUrl;
    std::string _ingameName;
    std::string _displayName;
    int _sovandachoi = 0;
    std::shared_ptr<engine::SpriteImage> _sprite;
};
