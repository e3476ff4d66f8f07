// The seats' part at the betting tables (Poker, Lieng, 9K, Xi To): the bets with their chip markers and flying
// chips, the fold, the user's turn with the action chosen ahead, the Xi To face-up choice, and the finishes with
// their result texts and reveals. The tables' handlers call these with what the server reported; nothing here
// decides a bet.
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "table/GameScene.h"
#include "table/cards/CardView.h"
#include "table/cards/Resource.h"
#include "table/control/ChipBetControl.h"
#include "table/control/GameSceneControl.h"
#include "table/control/PokerFuntionsOthersTurn.h"
#include "table/control/RaiseOptionControl.h"
#include "table/model/Game.h"
#include "table/model/IPokerGameLiked.h"
#include "table/model/IPokerSceneLiked.h"
#include "table/rules/CardUtils.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/SeatButtons.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"
#include "texts/TextKey.h"

namespace {

constexpr float REVEAL_SECONDS = 0.3f;
// A Poker seat's two cards laid open: their scale and how far each stands from where the first lay.
constexpr float POKER_OPEN_SCALE = 0.85f, POKER_OPEN_SPREAD = 22, POKER_OPEN_GAP = 6;
constexpr float SPREAD_SECONDS = 0.6f;
// The wait between one newly dealt card and the next. It is shorter than the 0.6 s flight, so up
// to three cards are in the air together.
constexpr float SPREAD_STEP = 0.2f;
constexpr float HAND_GONE_SECONDS = 5;
constexpr float BEST_HAND_SECONDS = 5;
// Where a Xi To card is dealt from, on the card layer.
constexpr engine::Vec3 DEAL_SPOT{0, 200, 0};

IPokerSceneLiked* bettingScene(GameScene* scene) {
    // Gives null for a null scene and for one without the betting interface, so callers test the
    // result and skip the banner work at other tables.
    return dynamic_cast<IPokerSceneLiked*>(scene);
}

const IPokerGameLiked* bettingTable(const std::shared_ptr<Game>& game) {
    // The pointer does not keep the game alive: it may be used only while something else still
    // holds the game.
    return dynamic_cast<const IPokerGameLiked*>(game.get());
}

std::vector<int> codesOf(const JSONNode& jcards) {
    std::vector<int> out;
    for (const JSONNode& code : jcards.items()) out.push_back(code.asInt());
    return out;
}

// The text of a hand type; the empty text for one that has none.
std::string groupTypeText(CardUtils::GroupType type) {
    const char* name = CardUtils::getGroupTypeTextKey(type);
    // Both a null and an empty key mean that the type has no text.
    if (!name || !*name) return {};
    // The key comes as a name, so it is matched against each TextKey's name in turn; a name that
    // matches none also ends in the empty text.
    for (std::size_t i = 0; i < TEXT_KEY_COUNT; ++i)
        if (textKeyName(static_cast<TextKey>(i)) == name) return Strings::instance()->text(static_cast<TextKey>(i));
    return {};
}

// "7 Điểm": a Lieng or 9K hand's points.
std::string liengPointsText(int points) {
    std::string text =
        Utils::replaceAll(Strings::instance()->gameplay_lieng_result(), "%value1%", std::to_string(points));
    // The "(s)" in the template is the plural mark: 7 points turn it into "s", while 0 or 1 remove
    // it.
    return Utils::replaceAll(text, "(s)", points >= 2 ? "s" : "");
}

void moveTo(engine::Node& view, engine::Vec2 to, float seconds, float delay = 0) {
    engine::Tween::moveLocal(view, {to.x, to.y, 0}, seconds).ease(engine::Ease::OutQuart).delay(delay);
}

}  // namespace

// --- bets --------------------------------------------------------------------------------------------------------

ChipBetControl* Player::getChipBetControl() {
    // The marker is made on the first call and reused afterwards. Callers must handle null, which
    // comes back when there is no card layer or the template yields no marker.
    if (chipBetControl) return chipBetControl.get();
    GameScene* s = scene();
    if (!s || !s->cardLayer) return nullptr;
    engine::Node* made = engine::Templates::instantiate(s->ChipBet, s->cardLayer.get());
    auto* marker = made ? made->get<ChipBetControl>() : nullptr;
    if (!marker) return nullptr;
    chipBetControl = *marker;
    // Only a new marker is placed, so later calls leave it where it stands. At a table without the
    // betting interface it stays where the template put it.
    if (const IPokerGameLiked* table = bettingTable(game())) {
        const engine::Vec2 at = table->getViewPositionOfChipBetPlayer(*this);
        marker->setPosition(at.x, at.y);
    }
    return marker;
}

