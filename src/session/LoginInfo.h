#pragma once
// The login record from which every sign-in is made; remembered between runs in protected storage.
#include <optional>
#include <string>

class LoginInfo {
  public:
    std::string name;      // account name; "1" for a social-network sign-in
    std::string password;  // the password, or the social network's access token
    int operatorID = 0;
    std::string host;
    int gameID = 0;
    // What `password` holds: the account password, or (true) the social network's access token, which signs in
    // through the social network's graph service rather than as a password.
    bool socialToken = false;

    // Standard JSON with the keys "name", "password", "operatorID", "gameID", "host", "token" in that order. Texts stay
    // texts: a password "0123456" reads back as "0123456". It holds a secret: store it protected, never log it.
    std::string toString() const;
    // None when the text is not a JSON object. Missing numbers read as 0, missing texts as empty; a number stored
    // as text, or a text stored as a number by an older record, is read all the same.
    static std::optional<LoginInfo> fromJson(const std::string& text);

    bool operator==(const LoginInfo&) const = default;
};
