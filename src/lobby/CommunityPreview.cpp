/*
 * Registers preview scenes that show the community and profile screens with made-up data. An entry
 * can carry two callbacks: the first sets up statics or services and needs no screen, the second
 * finds the live scene through SuperScene::instance() and fills or opens something on it. The
 * second kind casts to the scene type it expects and leaves the screen alone if another one is up.
 * Data reaches the screens through their own calls, such as fill(), setData() and result(), or
 * through the static members and the social service they share with the rest of the program.
 */
#include "lobby/CommunityPreview.h"

#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "commerce/board/LeaderBoard.h"
#include "commerce/bonus/DailyBonus.h"
#include "commerce/bonus/DailyBonusNew.h"
#include "commerce/friends/FBFriends.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/services/Services.h"
#include "engine/services/SocialNetwork.h"
#include "engine/widgets/Image.h"
#include "hub/HubPreview.h"
#include "hub/STabsScene.h"
#include "json/JSONNode.h"
#include "lobby/home/HomeScene.h"
#include "lobby/web/News.h"
#include "session/User.h"

namespace {

// The rows are already in descending order of "A". They mix the cases a row can meet: empty and
// filled "Url", zero and non-zero "Av", and one name that carries colour markup.
constexpr const char* DEMO_BOARD = R"([
 {"Url":"","N":"Minh Tuấn","A":18250000,"Av":4,"M":0,"V":7},
 {"Url":"fb.100000000012","N":"Lan Anh","A":15400000,"Av":0,"M":0,"V":5},
 {"Url":"3","N":"Quốc Bảo","A":12900000,"Av":0,"M":0,"V":9},
 {"Url":"","N":"Thu Hà","A":9950000,"Av":2,"M":0,"V":3},
 {"Url":"","N":"Hoàng Long","A":8700000,"Av":7,"M":0,"V":2},
 {"Url":"","N":"<color=#ff0000>vua</color> bài","A":7300000,"Av":0,"M":0,"V":1},
 {"Url":"","N":"Ngọc Mai","A":6100000,"Av":11,"M":0,"V":4},
 {"Url":"","N":"Đức Anh","A":5050000,"Av":0,"M":0,"V":0},
 {"Url":"","N":"Phương Thảo","A":4200000,"Av":9,"M":0,"V":6},
 {"Url":"","N":"Văn Hùng","A":3300000,"Av":0,"M":0,"V":2}])";

// The players' photos as if they had arrived, square as the social network sends them, once the rows are laid out.
class PhotosArrive : public engine::Behaviour {
  public:
    explicit PhotosArrive(engine::Ref<engine::Node> board) : board_(std::move(board)) {}
    void update() override {
        // The first two updates only count; the work is done on the third.
        if (++frames_ < 3) return;
        for (engine::Image* picture : engine::Node::findAllComponents<engine::Image>(true)) {
            const std::string& name = picture->node().name();
            // The search is not limited to the board, so pictures elsewhere are filtered out by
            // ancestry. Both spellings of the node name are accepted.
            if (board_ && picture->node().isDescendantOf(*board_) && (name == "avatar" || name == "Avatar"))
                picture->setSprite("avatar_sample");
        }
        // Removes the helper's own node after one pass, otherwise the sprites would be set again
        // on every later update.
        node().destroy();
    }

  private:
    engine::Ref<engine::Node> board_;
    int frames_ = 0;
};

void fillBoard() {
    auto* hub = dynamic_cast<STabsScene*>(SuperScene::instance());
    // A null hub or a panel of another type both end in a null board, so the one test below covers
    // every case.
    auto* board = hub ? dynamic_cast<LeaderBoard*>(hub->panel("leaderBoard")) : nullptr;
    if (!board) return;
    hub->dismissWaittingDialog();  // no web host answers the tab's request
    board->fill(DEMO_BOARD);
    // The helper lives on a node of its own, so destroying itself leaves the board in place.
    engine::Node::create("PhotosArrive").add<PhotosArrive>(engine::Ref<engine::Node>(&board->node()));
}

void prepareBoard() {
    LeaderBoard::presents = "iPhone 17;5.000.000 Gold;1.000.000 Gold";
}

// Null when there is no scene or another one is up, so callers test the result before using it.
HomeScene* home() {
    return dynamic_cast<HomeScene*>(SuperScene::instance());
}

// The day's table and a result the server does not send yet: the wheel turns to 5,000 and counts up after it.
void spinWheel() {
    // The table is stored before the wheel is opened, and stays stored even when the home scene is
    // not up.
    DailyBonusNew::data = JSONNode::parse(R"({"CF":20,"OD":3,"ListCF":"1;10;20;50;100","ListF":"100;200;500;1000;2000",
                                              "ListO":"100;200;300;400;500","ListR":""})")
                              .node();
    if (HomeScene* scene = home()) {
        scene->showDailyWheel();
        // dailyWheel is tested only after showDailyWheel(), as it may still be null. The amounts
        // agree with each other: 5000 + 2000 + 300 = 7300.
        if (scene->dailyWheel) scene->dailyWheel->result(5000, 2000, 300, 5, 7300);
    }
}

