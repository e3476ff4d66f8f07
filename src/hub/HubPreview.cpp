/*
 * Registers scenes that open the tab hub, or another scene, on a made-up user and sample records
 * in place of a server's. Opening one runs a fixed order: sign in, the caller's prepare, the real
 * scene's builder, then fill from the start step of a Filler. For a hub, prepare also writes the
 * kind and tab into TabRequest, which has to happen before the hub is built.
 */
#include "hub/HubPreview.h"

#include <cctype>
#include <memory>

#include "app/GameApplication.h"
#include "app/records/Mail.h"
#include "app/records/MsgChat.h"
#include "app/records/PaymentManager.h"
#include "app/records/TabRequest.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/services/SpriteImage.h"
#include "session/ServerClient.h"
#include "session/User.h"

// A made-up user on a connection that never connects (and that the watchdog leaves alone).
void HubPreview::signIn() {
    // This is the application's own user record, changed in place, so opening a preview overwrites
    // whoever was signed in.
    User& user = GameApplication::user();
    user.id = 1001;
    user.name = "lananh";
    user.ag = 1'250'000;
    user.vip = 3;
    user.loginInfo.name = "lananh";
    // A photo of their own, square as the social network sends it.
    auto photo = std::make_shared<engine::SpriteImage>();
    photo->name = "avatar_sample";
    user.setAvatarSprite(photo);
    // An existing connection is kept, so opening a second preview does not replace the first
    // one's.
    if (!GameApplication::connection()) {
        auto connection = ServerClient::create();
        connection->setOnConnecting(true);
        connection->gameId = 8005;
        GameApplication::setConnection(connection);
    }
    PaymentManager::card_enable = true;
    PaymentManager::sms_enable = true;
    PaymentManager::exchange_rate_enable = true;
}

namespace {

// What the chat and mail hubs show without a server: lines on two channels and a private one, and mails read
// and unread, with gold and without, from the administrators and from players.
void samples(STabType type) {
    if (type == STabType::CHATROOM) {
        // The lines are received one by one, so without this clearing they would pile up each time
        // a preview opens. The mails below are assigned as a whole list and need no clearing.
        MsgChat::clearAll();
        for (const MsgChat& line :
             {MsgChat(MsgChat::WORLD, "minhtuan", 5, "Tối nay ai vào bàn 104 không?"),
              MsgChat(MsgChat::GAME, "thuha", 2, "Tiến lên 4 người, thiếu 1 nhé"),
              MsgChat(MsgChat::WORLD, "quocbao", 11, "<b>Gold</b> miễn phí ở đâu vậy?"),
              MsgChat(MsgChat::PRIVATE, MsgChat::SYSTEM_NAME, -1, "Chào mừng bạn đến Ferro Club!"),
              MsgChat(MsgChat::GAME, "lananh", 3, "Vào đi, mình đợi"),
              MsgChat(MsgChat::PRIVATE, "minhtuan", 5, "Mai chơi tiếp nhé bạn")})
            MsgChat::receive(line);
    }
    if (type == STabType::MAIL) {
        // Times in milliseconds: 18 and 12 December 2026.
        Mail::mails21 = {
            Mail(11, 0, 0, "admin", "lananh", 50000, 1, "Quà tặng cuối tuần", 1797580800000LL, false, false),
            Mail(12, 0, 0, "admin", "lananh", 0, 2, "Giải đấu Tiến lên bắt đầu lúc 20:00", 1797580800000LL, false,
                 false),
            Mail(13, 0, 0, "admin", "lananh", 0, 3, "Bảo trì máy chủ lúc 2 giờ sáng", 1797062400000LL, true, false),
            Mail(14, 1, 2, "minhtuan", "lananh", 0, 4, "Vào bàn 104 chơi tiếp nhé!", 1797062400000LL, false, false),
            Mail(15, 1, 4, "thuha", "lananh", 20000, 5, "Trả bạn ván hôm qua", 1797062400000LL, true, false),
            Mail(16, 1, 6, "nguyenhoangthanhlong_1990", "lananh", 0, 6, "Tối nay vào bàn cao thủ với mình nhé",
                 1796976000000LL, true, false)};
    }
}

// Runs once the screen's own start step has run.
class Filler : public engine::Behaviour {
  public:
    // Takes its own copy of the function, which has to last until the start step, after the
    // scene's builder has returned.
    explicit Filler(std::function<void()> fill) : fill_(std::move(fill)) {}
    void start() override {
        if (fill_) fill_();
    }

  private:
    std::function<void()> fill_;
};

void addKind(const std::string& name, STabType type, int position) {
    // The empty fill means addScene makes no Filler for these scenes; their samples are all in
    // place before the hub is built.
    HubPreview::add(name, type, position, [type] { samples(type); }, {});
}

}  // namespace

void HubPreview::add(const std::string& name, STabType type, int position, std::function<void()> prepare,
                     std::function<void()> fill) {
    addScene(
        name, GameApplication::STABSSCENE,
        [type, position, prepare] {
            // Runs before the two assignments, so the kind and tab given to add win over values
            // that prepare may have left there.
            if (prepare) prepare();
            TabRequest::tabsType = type;
            TabRequest::currentTabPos = position;
        },
        std::move(fill));
}

void HubPreview::addScene(const std::string& name, const std::string& scene, std::function<void()> prepare,
                          std::function<void()> fill) {
    // Everything is captured by value because the lambda is kept and runs at a later time, when
    // the caller's arguments are gone.
    engine::Scenes::add(name, [scene, prepare, fill] {
        HubPreview::signIn();
        if (prepare) prepare();
        // Looked up when the preview opens, not when it is registered, so the two scenes can be
        // registered in either order. Without a builder nothing is built, but fill still gets its
        // node.
        if (auto build = engine::Scenes::builder(scene)) build();
        if (fill) engine::Node::create("Preview").add<Filler>(fill);
    });
}

void HubPreview::registerScenes() {
    // Walks the kinds by number from 0 up to and including CHATROOM, so a kind numbered after
    // CHATROOM would get no preview.
    for (int i = 0; i <= static_cast<int>(STabType::CHATROOM); ++i) {
        auto type = static_cast<STabType>(i);
        std::string name = TabRequest::nameOf(type);
        // The cast to unsigned char matters: std::tolower is undefined for a negative char.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        addKind("preview-hub-" + name, type, 0);
    }
    // Tab positions count from 0, so 1 opens the second tab.
    addKind("preview-hub-help-terms", STabType::HELP, 1);
    addKind("preview-hub-mail-players", STabType::MAIL, 1);
}
