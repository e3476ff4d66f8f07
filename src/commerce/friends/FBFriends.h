#pragma once
// The friend invitations: the friends of the user's social-network account that can still be invited, 40 to a
// page with a picture, a name and a tick box, narrowed by a typed filter (marks and case do not matter), and one
// invitation to at most 40 ticked friends of the page shown. Friends invited from this device are remembered
// for a day and left out of the next list. Everything goes through the social-network seam.
#include <memory>
#include <string>
#include <vector>

#include "commerce/RowPictures.h"
#include "commerce/friends/FBFriendItem.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/ListView.h"

namespace engine {
class InputField;
class Node;
class Text;
class Toggle;
struct SocialResult;
}  // namespace engine

class FBFriends : public engine::Behaviour {
  public:
    static constexpr const char* NAME = "FBFriends";
    static constexpr int PAGE = 40;
    static constexpr const char* PATH = "/me/invitable_friends";
    static constexpr const char* LOGIN_FAILED = "FB login fail";
    static constexpr const char* BYE = "hihi";
    // Invited friends expire from the stored list after a day.
    static inline bool do_not_invite_two_time_in_one_day = true;

    using Friend = std::shared_ptr<FBFriendItem>;

    // The panel as a dialog over the whole of `parent`.
    static FBFriends& make(engine::Node& parent);
    // The graph query: the invitable friends, all at once, less the stored invitees.
    static std::string friendsQuery(const std::vector<std::string>& excluded);

    void start() override;
    void getFBFriends();
    void AuthCallback(const engine::SocialResult& result);
    void graphResult(const engine::SocialResult& result);
    void addFriendItemToList(Friend item);
    void doPages();
    void viewPage(int page);
    void nextPage();
    void previousPage();
    void filter(const std::string& typed);
    void selectAllFriends(bool on);
    void inviteFriend();
    void appRequestCallback(const engine::SocialResult& result);
    void hide();

    // The friends on the page shown now, in order.
    std::vector<Friend> shown() const;

    engine::Ref<engine::Node> PageFucntions;
    engine::Ref<engine::Text> currentPageView;
    engine::Ref<ui::ListOf<Friend>> FriendListView;
    engine::Ref<engine::InputField> filterInput;
    engine::Ref<engine::Toggle> selectAll;
    std::vector<Friend> FBFriendList;
    std::vector<Friend> inviteList;
    int totalP = 1;
    int currentP = 1;

  private:
    void bindRow(engine::Node& row, const Friend& item);
    RowPictures pictures_;
};
