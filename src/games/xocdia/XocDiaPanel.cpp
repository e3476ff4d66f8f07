/*
 * Links the user's clicks to the table and the table's messages to the picture: clicks become
 * calls on the user's seat, while messages change the doors, lights, result board and captions.
 * awake binds the children and handlers, and references are tested before use, so a child that is
 * absent is skipped. Chip amounts flow from the user's gold through getValue into value, and
 * changeBackground copies one of them into currentBet, which datcuoc bets. The flags set by
 * sellbet and buybet turn datlai, huycuoc and datX2 from betting to the banker's sale.
 */
#include "games/xocdia/XocDiaPanel.h"

#include <fmt/format.h>
#include <algorithm>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/xocdia/GameXocDia.h"
#include "games/xocdia/XocDiaAnim.h"
#include "games/xocdia/XocDiaRebet.h"
#include "games/xocdia/XocDiaRules.h"
#include "games/xocdia/XocDiaSends.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "table/GameScene.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"
#include "table/scene/GameNotification.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"

namespace {

// The number is not checked here: a door outside 1..6 would index past the array, so the caller
// must keep the range.
const std::string& doorName(int door) {
    static const std::array<std::string, 6> names = {"cua1", "cua2", "cua3", "cua4", "cua5", "cua6"};
    return names[static_cast<std::size_t>(door - 1)];
}

// "1".."6" as a door number; 0 for anything else.
int doorOf(const std::string& text) {
    return text.size() == 1 && text[0] >= '1' && text[0] <= '6' ? text[0] - '0' : 0;
}

// Does nothing for a null node or one without a Text, so the result of findChild can be passed in
// untested.
void setText(engine::Node* node, const std::string& text) {
    if (!node) return;
    if (auto* label = node->get<engine::Text>()) label->setText(text);
}

}  // namespace

// Looked up at each call rather than stored, so no seat pointer outlives a rebuilt table; null
// when no game is current, which callers must test.
XocDiaUser* XocDiaPanel::user() {
    auto game = Game::current();
    return game ? XocDiaSeats::user(*game) : nullptr;
}

void XocDiaPanel::setCaption(const engine::Ref<engine::Button>& button, const std::string& text) {
    if (button) setText(button->node().findChild("Text"), text);
}

// Visibility and reaction change together here; updateLamCai separates them again for the banker
// button.
void XocDiaPanel::showButton(const engine::Ref<engine::Button>& button, bool on) {
    if (!button) return;
    button->node().setActive(on);
    button->setInteractable(on);
}

void XocDiaPanel::awake() {
    engine::Node& root = node();
    if (engine::Node* bowl = root.findChild("Bowl")) xocDiaAnim = bowl->get<XocDiaAnim>();
    btn_huycuoc = bind<engine::Button>("btn_huycuoc");
    btn_datlai = bind<engine::Button>("btn_datlai");
    btn_datx2 = bind<engine::Button>("btn_datx2");
    lamcai = bind<engine::Button>("lamcai");
    bovien = bind<engine::Node>("bovien");
    num_chan = bind<engine::Text>("LichSuVanDau/num_chan");
    num_le = bind<engine::Text>("LichSuVanDau/num_le");
    // Doors count from 1 and the arrays from 0, so door 3 sits at index 2. The handler captures d
    // by value, as the loop variable is gone when the click comes.
    for (int d = 1; d <= 6; ++d) {
        const auto i = static_cast<std::size_t>(d - 1);
        cua[i] = bind<engine::Node>(doorName(d));
        img_coin[i] = bind<engine::Node>(doorName(d) + "/light");
        if (auto* button = cua[i] ? cua[i]->get<engine::Button>() : nullptr)
            own(button->onClick([this, d] { datcuoc(d); }));
    }
    // The children are named btn_cuoc1 to btn_cuoc5, but the handlers pass 0..4, the index used
    // for value and FRAME_X.
    for (int k = 0; k < 5; ++k) {
        btn_cuoc[static_cast<std::size_t>(k)] = bind<engine::Button>("btn_cuoc" + std::to_string(k + 1));
        if (auto& b = btn_cuoc[static_cast<std::size_t>(k)]) own(b->onClick([this, k] { changeBackground(k); }));
    }
    for (std::size_t i = 0; i < HISTORY; ++i)
        img_result[i] = bind<engine::Image>("LichSuVanDau/kq" + std::to_string(i + 1));
    if (btn_huycuoc) own(btn_huycuoc->onClick([this] { huycuoc(); }));
    if (btn_datlai) own(btn_datlai->onClick([this] { datlai(); }));
    if (btn_datx2) own(btn_datx2->onClick([this] { datX2(); }));
    if (lamcai) own(lamcai->onClick([this] { sendLamcai(); }));

    Debug::Log(fmt::format("betxocdia {}", currentBet));
    const Strings& t = *Strings::instance();
    setCaption(lamcai, t.xocdia_lamcai());
    setText(root.findChild("LichSuVanDau/chan"), t.xocdia_chan());
    setText(root.findChild("LichSuVanDau/le"), t.xocdia_le());
    setCaption(btn_huycuoc, t.xocdia_huycuoc());
    setCaption(btn_datlai, t.xocdia_datlai());
    setCaption(btn_datx2, t.xocdia_datx2());
    // Lights and history cells start hidden; finish and setImgResult show them one by one.
    for (auto& light : img_coin)
        if (light) light->setActive(false);
    for (auto& cell : img_result)
        if (cell) cell->node().setActive(false);
    thisPlayerUpdate();
    textTotalMoneyUpdate();
}