void Player::effectTransferChiptoMyPot() {
    const IPokerGameLiked* table = bettingTable(game());
    // The chip flies to the spot where the seat's marker is placed, or to the origin when the
    // table has no betting interface.
    const engine::Vec2 target = table ? table->getViewPositionOfChipBetPlayer(*this) : engine::Vec2{};
    Debug::Log(fmt::format("{} bet onstart ({}, {})", name, target.x, target.y));
    SoundManager::play_to();
    GameScene* s = scene();
    if (!s || !s->cardLayer) return;
    engine::Node* chip = engine::Templates::instantiate(s->Chip, s->cardLayer.get());
    if (!chip) return;
    const engine::Vec2 from = getChipsPos();
    chip->transform().setLocalPosition({from.x, from.y, 0});
    // The chip exists only for this flight and destroys itself at the end. The reference is tested
    // there because the node may already be gone by then.
    engine::Ref<engine::Node> held = *chip;
    engine::Tween::moveLocal(*chip, {target.x, target.y, 0}, BET_CHIP_SECONDS)
        .ease(engine::Ease::OutQuart)
        .onComplete([held] {
            if (held) held->destroy();
        });
}

namespace {

// One bet of a seat: the marker's picture and total, the gold counted down, the turn request gone when the seat
// acted on its turn, the chip flying.
void bet(Player& seat, const char* code, Gold::Amount plus, bool acted) {
    if (ChipBetControl* marker = seat.getChipBetControl()) marker->updateValue(code, plus);
    const Gold::Amount before = seat.ag;
    // With 5000 gold and a bet of 200 the display counts from 5000 to 4800. Gold::MIN has no
    // positive counterpart, so negating it would overflow; Gold::MAX stands in for that one value.
    seat.updateGoldWithAnimation(before, Gold::sum(before, plus == Gold::MIN ? Gold::MAX : -plus),
                                 Player::BET_GOLD_SECONDS);
    // Blinds pass false: they are posted outside a turn, so a request on screen is not theirs to
    // remove.
    if (acted) seat.removeOnTurnRequest();
    seat.effectTransferChiptoMyPot();
}

}  // namespace

void Player::betOnStart(Gold::Amount plusChip) {
    ChipBetControl* marker = getChipBetControl();
    if (marker) marker->updateValue("Call", plusChip);
    // The ante lies under whatever the card layer shows.
    if (marker) marker->node().setAsFirstSibling();
    // An ante does not go through bet, because its marker must also be moved down the layer; like
    // a blind, it leaves the turn request alone.
    updateGoldWithAnimation(ag, Gold::difference(ag, plusChip), BET_GOLD_SECONDS);
    effectTransferChiptoMyPot();
}

void Player::smallBlind(Gold::Amount stake) {
    // The total is set outright, not added to. The turn code subtracts it from the table's highest
    // total to find what the user still owes.
    totalBetChip = stake;
    bet(*this, "SmallBlind", stake, false);
}

void Player::bigBlind(Gold::Amount stake) {
    // The big blind is twice the stake: at stake 100, 200 goes into the total, onto the marker and
    // off the seat's gold.
    const Gold::Amount both = Gold::product(stake, 2);
    totalBetChip = both;
    bet(*this, "BigBlind", both, false);
}

void Player::call(Gold::Amount plusChip) {
    // plusChip is what leaves the seat's gold with this action, not the seat's total for the hand.
    // The same holds for raise and allin.
    bet(*this, "Call", plusChip, true);
}

void Player::raise(Gold::Amount plusChip) {
    bet(*this, "Raise", plusChip, true);
}

void Player::allin(Gold::Amount plusChip) {
    bet(*this, "AllIn", plusChip, true);
    showStatus(Strings::instance()->gameplay_poker_allin(), engine::Colour::rgba(255, 255, 0),
               engine::Colour::rgba(255, 0, 0));
}

