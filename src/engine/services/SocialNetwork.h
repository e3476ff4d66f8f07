#pragma once
// The social network's SDK as the client uses it: initialisation, sign-in with read permissions, graph queries, app
// requests (invitations), link sharing, app events and sign-out. No such SDK exists on this platform: the stand-in
// records every call and answers "not available", unless a test makes it available and scripts its answers.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SocialResult {
    bool ok = false;
    std::string error;  // "not available" from the stand-in
    std::string body;   // the answer's JSON text: graph result, request id, share post id
};

using SocialCallback = std::function<void(const SocialResult&)>;
using SocialParameters = std::map<std::string, std::string>;

class SocialNetwork {
  public:
    static constexpr const char* NOT_AVAILABLE = "not available";
    virtual ~SocialNetwork() = default;

    virtual void init(std::function<void()> onInitialised) = 0;
    virtual bool isInitialised() const = 0;
    virtual bool isSignedIn() const = 0;
    virtual void signInWithReadPermissions(const std::vector<std::string>& permissions, SocialCallback done) = 0;
    // The signed-in user's access token; empty when signed out.
    virtual std::string accessToken() const = 0;
    virtual void graphQuery(const std::string& query, SocialCallback done) = 0;
    // An invitation; `data` travels with it to the invited friend's client (our own: {"from": inviter's id}).
    virtual void appRequest(const std::string& message, const std::vector<std::string>& to, const std::string& title,
                            const std::string& data, SocialCallback done) = 0;
    virtual void shareLink(const std::string& url, const std::string& title, const std::string& description,
                           SocialCallback done) = 0;
    virtual void logAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const SocialParameters& parameters) = 0;
    virtual void signOut() = 0;
    // The application id from the SDK's settings.
    virtual std::string appId() const = 0;
    virtual void setAppId(const std::string& id) = 0;
};

class RecordingSocialNetwork : public SocialNetwork {
  public:
    struct AppEvent {
        std::string name;
        std::optional<float> valueToSum;
        SocialParameters parameters;
    };

    void init(std::function<void()> onInitialised) override;
    bool isInitialised() const override { return initialised; }
    bool isSignedIn() const override { return signedIn; }
    void signInWithReadPermissions(const std::vector<std::string>& permissions, SocialCallback done) override;
    std::string accessToken() const override { return signedIn ? token : std::string(); }
    void graphQuery(const std::string& query, SocialCallback done) override;
    void appRequest(const std::string& message, const std::vector<std::string>& to, const std::string& title,
                    const std::string& data, SocialCallback done) override;
    void shareLink(const std::string& url, const std::string& title, const std::string& description,
                   SocialCallback done) override;
    void logAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const SocialParameters& parameters) override;
    void signOut() override;
    std::string appId() const override { return applicationId; }
    void setAppId(const std::string& id) override { applicationId = id; }

    // Test controls: an available network initialises, signs in with `token` and answers graph queries from
    // `graphAnswers`: by the whole query, else by its path (the part before "?"), leaving out of the answer's
    // "data" the friends the query's "excluded_ids" names (['id',...], percent-encoded); an unknown query fails.
    // An app request is answered {"cancelled":false,"request":<n>,"to":[the recipients]}, or with
    // `appRequestAnswer` when set.
    bool available = false;
    std::string token = "stand-in-token";
    std::map<std::string, std::string> graphAnswers;
    std::optional<std::string> appRequestAnswer;

    std::vector<std::string> calls;  // one line per call: "signIn public_profile,email"
    std::vector<AppEvent> events;

  private:
    SocialResult answer(const std::string& body = "{}") const;
    bool initialised = false;
    bool signedIn = false;
    std::string applicationId;
};

}  // namespace engine