void XocDiaPanel::update() {
    // The cast drops the fraction: 2.9 s gives 2 and the doors stay lit, 3.0 s gives 3 and they go
    // dark. nextDue asks for a moment slightly past 3 s, so that rounding does not wake the panel
    // just too early.
    if (!isLight || static_cast<int>(engine::Time::time() - time) < LIGHT_SECONDS) return;
    isLight = false;
    for (auto& light : img_coin)
        if (light) light->setActive(false);
}

// Without a scene, its control or the notification object the text is dropped silently.
void XocDiaPanel::notice(const std::string& text) const {
    GameScene* scene = GameApplication::gameScene();
    if (scene && scene->controllerControl && scene->controllerControl->gameNotification)
        scene->controllerControl->gameNotification->showNotificationAutoDismiss(text);
}

// --- the buttons ----------------------------------------------------------------------------------------------------

void XocDiaPanel::datcuoc(int pos) {
    auto game = Game::current();
    if (!game || game->state() != Game::State::PLAYING) {
        notice(Strings::instance()->xocdia_status0());
        return;
    }
    // Tested after the game state, so outside the betting phase the user reads that notice even if
    // a sale is marked as running.
    if (saleRunning) {
        notice(Strings::instance()->xocdia_status3());
        return;
    }
    XocDiaUser* me = user();
    if (!me) return;
    // The chip's amount may be older than the last bet, so it is cut to the gold left: a 5000 chip
    // with 3000 gold bets 3000. The result is 0 when no chip amount has been set or the gold is
    // gone, and then nothing is sent.
    const Gold::Amount amount = std::min(currentBet, me->ag);
    if (amount < 1) {
        Debug::Log("Xoc Dia: no gold left for a bet");
        return;
    }
    me->betXocDia(std::to_string(amount), std::to_string(pos));
}

void XocDiaPanel::huycuoc() {
    XocDiaUser* me = user();
    if (!me) return;
    // In selling mode this button calls off the sale; otherwise it takes the hand's bets back.
    if (huybancua)
        me->huybancua();
    else
        me->unbetXocDia();
}

void XocDiaPanel::datlai() {
    XocDiaUser* me = user();
    if (!me) return;
    if (bancua) {
        me->bancua();
        return;
    }
    // cloneBet maps door to amount while betXocDia takes the amount first. The call must not
    // change cloneBet, since the loop is still walking it.
    for (const auto& [door, amount] : me->cloneBet) me->betXocDia(amount, door);
    // Both copies go together: if only the map were cleared, XocDiaRebet::restore would see an
    // empty one and fill it again, offering the same bets twice.
    me->cloneBet.clear();
    XocDiaRebet::forget();
}

void XocDiaPanel::datX2() {
    XocDiaUser* me = user();
    if (!me) return;
    if (muacua) {
        me->muacua();
        return;
    }
    // Placing the current bets once more doubles them. Bets of 500 on door 1 and 200 on door 3
    // give doors "1;3;" and amounts "500;200;", where item i of one list belongs to item i of the
    // other.
    std::string doors, amounts;
    for (const auto& [door, amount] : me->betMap) {
        doors += door + ";";
        amounts += amount + ";";
    }
    me->betXocDia(amounts, doors);
}