void Player::check() {
    if (ChipBetControl* marker = getChipBetControl()) {
        // A marker that already carries a total gets a call of 0, and only an empty one gets the
        // check text. No gold is counted down and no chip flies in either case.
        if (marker->totalValue != 0)
            marker->updateValue("Call", Gold::Amount{0});
        else
            marker->updateValue("Check", Strings::instance()->gameplay_poker_check());
    }
    removeOnTurnRequest();
}

void Player::fold() {
    const Strings& t = *Strings::instance();
    if (ChipBetControl* marker = getChipBetControl()) marker->updateValue("Fold", t.gameplay_poker_fold());
    removeOnTurnRequest();
    // Read by the finishes, which give a folded seat an empty result text, and by
    // OtherPlayer::onTurnPoker, which then offers the user no choices ahead.
    isfold = true;
    showStatus(t.gameplay_poker_fold(), engine::Colour::rgba(255, 255, 255), engine::Colour::rgba(0, 0, 0));
    setDarker(true);
    becomeNormal();
}

void Player::removeOnTurnRequest() {
    if (IPokerSceneLiked* s = bettingScene(scene())) s->removeOnTurnRequest();
}

void Player::onTurnPoker() {
    countDown(TURN_SECONDS);
}

// --- finishes ----------------------------------------------------------------------------------------------------

void Player::finishPoker(int s, Gold::Amount newAg, Gold::Amount winnings, const JSONNode&, const JSONNode&) {
    // Status, timer and view are settled before finishEffect shows the result. The two JSON lists
    // go unused here; OtherPlayer's override reads the cards from them.
    hideStatus();
    stopCountDown();
    updateView();
    auto g = game();
    std::string text = g ? g->convertResult(s) : std::string();
    if (winnings > 0) {
        if (IPokerSceneLiked* banner = bettingScene(scene())) {
            // The banner takes the name of the hand before text is replaced, so a winner has the
            // hand on the banner and the winner's word at the seat, while a loser has the hand's
            // name at the seat.
            banner->showBestHand(text);
            later(BEST_HAND_SECONDS, [](Player& seat) {
                // The scene is looked up again when the time is over, since the one of five
                // seconds ago may no longer be there.
                if (IPokerSceneLiked* still = bettingScene(seat.scene())) still->removeBestHand();
            });
        }
        text = Strings::instance()->gameplay_winer();
    }
    // Only the text is dropped for a folded seat; its new gold and winnings still go through
    // finishEffect.
    if (isfold) text.clear();
    finishEffect(text, newAg, winnings);
}

void Player::finishLieng(Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards) {
    hideStatus();
    stopCountDown();
    updateView();
    const std::vector<int> codes = codesOf(jcards);
    const CardUtils::GroupType group = CardUtils::getGroupCardType_Lieng(codes);
    // A hand that forms a group is named after it, and only a Single hand is described by its
    // points.
    std::string text = group != CardUtils::GroupType::Single ? groupTypeText(group)
                                                              : liengPointsText(CardUtils::getLiengScore(codes));
    if (isfold) text.clear();
    finishEffect(text, newAg, winnings);
}

void Player::finish9K(Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards, int mark) {
    hideStatus();
    stopCountDown();
    removeOnTurnRequest();
    updateView();
    const Strings& t = *Strings::instance();
    const std::vector<int> codes = codesOf(jcards);
    std::string text;
    // The marks are tested from the highest band down, so the first match decides: 950 fails 1101
    // and 1001 and takes the text of the 901 band. Below 700 the points are shown, provided the
    // cards form no group.
    if (mark >= 1101)
        text = t.gameplay_group_card_type_threeofakind();
    else if (mark >= 1001)
        text = t.gameplay_group_card_type_fiveflushstraight();
    else if (mark >= 901)
        text = t.gameplay_group_card_type_bodoi();
    else if (mark >= 801)
        text = t.gameplay_group_card_type_fivestraight();
    else if (mark >= 701)
        text = t.gameplay_group_card_type_fiveflush();
    else if (mark < 700 && CardUtils::getGroupCardType_Lieng(codes) == CardUtils::GroupType::Single)
        text = liengPointsText(CardUtils::getLiengScore(codes));
    // A folded seat gets neither a text nor a reveal. Otherwise another player's cards are turned
    // open here, while the user's own are left as they are.
    if (isfold) {
        text.clear();
    } else if (auto* other = dynamic_cast<OtherPlayer*>(this)) {
        auto g = game();
        const int gameId = g ? g->gameId() : 0;
        // Stops at the shorter of the two lists, as the server's codes and the views on the table
        // need not match in number.
        for (std::size_t i = 0; i < codes.size() && i < other->cardsInHandList.size(); ++i) {
            const auto& view = other->cardsInHandList[i];
            if (!view) continue;
            if (auto* image = view->get<engine::Image>())
                image->setSprite(CardView(Card::decode_lieng(codes[i], gameId)).getSprite());
            engine::Tween::scale(*view, {0.85f, 0.85f, 1}, REVEAL_SECONDS).ease(engine::Ease::OutQuart);
        }
    }
    finishEffect(text, newAg, winnings);
}

