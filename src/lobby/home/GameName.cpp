#include "lobby/home/GameName.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/widgets/Text.h"
#include "session/ServerClient.h"

std::string GameName::nameOf(int gameId) {
    switch (gameId) {
        case 8002:
            return "Ba Cây";
        case 8003:
            return "Xì Tố";
        case 8004:
            return "Mậu Binh";
        case 8005:
            return "Tiến Lên";
        case 8006:
            return "Phỏm";
        case 8007:
            return "Chắn";
        case 8008:
            return "Poker";
        case 8010:
            return "Liêng";
        case 8012:
            return "Sâm Lốc";
        case 8013:
            return "Xóc Đĩa";
        case 8020:
            return "9K";
        case 8021:
            return "Dummy";
        default:
            return {};
    }
}

void GameName::awake() {
    text = node().get<engine::Text>();
    if (!text || !GameApplication::connection()) return;
    std::string name = nameOf(GameApplication::connection()->gameId);
    if (!name.empty()) text->setText(name);
}