void XocDiaPanel::sendLamcai() {
    XocDiaUser* me = user();
    if (!me) return;
    // One button serves both ways: a seat whose D is 1 already is the banker and resigns, any
    // other asks for the role.
    if (me->D != 1) {
        me->sendLamCai();
    } else if (const auto& connection = GameApplication::connection()) {
        connection->send(XocDiaSends::cancelDealer);
    }
}

void XocDiaPanel::changeBackground(int pos) {
    if (pos < 0 || pos >= 5) return;
    // The captions are rewritten at each choice, so they follow value after the gold has changed.
    // The fifth chip keeps a fixed caption instead of its amount.
    for (std::size_t k = 0; k < 4; ++k)
        if (btn_cuoc[k]) setText(btn_cuoc[k]->node().findChild("text1"), Utils::formatCurrency(value[k], true));
    if (btn_cuoc[4]) setText(btn_cuoc[4]->node().findChild("text1"), "Tất tay");
    if (bovien) {
        // A frame still sliding to an earlier chip is stopped first, or two tweens would pull it
        // to different places.
        engine::Tween::cancel(*bovien);
        engine::Tween::moveLocalX(*bovien, FRAME_X[static_cast<std::size_t>(pos)], FRAME_SECONDS);
    }
    chosen_ = pos;
    // This is a copy: when getValue refills value, currentBet keeps the old amount until a chip is
    // chosen again.
    currentBet = value[static_cast<std::size_t>(pos)];
}

// --- what the table messages drive ------------------------------------------------------------------------------

void XocDiaPanel::xocdia() {
    if (xocDiaAnim) xocDiaAnim->startShaking();
}

// The result code is turned into the number of red coins first; code 4, for example, opens the
// bowl on one red coin.
void XocDiaPanel::mobat(int code) {
    if (xocDiaAnim) xocDiaAnim->moBat(XocDiaRules::redCoins(code));
}

// Code 4 lights doors 2 and 4. A second call restarts the time for all lit doors, and an unknown
// code lights none.
void XocDiaPanel::finish(int code) {
    isLight = true;
    time = engine::Time::time();
    for (int door : XocDiaRules::winningDoors(code))
        if (auto& light = img_coin[static_cast<std::size_t>(door - 1)]) light->setActive(true);
}

void XocDiaPanel::setImgResult(const std::string& code) {
    // On a full board the oldest cell's picture tells which count to lower, so img_chan and img_le
    // must differ. With 23 even and 17 odd and an even one in front, the counts fall to 22 and 17
    // before the new result is added; their sum stays equal to the deque's length.
    if (count_chan + count_le >= static_cast<int>(HISTORY) && !listSpriteResult.empty()) {
        (listSpriteResult.front() == img_chan ? count_chan : count_le)--;
        listSpriteResult.pop_front();
    }
    Gold::Amount result = 0;
    const bool number = XocDiaRules::parseAmount(code, result);
    // The range is tested before the cast, so a number too large for int cannot shrink into a
    // valid code. Text that is no code from 1 to 6 takes the odd branch.
    if (number && result >= 1 && result <= 6 && XocDiaRules::countsEven(static_cast<int>(result))) {
        listSpriteResult.push_back(img_chan);
        ++count_chan;
    } else {
        listSpriteResult.push_back(img_le);
        ++count_le;
    }
    // Every cell is redrawn because dropping the oldest result moves all the others by one.
    for (std::size_t i = 0; i < HISTORY; ++i) {
        if (!img_result[i]) continue;
        const bool filled = i < listSpriteResult.size();
        img_result[i]->node().setActive(filled);
        if (filled) img_result[i]->setSprite(listSpriteResult[i]);
    }
    if (num_chan) num_chan->setText(std::to_string(count_chan));
    if (num_le) num_le->setText(std::to_string(count_le));
}

// Null for a door text other than "1".."6", an unbound door, or a missing child or Text; callers
// then leave the panel unchanged.
engine::Text* XocDiaPanel::doorLabel(const std::string& door, const char* name) const {
    const int d = doorOf(door);
    if (!d || !cua[static_cast<std::size_t>(d - 1)]) return nullptr;
    engine::Node* label = cua[static_cast<std::size_t>(d - 1)]->findChild(name);
    return label ? label->get<engine::Text>() : nullptr;
}

void XocDiaPanel::updateMoneyTotal(const std::string& door, const std::string& gold) {
    engine::Text* label = doorLabel(door, "totalMoney");
    if (!label) return;
    // parseAmount leaves amount alone on failure, so unreadable gold counts as 0 and hides the
    // total.
    Gold::Amount amount = 0;
    XocDiaRules::parseAmount(gold, amount);
    label->node().setActive(amount != 0);
    if (amount != 0) label->setText(Utils::formatCurrency(amount, true));
}