void Player::finishXiTo(Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards) {
    hideStatus();
    stopCountDown();
    updateView();
    if (isfold) {
        // A folded seat ends here: its cards are neither opened nor completed, and only the gold
        // part runs.
        finishEffect("", newAg, winnings);
        return;
    }
    const std::vector<int> codes = codesOf(jcards);
    const int count = static_cast<int>(codes.size());
    auto g = game();
    GameScene* s = scene();
    auto* me = dynamic_cast<ThisPlayer*>(this);
    auto* other = dynamic_cast<OtherPlayer*>(this);
    // Counts the cards already on the table before the finish. It is not raised while new ones are
    // appended, so the two loops below split the hand into new and old cards.
    int shown = 0;
    if (other) {
        shown = static_cast<int>(other->cardsInHandList.size());
        // Only the first two pictures are set from the codes, which opens the card showCardXiTo
        // left closed; later cards keep theirs.
        for (std::size_t i = 0; i < 2 && i < codes.size() && i < other->cardsInHandList.size(); ++i)
            if (const auto& view = other->cardsInHandList[i])
                if (auto* image = view->get<engine::Image>())
                    image->setSprite(CardView(Card::decode_xito(codes[i])).getSprite());
    } else if (me) {
        shown = static_cast<int>(me->cards.size());
        // Undoes the grey that showCardXiTo gave the card kept hidden, which it leaves at index 0.
        if (!me->cards.empty() && me->cards[0]->image) me->cards[0]->image->setColour(engine::Colour::white());
    }
    // Slots are computed for the final count, not for the cards present now, so old and new cards
    // fit one fan. Without a game there is no slot and the card is not moved.
    auto place = [&](int k) { return g ? g->getViewPositionOfPlayersCard(*this, 0.66f, 1, k, count) : std::nullopt; };
    // Deals the cards still missing. With 3 on the table and 5 codes, k runs over 3 and 4, with
    // delays of 0 and 0.2 s.
    for (int k = shown; k < count; ++k) {
        const Card card = Card::decode_xito(codes[static_cast<std::size_t>(k)]);
        if (!s || !s->cardLayer) break;
        auto view = CardView::makeWithView(card, *s->cardLayer);
        if (!view || !view->rectTransform()) continue;
        engine::Node& node = *view->rectTransform();
        // New views join the seat's own list, so the later clearing of the hand finds them
        // together with the old ones.
        if (me) me->cards.push_back(view);
        if (other) other->cardsInHandList.push_back(node);
        node.transform().setLocalPosition(DEAL_SPOT);
        if (auto to = place(k)) moveTo(node, *to, SPREAD_SECONDS, static_cast<float>(k - shown) * SPREAD_STEP);
    }
    // The older cards close up to their places in the completed fan, all at once and without
    // delay.
    for (int i = 0; i < shown && i < count; ++i) {
        engine::Node* view = nullptr;
        if (me && me->cards[static_cast<std::size_t>(i)]) view = me->cards[static_cast<std::size_t>(i)]->rectTransform().get();
        if (other) view = other->cardsInHandList[static_cast<std::size_t>(i)].get();
        if (view)
            if (auto to = place(i)) moveTo(*view, *to, SPREAD_SECONDS);
    }
    finishEffect(groupTypeText(CardUtils::getGroupCardType_XiTo(codes)), newAg, winnings);
}

// --- the user's seat ---------------------------------------------------------------------------------------------

