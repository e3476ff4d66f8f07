#include "lobby/FlowPreview.h"

#include <functional>
#include <memory>

#include "app/GameApplication.h"
#include "app/dialogs/NotificationCenter.h"
#include "app/records/Mail.h"
#include "app/records/PaymentManager.h"
#include "app/records/TabRequest.h"
#include "app/settings/GSetting.h"
#include "app/settings/SettingControl.h"
#include "base/MessageLog.h"
#include "commerce/MoneyPreview.h"
#include "commerce/chat/ChatPanel.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/services/SpriteImage.h"
#include "lobby/rooms/LobbyScene.h"
#include "lobby/tables/PagedTableScreen.h"
#include "minigames/slots/SlotPreview.h"
#include "roulette/RoulettePreview.h"
#include "session/OperatorGame.h"
#include "session/ServerClient.h"
#include "session/TableGame.h"
#include "session/TableOptionItem.h"
#include "session/User.h"

namespace {

// Runs once the screen's own start step has run: what the server's answers would have shown by then.
class PreviewFiller : public engine::Behaviour {
  public:
    explicit PreviewFiller(std::function<void()> fill) : fill_(std::move(fill)) {}
    void start() override {
        if (fill_) fill_();
    }

  private:
    std::function<void()> fill_;
};

// A made-up user signed in on a connection that never connects (and that the watchdog leaves alone).
void signInStandIn() {
    User& user = GameApplication::user();
    user.id = 1001;
    user.name = "lananh";
    user.ag = 1'250'000;
    user.vip = 3;
    // A photo of their own, square as the social network sends it: the bars show it inside their round frames.
    auto photo = std::make_shared<engine::SpriteImage>();
    photo->name = "avatar_sample";
    user.setAvatarSprite(photo);
    // The operator lets game notices show, and one stands on the notice bar.
    PaymentManager::gamenotification = true;
    if (NotificationCenter::staticMessage.empty())
        NotificationCenter::staticMessage = "Chào mừng đến Ferro Club: nạp thẻ hôm nay nhận thêm 50% Gold!";
    if (!GameApplication::connection()) {
        auto connection = ServerClient::create();
        connection->setOnConnecting(true);
        connection->gameId = 8005;
        connection->tableId = 101;
        GameApplication::setConnection(connection);
    }
    auto& rooms = GameApplication::connection()->roomList;
    rooms.clear();
    const std::pair<int, const char*> names[] = {{1, "Phòng thường"}, {2, "Phòng cao thủ"}, {5, "Phòng miễn phí"}};
    for (auto [id, name] : names) {
        RoomGame room;
        room.id = id;
        room.name = name;
        room.curPlay = 40 * id;
        room.maxPlay = 200;
        room.isFree = id == 5;
        rooms.push_back(room);
    }
    if (OperatorGame::games.empty()) OperatorGame::games = {8005, 8012, 8004, 8006, 8003, 8008, 8007, 8013, 9006};
    GameApplication::stakeList = {100, 500, 1000, 5000, 10000};
    GameApplication::ccusList = {128, 64, 31, 12, 3};
}

std::vector<TableGame> tables() {
    std::vector<TableGame> list;
    const int marks[] = {10000, 5000, 1000, 1000, 500, 100, 100};
    const int seated[] = {2, 4, 1, 3, 0, 2, 4};
    for (int i = 0; i < 7; ++i) {
        // The server's bracketed list of quoted names; none at an empty table.
        std::string names;
        for (int p = 0; p < seated[i]; ++p) names += std::string(p ? "," : "[") + "\"p" + std::to_string(p) + "\"";
        if (!names.empty()) names += "]";
        list.emplace_back("", marks[i], 101 + i, 0, 4, seated[i], "0/1", names, marks[i] * 10);
    }
    return list;
}

// The preview scene `name`: the stand-in sign-in, then the real screen `screen`, then `fill`.
void add(const std::string& name, const std::string& screen, std::function<void()> fill = {}) {
    engine::Scenes::add(name, [screen, fill] {
        signInStandIn();
        if (auto builder = engine::Scenes::builder(screen)) builder();
        engine::Node::create("Preview").add<PreviewFiller>(fill);
    });
}

// The first room's tables, as its snapshot list would show them.
void showTables() {
    auto* lobby = dynamic_cast<LobbyScene*>(SuperScene::instance());
    if (!lobby) return;
    lobby->showTables();
    if (engine::Node* on = lobby->node().findChild("Tabs/listRoom/Room0/On")) on->setActive(true);
    if (engine::Node* list = engine::Node::find("TableList"))
        if (auto* view = list->get<ScreenList>()) {
            auto shown = tables();
            for (auto& t : shown)
                t.disable = TableGame::isDisabled(t.seated, t.capacity, t.mark, {3, 1'250'000, 8005, {}});
            view->revListTable(shown);
        }
}

void openSettings(int page) {
    SettingControl* menu = SettingControl::instance();
    if (!menu) return;
    menu->toggleMenuSetting();
    if (page) menu->showDetailPanel(page);
}

}  // namespace