void XocDiaPanel::updateMoneyUser(const std::string& door, const std::string& gold) {
    engine::Text* label = doorLabel(door, "userMoney");
    if (!label) return;
    Gold::Amount amount = 0;
    XocDiaRules::parseAmount(gold, amount);
    // Unlike the total, the user's own amount is shown even at 0; thisPlayerUpdate is what hides
    // it.
    label->node().setActive(true);
    label->setText(Utils::formatCurrency(amount, true));
}

void XocDiaPanel::thisPlayerUpdate() {
    for (int d = 1; d <= 6; ++d)
        if (engine::Text* label = doorLabel(std::to_string(d), "userMoney")) label->node().setActive(false);
}

void XocDiaPanel::textTotalMoneyUpdate() {
    for (int d = 1; d <= 6; ++d)
        if (engine::Text* label = doorLabel(std::to_string(d), "totalMoney")) label->node().setActive(false);
}

// updateLamCai hides both buttons from a banker, so they must be shown again here before they can
// sell the door or cancel the sale.
void XocDiaPanel::sellbet() {
    const Strings& t = *Strings::instance();
    showButton(btn_datlai, true);
    setCaption(btn_datlai, t.xocdia_bancua());
    showButton(btn_huycuoc, true);
    setCaption(btn_huycuoc, t.xocdia_huybancua());
    bancua = true;
    huybancua = true;
}

void XocDiaPanel::buybet() {
    setCaption(btn_datx2, Strings::instance()->xocdia_muacua());
    muacua = true;
}

void XocDiaPanel::updateLamCai() {
    auto game = Game::current();
    const bool enough = game && game->players.size() >= 2;
    showButton(lamcai, enough);
    const Strings& t = *Strings::instance();
    XocDiaUser* me = user();
    const bool banker = me && me->D == 1;
    auto chipsAndButtons = [&](bool on) {
        for (const auto* b : {&btn_huycuoc, &btn_datx2, &btn_datlai}) showButton(*b, on);
        for (auto& b : btn_cuoc) showButton(b, on);
        if (bovien) bovien->setActive(on);
    };
    // The banker places no bets, so chips, frame and bet buttons disappear; the sale captions are
    // set already for when sellbet shows two of the buttons again.
    if (banker) {
        chipsAndButtons(false);
        setCaption(lamcai, t.xocdia_huycai());
        setCaption(btn_datlai, t.xocdia_bancua());
        setCaption(btn_huycuoc, t.xocdia_huybancua());
        return;
    }
    chipsAndButtons(true);
    // The order matters: changeBackground reads value for the captions and for currentBet, so the
    // amounts must be fresh. The choice returns to the first chip each time.
    getValue();
    changeBackground(0);
    setCaption(lamcai, t.xocdia_lamcai());
    // Alone at the table the banker button shows but does not react.
    if (lamcai) {
        lamcai->node().setActive(true);
        lamcai->setInteractable(enough);
    }
    setCaption(btn_datx2, t.xocdia_datx2());
    setCaption(btn_datlai, t.xocdia_datlai());
    setCaption(btn_huycuoc, t.xocdia_huycuoc());
}

void XocDiaPanel::getValue() {
    XocDiaUser* me = user();
    value = XocDiaRules::chipValues(me ? me->ag : 0);
    // chipValues(0) would still give 100, 200, 500 and 1000, so without a user the amounts are
    // zeroed and no chip can bet.
    if (!me) value = {};
}

Gold::Amount XocDiaPanel::getValue(int pe) const {
    XocDiaUser* me = user();
    return XocDiaRules::chipValue(pe, me ? me->ag : 0);
}

// --- what the seats' chips use ---------------------------------------------------------------------------------

std::optional<engine::Vec2> XocDiaPanel::doorCentre(int door) const {
    return GameXocDia::getVitriCuaDat(door);
}

engine::Node* XocDiaPanel::doorNode(int door) const {
    if (door < 1 || door > 6) return nullptr;
    return cua[static_cast<std::size_t>(door - 1)].get();
}

// A kind outside 0..4 gets the face of the smallest chip.
std::string XocDiaPanel::chipFace(int kind) const {
    return kind >= 0 && kind < 5 ? img_s[static_cast<std::size_t>(kind)] : img_s[0];
}
