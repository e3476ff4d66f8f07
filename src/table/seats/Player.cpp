#include "table/seats/Player.h"

#include <charconv>

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "table/GameScene.h"
#include "table/model/Game.h"
#include "table/model/Gold.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/SeatAvatar.h"
#include "table/seats/ThisPlayer.h"

namespace {

// The digit after a two-letter type prefix ("*f3" -> 3, "*e12" -> 12), or -1.
int typeNumber(const std::string& type, const char* prefix) {
    if (type.size() < 3 || type.compare(0, 2, prefix) != 0) return -1;
    int n = -1;
    auto [end, error] = std::from_chars(type.data() + 2, type.data() + type.size(), n);
    return error == std::errc() && end == type.data() + type.size() ? n : -1;
}

}  // namespace

Player::Player(std::string name, int ag, int ov, int vip, bool isReady, int ik, std::string avatar, std::string sIP)
    : name(std::move(name)),
      ag(ag),
      ov(ov),
      vip(vip),
      isReady(isReady),
      ik(ik),
      avatarLink(std::move(avatar)),
      sIP_(std::move(sIP)) {}

Player::~Player() = default;

std::shared_ptr<Game> Player::game() const {
    return Game::current();
}

bool Player::isHost() const {
    auto g = game();
    return g && g->hostPlayer().get() == this;
}

void Player::setTransform(engine::Node& view) {
    rectTransform = view;
    viewControl = view.get<CharacterScript>();
}

void Player::updateView() {
    if (!viewControl) return;
    CharacterScript& view = *viewControl;
    view.setName(shownName());
    view.setGold(ag);
    view.setVip(vip);
    const bool host = isHost();
    view.setHost(host);
    // The crown stands for the host's readiness; outside a hand a ready seat shows its mark.
    auto g = game();
    view.setReady(isReady && !host && (!g || g->state() == Game::State::WAITING));
}

void Player::updateAvatar() {
    if (!viewControl || avatarLink.empty()) return;
    SeatAvatar::load(*viewControl, avatarLink, viewControl->avatar);
}

void Player::showHostIcon(bool shown) {
    if (viewControl) viewControl->setHost(shown);
}

void Player::updatePostion(engine::Vec2 position, bool withEffect) {
    if (!rectTransform) return;
    engine::Node& view = *rectTransform;
    engine::Tween::cancel(view);
    if (withEffect)
        engine::Tween::moveAnchored(view, position, MOVE_SECONDS).ease(engine::Ease::OutQuart);
    else
        view.transform().setAnchoredPosition(position);
}

void Player::stopCountDown() {
    if (viewControl) viewControl->stopCountDown();
}

void Player::becomeNormal() {
    boLuot = false;
    stopCountDown();
    updateView();
}

void Player::chat(const std::string& content, const std::string& type, const std::string& sender,
                  const std::string& target) {
    (void)sender;  // the seat this runs on is the one the server relayed the message for
    if (!viewControl) return;
    if (type.empty()) {
        viewControl->showChat(content);
        return;
    }
    if (int n = typeNumber(type, "*e"); n >= 1 && n <= 12) {
        viewControl->showEmoticon(n);
        return;
    }
    const int item = typeNumber(type, "*f");
    if (item < 0 || item > 5) return;
    auto g = game();
    auto to = g ? g->getPlayer(target) : nullptr;
    GameScene* scene = g ? g->gameScene.get() : nullptr;
    if (!to || !to->rectTransform || !rectTransform || !scene) return;
    scene->throwItem(item, *rectTransform, *to->rectTransform);
}

void Player::boluot(const std::string& next) {
    (void)next;
    boLuot = true;
    updateView();
}

std::shared_ptr<Player> Player::getPreviousPlayer() const {
    auto g = game();
    if (!g) return nullptr;
    auto index = g->indexOf(*this);
    const std::size_t n = g->players.size();
    if (!index) return nullptr;
    std::size_t at = *index;
    for (std::size_t step = 0; step < n; ++step) {
        at = (at + n - 1) % n;
        const auto& seat = g->players[at];
        if (!(g->state() == Game::State::VIEWING && seat == g->thisPlayer)) return seat;
    }
    return nullptr;
}

void Player::nhanAGtuServer(int amount) {
    ag = Gold::sum(ag, amount);
    updateView();
    if (viewControl) viewControl->showGoldChange(amount);
}