void ThisPlayer::initializePokerButtons() {
    GameScene* s = scene();
    GameSceneControl* control = s ? s->controllerControl.get() : nullptr;
    if (!control) return;
    fbtn_1 = control->btn_f1;
    fbtn_2 = control->btn_f2;
    fbtn_3 = control->btn_f3;
    // Needs a seat already owned by a shared pointer, so this cannot run from the constructor. The
    // actions hold the seat weakly because the buttons belong to the scene's control and may
    // outlive it.
    std::weak_ptr<ThisPlayer> self = std::static_pointer_cast<ThisPlayer>(shared_from_this());
    if (fbtn_1)
        SeatButtons::bindTap(*fbtn_1, [self] {
            if (auto seat = self.lock()) seat->send_fold();
        });
    if (fbtn_2)
        SeatButtons::bindTap(*fbtn_2, [self] {
            if (auto seat = self.lock()) seat->send_callOrCheck();
        });
    if (fbtn_3)
        SeatButtons::bindTap(*fbtn_3, [self] {
            // The third button works in two steps: the first tap opens the raise panel, and a tap
            // while it is open sends the chosen amount. Seat, scene and panel are looked up at the
            // tap, not at binding time.
            auto seat = self.lock();
            GameScene* at = seat ? seat->scene() : nullptr;
            GameSceneControl* panel = at ? at->controllerControl.get() : nullptr;
            if (!panel) return;
            RaiseOptionControl* raise = panel->raiseOptionControl.get();
            if (raise && raise->node().activeSelf()) {
                // The slider's top end is sent as an all-in, which carries no amount, instead of
                // as a raise.
                if (raise->isMaxStake())
                    seat->send_AllIn();
                else
                    seat->send_raiseOrBet(panel->getPokerStakeValue());
                return;
            }
            if (raise) {
                raise->node().setActive(true);
                // Each opening starts from the lowest position, not from the value left by the
                // previous one.
                raise->setValue(0);
            }
            if (seat->fbtn_3)
                if (auto* image = seat->fbtn_3->node().get<engine::Image>())
                    image->setSprite(panel->sprite_btn_confirm);
            auto g = seat->game();
            const auto* betting = dynamic_cast<const IPokerGameLiked*>(g.get());
            // The panel gets the table's highest total and the user's gold to work with; without a
            // betting table the highest total counts as 0.
            panel->updateRaiseOptionPoker(betting ? betting->maxTotalBetChipOfAPlayer() : 0, seat->ag);
        });
}

void ThisPlayer::send_fold() {
    sendTable(JSONNode::object().add("evt", "bd"));
}

void ThisPlayer::send_callOrCheck() {
    // Call and check share one message without an amount, so the caller need not tell them apart.
    sendTable(JSONNode::object().add("evt", "bt"));
}

void ThisPlayer::send_raiseOrBet(Gold::Amount plusValue) {
    // Zero or a negative amount is stopped here, so a confirm tap with nothing chosen sends
    // nothing and the turn stays open.
    if (plusValue < 1) {
        Debug::Log("raise: no amount chosen, nothing sent");
        return;
    }
    sendTable(JSONNode::object().add("evt", "bm").add("M", plusValue));
}

void ThisPlayer::send_AllIn() {
    sendTable(JSONNode::object().add("evt", "ba"));
}

void ThisPlayer::send_autoExit() {
    sendTable(JSONNode::object().add("evt", "autoExit"));
}