void FlowPreview::registerScenes() {
    SlotPreview::registerScenes();
    RoulettePreview::registerScenes();
    add("preview-home", GameApplication::HOMESCENE);
    add("preview-lobby", GameApplication::LOBBYSCENE);
    add("preview-lobby-tables", GameApplication::LOBBYSCENE, showTables);
    add("preview-create-table", GameApplication::LOBBYSCENE, [] {
        TableGame::tableOptionList = {{100, true, false}, {500, true, true}, {1000, true, false}, {5000, false, false}};
        if (auto* lobby = dynamic_cast<LobbyScene*>(SuperScene::instance())) lobby->showNewTableOption();
    });
    add("preview-join-table", GameApplication::LOBBYSCENE, [] {
        if (auto* lobby = dynamic_cast<LobbyScene*>(SuperScene::instance())) lobby->showJoinTableDialog();
    });
    add("preview-settings", GameApplication::HOMESCENE, [] { openSettings(0); });
    add("preview-account", GameApplication::LOBBYSCENE, [] { openSettings(SettingControl::detail_player_info); });
    add("preview-language", GameApplication::HOMESCENE, [] { openSettings(SettingControl::detail_language); });
    engine::Scenes::add("preview-tabs", [] {
        TabRequest::tabsType = STabType::MAIL;
        Mail::mails20 = {
            Mail(1, 10, 0, "admin", "lananh", 50000, 1, "Quà tặng cuối tuần: 50.000 Gold", 0, false, false),
            Mail(2, 10, 0, "admin", "lananh", 0, 2, "Giải đấu Tiến lên bắt đầu lúc 20:00", 0, true, false),
            Mail(3, 1, 2, "minhtuan", "lananh", 0, 3, "Vào bàn 104 chơi tiếp nhé!", 0, true, false)};
        signInStandIn();
        engine::Scenes::builder(GameApplication::STABSSCENE)();
    });
    engine::Scenes::add("preview-payment", [] {
        MoneyPreview::preparePayment();
        signInStandIn();
        engine::Scenes::builder(GameApplication::PAYMENTSCENE)();
        engine::Node::create("Preview").add<PreviewFiller>(MoneyPreview::chooseCard);
    });
    // A user who has no store here, with a balance of ten digits: the options close up, the figure stays clear.
    engine::Scenes::add("preview-payment-no-store", [] {
        MoneyPreview::preparePayment();
        PaymentManager::iap_ios_enable = false;
        signInStandIn();
        GameApplication::user().ag = 1'234'567'890;
        GameApplication::user().vip = 10;
        engine::Scenes::builder(GameApplication::PAYMENTSCENE)();
        engine::Node::create("Preview").add<PreviewFiller>(MoneyPreview::chooseCard);
    });
    // A Tien Len table of four with its chat panel open and a few lines in its log.
    add("preview-table-chat", "table4", [] {
        MessageLog::instance().putMessage(" # Quốc Bảo: Đợi mình chút");
        // The panel starts hidden, so it is found below its layer.
        engine::Node* control = engine::Node::find("ControlLayer");
        if (engine::Node* panel = control ? control->findChild(ChatPanel::NAME) : nullptr)
            if (auto* chat = panel->get<ChatPanel>()) chat->show();
    });
    add("preview-table", GameApplication::GAMESCENE, [] {
        if (engine::Node* panel = engine::Node::find("GSetting"))
            if (auto* setting = panel->get<GSetting>()) setting->showGSetting(true);
    });
}
