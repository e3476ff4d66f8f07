// The seats at the meld tables, Ta La and Dummy (Player.h): the turn, the result of a hand, and the neutral
// steps of a discard, a draw, an eaten card, a lay-down and a send, which the user's and the other seats bring
// their own of.
#include <cmath>

#include "app/SoundManager.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "table/model/Game.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/Player.h"

void Player::onTurnTaLa(int time) {
    countDown(time);
}

void Player::finishTala(int, Gold::Amount newAg, int, Gold::Amount winnings, const JSONNode&) {
    finishGold(newAg, winnings);
}

Card Player::anbaiTaLa(int code) {
    return Card::decode_tala(code);
}

void Player::danhTaLa(const Card&, const std::string&, int) {}

void Player::bocbaiTaLa(const Card&) {}

void Player::guibaiTaLa(const std::string&, const std::vector<Card>&) {}

void Player::habaiTaLa(const std::vector<Card>&) {}

// --- Dummy -------------------------------------------------------------------------------------------------------
// What a seat does itself at a Dummy table: its turn, its points after every move (the counting label, its pulse
// and the floating difference), the sounds. The cards of the move (the row, the hands, the melds) are the table
// scene's and its model's (src/games/meld): the seat knows nothing of the row.

namespace {

// Action codes of the score effect: a discard, and the points of a second seat or of a send.
constexpr int AT_DISCARD = 13;
constexpr int AT_OTHER = 20;
// A Dummy turn: 25 s, 20 s once the seat has drawn.
constexpr int TURN_SECONDS_DUMMY = 25;
constexpr float SCORE_SECONDS = 1;
constexpr float SCORE_TEXT_SECONDS = 1.8f;

}  // namespace

void Player::hieu_ung_an_diem_dummy(int diemtruoc, int diemsau, int AT) {
    (void)AT;
    if (diemtruoc == diemsau) return;
    diem_Dummy = diemsau;
    if (!viewControl || !viewControl->ag) return;
    engine::Text& label = *viewControl->ag;
    engine::Node& node = label.node();
    std::weak_ptr<Player> self = weak_from_this();
    engine::Tween::value(node, static_cast<float>(diemtruoc), static_cast<float>(diemsau), SCORE_SECONDS,
                         [self, labelRef = engine::Ref<engine::Text>(label)](float v) {
                             auto seat = self.lock();
                             if (!seat || !labelRef) return;
                             labelRef->setText("<color=white>" + std::to_string(static_cast<int>(v)) + "</color> " +
                                               Utils::formatCurrency(seat->ag, true));
                         })
        .ease(engine::Ease::InOutSine);
    engine::Tween::value(node, 0, 2, SCORE_SECONDS, [nodeRef = engine::Ref<engine::Node>(node)](float v) {
        if (!nodeRef) return;
        const float s = (1 - std::abs(v - 1)) * 1.2f + 1;
        nodeRef->transform().setLocalScale({s, s, 1});
    }).ease(engine::Ease::InOutSine);
    if (!rectTransform) return;
    engine::Node& floating = rectTransform->addChild("DummyScore");
    floating.transform().setAnchoredPosition({0, -75});
    floating.add<engine::Text>().setText(Utils::formatNumberWithSign(diemsau - diemtruoc)).setSize(26);
    engine::Tween::moveLocalY(floating, 15, SCORE_TEXT_SECONDS)
        .ease(engine::Ease::InOutSine)
        .onComplete([f = engine::Ref<engine::Node>(floating)] {
            if (f) f->destroy();
        });
}

void Player::onTurnDummy(int time) {
    countDown(time);
}

void Player::finishDummy(int, Gold::Amount newAg, int, Gold::Amount, const JSONNode&) {
    diem_Dummy = 0;
    ag = newAg;
    updateView();
}

void Player::danhbaiDummy(const Card& card, const std::string& nn, int, int M, bool) {
    Debug::Log("danh " + std::to_string(card.encode_dummy()));
    stopCountDown();
    if (auto g = game())
        if (auto next = g->getPlayer(nn)) next->onTurnDummy(TURN_SECONDS_DUMMY);
    hieu_ung_an_diem_dummy(diem_Dummy, diem_Dummy + M, AT_DISCARD);
    SoundManager::playDanhbai();
}

void Player::bocbaiDummy(const Card&, bool) {
    SoundManager::play_boc();
    stopCountDown();
    countDown(TURN_SECONDS);
}

void Player::habaiDummy(const std::vector<Card>&, int CM, int, int AT, int, const std::string& NN, int NNCM, bool) {
    phomIndex += 1;
    hieu_ung_an_diem_dummy(diem_Dummy, CM, AT);
    if (NNCM != 0 && !NN.empty())
        if (auto g = game())
            if (auto second = g->getPlayer(NN)) second->hieu_ung_an_diem_dummy(second->diem_Dummy, NNCM, AT_OTHER);
    SoundManager::play_ha();
}

void Player::guibaiDummy(const std::string& player_nhan, const Card&, const std::vector<Card>&, int CM, int NNCM) {
    hieu_ung_an_diem_dummy(diem_Dummy, CM, AT_OTHER);
    if (NNCM != 0)
        if (auto g = game())
            if (auto receiver = g->getPlayer(player_nhan))
                receiver->hieu_ung_an_diem_dummy(receiver->diem_Dummy, NNCM, AT_OTHER);
    SoundManager::play_gui();
}