void ThisPlayer::onTurnPoker() {
    Player::onTurnPoker();
    GameScene* s = scene();
    GameSceneControl* control = s ? s->controllerControl.get() : nullptr;
    PokerFuntionsOthersTurn::AutoState chosen = PokerFuntionsOthersTurn::AutoState::none;
    if (control) {
        // The panel for choosing ahead is closed as the user's own turn starts; the choice made on
        // it is carried out further down.
        if (PokerFuntionsOthersTurn* panel = control->othersTurnPanel()) panel->hide();
        chosen = control->getAutoState();
    }
    Debug::LogWarning(std::string("autoState = ") + PokerFuntionsOthersTurn::nameOf(chosen));
    const IPokerGameLiked* table = bettingTable(game());
    const Gold::Amount most = table ? table->maxTotalBetChipOfAPlayer() : 0;
    // What the user must add to match the highest total: with 500 on the table and 200 already in,
    // 300. The Gold::MIN case guards the negation, as in bet.
    const Gold::Amount need = Gold::sum(most, totalBetChip == Gold::MIN ? Gold::MAX : -totalBetChip);
    const Strings& t = *Strings::instance();
    // Mode 0 means nothing to pay, 1 a call, 2 all in. Owing 300 with 1000 gold gives 1, and with
    // 250 gold gives 2.
    int mode = 1;
    std::string request;
    // Tested first and with >=, so owing exactly the remaining gold is all in, and a user without
    // gold gets mode 2 even when nothing is owed.
    if (need >= ag) {
        mode = 2;
        request = t.gameplay_poker_request_allin();
        // Whatever the raise panel shows, the third button can only go all in now.
        if (fbtn_3) {
            std::weak_ptr<ThisPlayer> self = std::static_pointer_cast<ThisPlayer>(shared_from_this());
            SeatButtons::bindTap(*fbtn_3, [self] {
                if (auto seat = self.lock()) seat->send_AllIn();
            });
        }
    } else if (need < 1) {
        mode = 0;
        request = t.gameplay_poker_request_checkorbet();
    } else {
        request = Utils::replaceAll(t.gameplay_poker_request_call(), "%value1%", Utils::formatCurrency(need, true));
    }
    if (IPokerSceneLiked* banner = bettingScene(s)) banner->showOnTurnRequest(request);
    using A = PokerFuntionsOthersTurn::AutoState;
    // A choice that sends returns at once, so the action buttons do not appear. checkorask sends
    // only when nothing is owed and otherwise leaves the decision to the user; checkorfold folds
    // in that case, and callany sends whatever is owed.
    switch (chosen) {
        case A::fold: send_fold(); return;
        case A::checkorask:
            if (mode == 0) return send_callOrCheck();
            break;
        case A::checkorfold:
            if (mode == 0) return send_callOrCheck();
            return send_fold();
        case A::callany: return send_callOrCheck();
        default: break;
    }
    // Reached only when no choice made ahead has acted for the user.
    if (control) control->showPokerFuntionsOnTurn(mode);
}

void ThisPlayer::showCardXiTo(int icard) {
    Player::showCardXiTo(icard);
    if (IPokerSceneLiked* s = bettingScene(scene())) s->removeStartGameRequest();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& card = cards[i];
        if (!card || !card->rectTransform()) continue;
        engine::Node& view = *card->rectTransform();
        engine::Tween::scale(view, {1, 1, 1}, 0.4f).ease(engine::Ease::OutQuart);
        // The choice is made, so neither card may be tapped any more.
        if (engine::Button* button = card->button()) button->setInteractable(false);
        // The chosen card keeps its colour; the code below greys the other one and orders the
        // pair.
        if (card->card.encode_xito() == icard) continue;
        if (card->image) card->image->setColour(engine::Colour::rgba(160, 160, 160));
        // The card not shown goes first, under the one shown.
        if (i == 1 && cards[0] && cards[0]->rectTransform()) {
            // If the card kept hidden is the second, the hand [shown, hidden] becomes [hidden,
            // shown], both in drawing order and in the list. finishXiTo relies on this when it
            // whitens index 0.
            cards[0]->rectTransform()->setSiblingIndex(view.siblingIndex());
            std::swap(cards[0], cards[1]);
        }
    }
    auto g = game();
    const int n = static_cast<int>(cards.size());
    // Runs as a separate pass because the slots go by index, and the swap above may have changed
    // the indices.
    for (int i = 0; i < n; ++i) {
        const auto& card = cards[static_cast<std::size_t>(i)];
        if (!card || !card->rectTransform() || !g) continue;
        if (auto to = g->getViewPositionOfPlayersCard(*this, 0.56f, 1, i, n))
            moveTo(*card->rectTransform(), *to, 0.4f);
    }
}

void ThisPlayer::clearHandAfterFinish() {
    later(HAND_GONE_SECONDS, [](Player& seat) {
        auto& me = static_cast<ThisPlayer&>(seat);
        auto g = me.game();
        // The state is read when the time is up, not when the finish arrives.
        if (!g || g->state() != Game::State::WAITING) return;  // the next hand is already dealt
        // The views are destroyed through the list, so this must come before the clear.
        for (const auto& card : me.cards)
            if (card && card->rectTransform()) card->rectTransform()->destroy();
        me.cards.clear();
    });
}

void ThisPlayer::finishPoker(int s, Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards,
                             const JSONNode& jcardsWin) {
    Player::finishPoker(s, newAg, winnings, jcards, jcardsWin);
    // Player's part updates the seat; this step carries the same gold over to the account, subject
    // to the stake rule in takeFinishGold.
    takeFinishGold(newAg);
    clearHandAfterFinish();
}