void showStrip() {
    // Both statics are set before the strip is asked for, whether or not the home scene is found.
    DailyBonus::listDailyBonus = {{1000}, {2000}, {5000}, {10000}, {20000}};
    User::od = 3;
    if (HomeScene* scene = home()) scene->showLoginGift();
}

// A social network that answers: fifty friends to invite.
void prepareFriends() {
    auto social = std::make_shared<engine::RecordingSocialNetwork>();
    social->available = true;
    social->init(nullptr);
    social->signInWithReadPermissions({"public_profile"}, nullptr);
    const char* family[] = {"Nguyễn", "Trần", "Lê", "Phạm", "Hoàng", "Vũ", "Đặng", "Bùi"};
    const char* given[] = {"An", "Bình", "Chi", "Dũng", "Giang", "Hà", "Hùng", "Lan", "Linh", "Minh", "Nam", "Thảo"};
    JSONNode friends = JSONNode::array();
    // The two indexes repeat together every 24 steps, so the fifty friends share 24 names and only
    // the ids "p0" to "p49" tell them apart. For i = 1 the name is "Trần Văn Hà" (family 1, given
    // 5), and i = 25 gives it again.
    for (int i = 0; i < 50; ++i)
        friends.append(JSONNode::object()
                           .add("id", JSONNode::quoted("p" + std::to_string(i)))
                           .add("name", std::string(family[i % 8]) + " Văn " + given[(i * 5) % 12]));
    // The answer is stored as JSON text under the request's path, with the list wrapped in a
    // "data" member. The list is moved into it and must not be used afterwards.
    social->graphAnswers[FBFriends::PATH] = JSONNode::object().add("data", std::move(friends)).toStandardJson();
    // Installed last, so code that picks up the service finds it signed in and with its answer
    // ready.
    engine::Services::current().social = social;
}

// The news list as the news site would send it.
void fillNews() {
    auto* hub = dynamic_cast<STabsScene*>(SuperScene::instance());
    auto* news = hub ? dynamic_cast<News*>(hub->panel(News::NAME)) : nullptr;
    // The panel can exist while its list is still null, so both are tested.
    if (!news || !news->items) return;
    hub->dismissWaittingDialog();
    // The links cover three forms: without a scheme, with https and with http.
    JSONNode list = JSONNode::parse(R"([
 {"id":1,"title":"Giải đấu Tiến lên cuối tuần: tổng thưởng 50 triệu Gold","time":"18/12/2026","link":"ferro.example/1"},
 {"id":2,"title":"Nạp thẻ lần đầu nhận thêm 50%","time":"15/12/2026","link":"https://ferro.example/2"},
 {"id":3,"title":"Bảo trì máy chủ lúc 2 giờ sáng thứ Hai","time":"12/12/2026","link":"http://ferro.example/3"},
 {"id":4,"title":"Ra mắt bàn Roulette mới","time":"01/12/2026","link":"ferro.example/4"}])")
                        .node();
    std::vector<NewsItem> items;
    // Each item is built from a node of the local list, which stays alive until the loop ends.
    for (JSONNode& entry : list.items()) items.emplace_back(entry);
    news->items->setData(std::move(items));
}

// Relies on the network that prepareFriends() installs; the two are registered together below.
void showFriends() {
    if (HomeScene* scene = home()) scene->showInviteFBFriends();
}

}  // namespace

void CommunityPreview::registerScenes() {
    // Both board previews share one pair of callbacks, since fillBoard() looks the panel up by the
    // same name whichever tab is open.
    HubPreview::add("preview-hub-board-podium", STabType::HEROBOARD, LeaderBoard::PODIUM_TAB, prepareBoard, fillBoard);
    HubPreview::add("preview-hub-board-medals", STabType::LEADERBOARD, 0, prepareBoard, fillBoard);
    HubPreview::add("preview-hub-profile-avatar", STabType::PERSONAL, 1, {}, {});
    HubPreview::add("preview-hub-news-list", STabType::NEWS, 0, {}, fillNews);
    // The hub opens a profile on one of its first two tabs: the password form is chosen once it is up.
    HubPreview::add("preview-hub-profile-password", STabType::PERSONAL, 2, {}, [] {
        if (auto* hub = dynamic_cast<STabsScene*>(SuperScene::instance())) hub->selectTab(2);
    });
    HubPreview::addScene("preview-daily-wheel", GameApplication::HOMESCENE, {}, spinWheel);
    HubPreview::addScene("preview-login-gift", GameApplication::HOMESCENE, {}, showStrip);
    HubPreview::addScene("preview-invite-friends", GameApplication::HOMESCENE, prepareFriends, showFriends);
    // Setting the flag is all this preview does itself, so its second callback is empty.
    HubPreview::addScene("preview-name-dialog", GameApplication::HOMESCENE, [] { GameApplication::showRegName = true; },
                         {});
}