void ThisPlayer::finishXiTo(Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards) {
    Player::finishXiTo(newAg, winnings, jcards);
    takeFinishGold(newAg);
    clearHandAfterFinish();
}

void ThisPlayer::finishLieng(Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards) {
    Player::finishLieng(newAg, winnings, jcards);
    takeFinishGold(newAg);
    clearHandAfterFinish();
}

void ThisPlayer::finish9K(Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards, int mark) {
    Player::finish9K(newAg, winnings, jcards, mark);
    // Unlike the other three finishes of this seat, this one schedules no clearing of the hand.
    takeFinishGold(newAg);
}

// --- the other seats ---------------------------------------------------------------------------------------

void OtherPlayer::onTurnPoker() {
    Player::onTurnPoker();
    auto g = game();
    GameScene* s = scene();
    if (!g || !g->thisPlayer || !s || !s->controllerControl) return;
    const auto* betting = dynamic_cast<const IPokerGameLiked*>(g.get());
    const std::int64_t most = betting ? betting->maxTotalBetChipOfAPlayer() : 0;
    // Although another seat is on turn, the sum is done for the user, who may choose ahead. The
    // modes are those of ThisPlayer::onTurnPoker: with 500 as the highest total, 500 already in
    // and 900 gold, the mode is 0.
    const std::int64_t need = most - g->thisPlayer->totalBetChip;
    const int mode = need >= g->thisPlayer->ag ? 2 : (need > 0 ? 1 : 0);
    GameSceneControl& control = *s->controllerControl;
    // A viewer takes no part in the hand, so the action buttons are hidden and no choice ahead is
    // offered.
    if (g->state() == Game::State::VIEWING) {
        if (control.PokerFuntionsOnTurn) control.PokerFuntionsOnTurn->setActive(false);
    } else if (g->thisPlayer->isfold || g->thisPlayer->ag <= 0) {
        // A user who folded or is all in has nothing left to choose in this hand.
        control.hidePokerFunctionsOnFinish();
    } else {
        control.showPokerFuntionsOthersTurn(mode);
    }
}

// --- a play and the end of a hand ---------------------------------------------------------------------------------

float Player::awayFromBadge(float left, float right) const {
    // Returns how far cards spanning left to right must move sideways to clear the result badge. A
    // badge not yet active gives 0, so both callers run Player's finish first.
    const engine::Node* badge = viewControl ? viewControl->WinnerImage.get() : nullptr;
    if (!badge || !badge->activeSelf()) return 0;
    // The centre of the badge: its offset from the seat grows and shrinks with the seat's scale.
    const float seatX = seatPosition().x + badge->transform().anchoredPosition().x * seatScale();
    const float half = badge->transform().size().x / 2 * seatScale() + POKER_OPEN_GAP;
    // Compares midpoints without dividing. With the badge at 100 and half 46, cards from 40 to 140
    // lie to its left and move by 54 - 140 = -86; cards ending at 40 are already clear, and the
    // minimum keeps them at 0.
    if (left + right < 2 * seatX) return std::min(0.0f, seatX - half - right);  // the cards stand left of the seat
    return std::max(0.0f, seatX + half - left);
}

void OtherPlayer::finishPoker(int s, Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards, const JSONNode& jcardsWin) {
    Player::finishPoker(s, ag, winnings, jcards, jcardsWin);
    // Opening the hand needs two live views and two codes. If either is lacking, as when folded
    // cards are already gone, what remains is removed at once.
    const bool both = cardsInHandList.size() >= 2 && cardsInHandList[0] && cardsInHandList[1];
    if (!both || jcards.size() < 2) {
        destroyAll(cardsInHandList);
        return;
    }
    // Laid open where they lay face down, beside the seat and upright: over the avatar they would lie under the
    // result badge and the amount.
    auto g = game();
    const int gameId = g ? g->gameId() : 0;
    // The first card's place becomes the centre of the opened pair, so it is read before any card
    // starts to move.
    engine::Vec3 at = cardsInHandList[0]->transform().localPosition();
    // Half the width of the opened pair, from its centre to an outer edge: for a card width of
    // 100, 42.5 + 22 = 64.5.
    const float pairHalf = static_cast<float>(CardView::WIDTH()) * POKER_OPEN_SCALE / 2 + POKER_OPEN_SPREAD;
    at.x += awayFromBadge(at.x - pairHalf, at.x + pairHalf);
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Node& view = *cardsInHandList[i];
        // A movement still running would compete with the ones started below and pull the card
        // away from its opened place.
        engine::Tween::cancel(view);
        if (auto* image = view.get<engine::Image>())
            image->setSprite(CardView(Card::decode_poker(jcards.at(i)->asInt(), gameId)).getSprite());
        const float side = i == 0 ? -POKER_OPEN_SPREAD : POKER_OPEN_SPREAD;
        engine::Tween::moveLocal(view, {at.x + side, at.y, at.z}, REVEAL_SECONDS).ease(engine::Ease::OutQuart);
        engine::Tween::rotateLocal(view, {0, 0, 0}, REVEAL_SECONDS);
        engine::Tween::scale(view, {POKER_OPEN_SCALE, POKER_OPEN_SCALE, 1}, REVEAL_SECONDS).ease(engine::Ease::OutQuart);
    }
    // The opened cards stay readable for five seconds; the views are looked up through the seat's
    // list at that time.
    later(5, [](Player& seat) {
        if (auto* other = dynamic_cast<OtherPlayer*>(&seat)) destroyAll(other->cardsInHandList);
    });
}

void OtherPlayer::finishLieng(Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards) {
    Player::finishLieng(ag, winnings, jcards);
    // The folded seat's cards are not opened; its gold has already been handled by the call above.
    if (isfold) return;
    auto g = game();
    const auto n = static_cast<int>(jcards.size());
    // The fan laid open keeps clear of the badge over the avatar.
    float shift = 0;
    if (auto first = g ? g->getViewPositionOfPlayersCard(*this, 0.44f, 1, 0, n) : std::nullopt)
        if (auto last = g->getViewPositionOfPlayersCard(*this, 0.44f, 1, n - 1, n)) {
            const float half = static_cast<float>(CardView::WIDTH()) / 2;
            // The slots give card centres, so half a card width on each side yields the outer
            // edges of the fan.
            shift = awayFromBadge(first->x - half, last->x + half);
        }
    for (int i = 0; i < n && i < static_cast<int>(cardsInHandList.size()); ++i) {
        const auto& view = cardsInHandList[static_cast<std::size_t>(i)];
        if (!view) continue;
        const int code = jcards.at(static_cast<std::size_t>(i))->asInt();
        // A code below 1 names no card here and shows the back instead of being decoded.
        if (auto* image = view->get<engine::Image>())
            image->setSprite(code < 1 ? Resource::getCardBackSprite()
                                      : CardView(Card::decode_lieng(code, g ? g->gameId() : 0)).getSprite());
        engine::Tween::scale(*view, {1, 1, 1}, 0.3f);
        if (auto to = g ? g->getViewPositionOfPlayersCard(*this, 0.44f, 1, i, n) : std::nullopt)
            engine::Tween::moveLocal(*view, {to->x + shift, to->y, 0}, 0.3f);
    }
}

void OtherPlayer::fold() {
    Player::fold();
    // A copy of the references, taken now, fixes which cards were folded. Cards that join the list
    // before the delayed removal are not in it and stay.
    std::vector<engine::Ref<engine::Node>> folded = cardsInHandList;
    for (const auto& view : folded)
        if (view) engine::Tween::moveLocal(*view, {0, 180, 0}, FOLD_SECONDS).ease(engine::Ease::OutQuart);
    later(FOLD_GONE_SECONDS, [folded](Player& seat) {
        auto& list = static_cast<OtherPlayer&>(seat).cardsInHandList;
        for (const auto& view : folded) {
            if (view) view->destroy();
            // Removes the folded entries only, where clearing the whole list would also drop cards
            // that came later.
            std::erase(list, view);
        }
        // Also drops entries whose node is gone, so that later code counting or indexing the list
        // meets no dead references.
        std::erase_if(list, [](const engine::Ref<engine::Node>& view) { return !view; });
    });
}

void OtherPlayer::showCardXiTo(int icard) {
    Player::showCardXiTo(icard);
    // The open card sits at index 1, as in the user's own hand; index 0 keeps its picture until
    // finishXiTo turns it.
    if (cardsInHandList.size() < 2 || !cardsInHandList[1]) return;
    if (auto* image = cardsInHandList[1]->get<engine::Image>())
        image->setSprite(CardView(Card::decode_xito(icard)).getSprite());
}
