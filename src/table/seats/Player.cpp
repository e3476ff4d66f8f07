/*
 * Binds one seat to its view and plays what happens on it: moves, turn looks, status, chat, gold
 * changes and hand results. The seat remembers its table by a serial taken in the constructor;
 * game(), scene() and later() look the table up through it, so a delayed step is dropped once that
 * table is gone. setTransform has to come first, because the view operations skip parts that are
 * not bound. The floating gold changes meet in goldEffect, which stores the new amount and places
 * the label around the result badge and the seat's cards; finishEffect therefore puts the badge up
 * before a loss is shown.
 */
#include "table/seats/Player.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "base/MessageLog.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/User.h"
#include "table/GameScene.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/SeatAvatar.h"
#include "table/seats/ThisPlayer.h"
#include "table/seats/widgets/FlyEmo.h"

namespace {

// The whole number after the two characters of a chat type's prefix ("*f3" -> 3, "*e12" -> 12, "*e-1" -> -1).
std::optional<int> typeNumber(const std::string& type) {
    // At least one character must follow the two of the prefix. The number must also reach the end
    // of the string, so "*f3x", "*f" and a number too large for an int all give nothing.
    if (type.size() < 3) return std::nullopt;
    int n = 0;
    auto [end, error] = std::from_chars(type.data() + 2, type.data() + type.size(), n);
    if (error != std::errc() || end != type.data() + type.size()) return std::nullopt;
    return n;
}

constexpr engine::Colour BANKER_YELLOW{1, 0.92f, 0.016f};
constexpr float GOLD_WIDTH_HOST = 150;
constexpr float GOLD_WIDTH = 180;
// Half of the 30 units the label loses in width beside the host icon. With a centred pivot the
// label spans -90..90 normally and -60..90 for the host, so its right edge stays put.
constexpr float GOLD_X_HOST = 15;

}  // namespace

// The seat takes the serial of the table that is current at this moment, or 0 when there is none.
// It must therefore be made while its own table is current, or game() will not find that table
// later.
Player::Player(std::string name, Gold::Amount ag, Gold::Amount ov, int vip, bool isReady, int ik,
               std::string avatar_url, std::string sIP)
    : name(std::move(name)),
      ag(ag),
      ov(ov),
      vip(vip),
      isReady(isReady),
      ik(ik),
      ava_url(std::move(avatar_url)),
      owner_(Game::current() ? Game::current()->serial() : 0),
      sIP_(std::move(sIP)) {}

Player::~Player() = default;

std::shared_ptr<Game> Player::game() const {
    return Game::currentIf(owner_);
}

GameScene* Player::scene() const {
    auto g = game();
    return g ? g->gameScene.get() : nullptr;
}

// The pending step holds the seat weakly, so waiting for it does not keep a removed seat alive.
// Without a table the step is dropped, not run at once; state that must change in any case has to
// be set before calling this.
void Player::later(float seconds, std::function<void(Player&)> step) {
    auto g = game();
    if (!g) return;
    std::weak_ptr<Player> self = weak_from_this();
    g->later(seconds, [self, step = std::move(step)](Game&) {
        if (auto seat = self.lock()) step(*seat);
    });
}

bool Player::isHost() const {
    auto g = game();
    return g && g->hostPlayer().get() == this;
}

engine::Vec2 Player::seatPosition() const {
    return rectTransform ? rectTransform->transform().anchoredPosition() : engine::Vec2{};
}

// --- the view ------------------------------------------------------------------------------------------------------

void Player::setTransform(engine::Node& view) {
    // The seat must already be owned by a shared_ptr here: the tap handler takes weak_from_this(),
    // which would otherwise be empty and make every tap do nothing.
    rectTransform = view;
    auto* control = view.get<CharacterScript>();
    viewControl = control ? engine::Ref<CharacterScript>(control) : engine::Ref<CharacterScript>();
    auto g = game();
    // seatScale() reads this scale back from the view, and the gold label's places are computed
    // with it once the label has left the view.
    if (const float scale = g ? g->info().seatScale : 1; scale != 1) view.transform().setLocalScale({scale, scale, 1});
    text_name = engine::bind<engine::Text>(view, "NameBG/Name");
    text_vip = engine::bind<engine::Text>(view, "NameBG/Image/vip");
    image_avatar = engine::bind<engine::Image>(view, "Panel/Panel/Avatar");
    image_curtain = engine::bind<engine::Image>(view, "Curtain");
    text_status = engine::bind<engine::Text>(view, "BoLuot");
    text_winning = engine::bind<engine::Text>(view, "Winning");
    // The VIP look is decided from the gold and level held at binding; updateView() does not
    // decide it again.
    if (viewControl) viewControl->updateVipView(checkVIP());
    showHostIcon(false);
    if (auto* tap = view.get<engine::Button>()) {
        std::weak_ptr<Player> self = weak_from_this();
        tap->own(tap->onClick([self] {
            auto seat = self.lock();
            auto table = seat ? seat->game() : nullptr;
            // Taps do nothing while the user is watching, nor on the user's own seat. Both are
            // checked at the time of the tap, since the state and the seats can change after
            // binding.
            if (!table || table->state() == Game::State::VIEWING || seat == table->thisPlayer) return;
            GameScene* s = table->gameScene.get();
            if (!s || !s->controllerControl || !s->controllerControl->flyEmo) return;
            if (auto* menu = s->controllerControl->flyEmo->get<FlyEmo>()) {
                menu->selectedPlayer = seat;
                menu->show();
            }
        }));
    }
    if (text_status) text_status->node().setActive(false);
    if (text_winning) text_winning->node().setActive(false);
}

// Sets the icon and the width of the gold label. The label's x offset for the host is set in
// updateView(), from isHost(), so a change of host needs both calls to look right.
void Player::showHostIcon(bool show) {
    if (!viewControl) return;
    CharacterScript& view = *viewControl;
    if (view.hosticon) view.hosticon->setActive(show);
    if (view.ag) {
        engine::Transform& gold = view.ag->node().transform();
        gold.setSize({show ? GOLD_WIDTH_HOST : GOLD_WIDTH, gold.size().y});
    }
}

bool Player::checkVIP() const {
    // The less gold, the higher the level needed: 1,600,000 passes at level 4 but not at level 3,
    // which needs 2,000,000. From 3,000,000 the level does not matter, and from level 7 the gold
    // does not.
    return ag > 2'999'999 || (ag >= 2'000'000 && vip >= 3) || (ag >= 1'500'000 && vip >= 4) ||
           (ag >= 1'000'000 && vip >= 5) || (ag >= 500'000 && vip >= 6) || vip >= 7;
}

void Player::updateView() {
    if (!rectTransform) {
        Debug::LogError("updateView: the seat of " + name + " has no view (destroyed, or never bound)");
        return;
    }
    if (!viewControl || !viewControl->ag) {
        Debug::LogError("updateView: the seat of " + name + " is missing a reference (its gold label)");
        return;
    }
    auto g = game();
    engine::Text& gold = *viewControl->ag;
    const engine::Vec2 at = gold.node().transform().anchoredPosition();
    // x depends on the host role while y keeps the value the view already has. The gold is written
    // before the name and VIP labels are checked, so a seat lacking those still shows its amount.
    gold.node().transform().setAnchoredPosition({isHost() ? GOLD_X_HOST : 0, at.y});
    if (g && g->info().seatPoints)
        gold.setText("<color=white>" + std::to_string(seatPoints()) + "</color> " + Utils::formatCurrency(ag, true));
    else
        gold.setText("$" + Utils::formatNumber(ag));
    if (!text_name || !text_vip) {
        Debug::LogError("updateView: the seat of " + name + " is missing a reference (its name or VIP label)");
        return;
    }
    text_name->setText(engine::Markup::escape(displayName()));
    text_vip->setText(std::to_string(vip));
    text_name->setColour(D == 1 ? BANKER_YELLOW : engine::Colour::white());
    // A seat whose table is gone is treated like one at a table without auto-ready: its curtain
    // follows isReady.
    if (!g || !g->isAutoReadyGame()) setDarker(!isReady);
}

void Player::setDarker(bool darker) {
    if (!image_curtain) return;
    Debug::Log(name + " set darker: " + (darker ? "True" : "False"));
    image_curtain->setColour(image_curtain->colour().withAlpha(darker ? CURTAIN_DARK : 0));
}

void Player::updateAvatar() {
    if (!viewControl || !image_avatar) return;
    // A value without a slash is not taken for a link, and the seat gets the default picture.
    if (!ava_url.empty() && ava_url.find('/') != std::string::npos)
        SeatAvatar::load(*viewControl, ava_url, image_avatar);
    else
        image_avatar->setSprite(viewControl->defaultFBAvatar);
}

void Player::updatePostion(engine::Vec2 position, bool withEffect) {
    if (!rectTransform) return;
    engine::Node& view = *rectTransform;
    // Stops a slide still running from an earlier call, which would otherwise go on pulling the
    // view towards its old target.
    engine::Tween::cancel(view);
    engine::Ref<engine::Node> held = view;
    // The position is set once more after the move, by a delayed call that the cancel above does
    // not reach. That call may run after the view has gone, so it holds a Ref and checks it
    // instead of using the seat.
    auto settle = [held, position] {
        if (held) held->transform().setAnchoredPosition(position);
    };
    if (withEffect) {
        engine::Tween::moveAnchored(view, position, MOVE_SECONDS).ease(engine::Ease::OutQuart).onComplete(settle);
        // A later place cancels the tweens on the view, this move too: the seat still ends where it was sent.
        if (GameScene* s = scene())
            s->startRoutine(Utils::cr_runDelayed(0.5f, settle));
        else
            engine::Tween::delayedCall(0.5f, settle);
    } else {
        view.transform().setAnchoredPosition(position);
        engine::Tween::delayedCall(0.6f, settle);
    }
}

// --- the enlarged look and the turn timer ---------------------------------------------------------------------------

void Player::resizePanel(float from, float to, engine::Ease curve, float infoY) {
    // The tween starts at `from` whatever size the panel has now. The info block does not slide
    // along: it jumps to its new height when the resize completes. The callbacks hold Refs and not
    // the seat, which may be gone by then.
    if (!rectTransform) return;
    engine::Node* panel = rectTransform->findChild("Panel");
    if (!panel) return;
    engine::Tween::cancel(*panel);
    engine::Ref<engine::Node> held = *panel;
    engine::Ref<CharacterScript> view = viewControl;
    engine::Tween::value(*panel, from, to, LOOK_SECONDS,
                         [held](float size) {
                             if (held) held->transform().setSize({size, size});
                         })
        .ease(curve)
        .onComplete([held, view, to, infoY] {
            if (held) held->transform().setSize({to, to});
            if (view && view->info) view->info->transform().setAnchoredPosition({0, infoY});
        });
}

void Player::becomeAttractive() {
    resizePanel(PANEL_NORMAL, PANEL_ATTRACTIVE, engine::Ease::InOutBounce, INFO_ATTRACTIVE_Y);
}

void Player::becomeNormal() {
    resizePanel(PANEL_ATTRACTIVE, PANEL_NORMAL, engine::Ease::OutExpo, INFO_NORMAL_Y);
}

void Player::countDown(int time) {
    Debug::LogWarning(displayName() + " counting down");
    if (viewControl) viewControl->countDown(static_cast<float>(time));
    becomeNormal();
}

void Player::countDownWithRemaining(int seconds) {
    // A turn with 20 s or more left (a longer turn than the usual 20 s) runs from empty over what is left, so the
    // ring fills when the server's turn ends; nothing left, or a value that is no time, runs a whole turn.
    const int t = seconds >= 1 ? seconds : TURN_SECONDS;
    // With 5 s left the ring starts at 1 - 5/20 = 0.75 and fills the last quarter in 5 s. With 30
    // s left the sum gives -0.5, which is raised to 0, and the ring fills over 30 s. The cast to
    // float matters: whole-number division would lose the fraction.
    const float share = std::max(0.0f, 1 - static_cast<float>(t) / TURN_SECONDS);
    if (viewControl) viewControl->countDownByRemaining(share, static_cast<float>(t));
    // The restored turn looks as a turn begun here does: the user's seat enlarged, every other seat as it is.
    if (isThisPlayer())
        becomeAttractive();
    else
        becomeNormal();
    Debug::Log(fmt::format("{} countDownWithRemaining {}", name, share));
}

void Player::stopCountDown() {
    Debug::LogWarning(displayName() + " stop counting down");
    if (viewControl) viewControl->stopCountDown();
}

// --- status, pass and play ----------------------------------------------------------------------------------------

void Player::showStatus(const std::string& text, engine::Colour top, engine::Colour bottom) {
    if (!text_status) return;
    text_status->setText(text);
    text_status->setGradient(top, bottom);
    text_status->node().setActive(true);
}

void Player::hideStatus() {
    later(STATUS_HIDE_DELAY, [](Player& seat) {
        // isReady is read when the step runs, so a change during the delay decides whether the
        // curtain stays.
        seat.setDarker(!seat.isReady);
        if (seat.text_status) seat.text_status->node().setActive(false);
    });
}

// --- chat ---------------------------------------------------------------------------------------------------------

void Player::chat(const std::string& content, const std::string& type, const std::string& nname,
                  const std::string& name, bool logtoChat) {
    // Becomes false as soon as the type carries an emoticon or item prefix, even with a number out
    // of range. "*e13" therefore shows its content in a bubble but stays out of the message log.
    bool plain = true;
    if (type.find("*e") != std::string::npos) {
        plain = false;
        // Only 1..12 name an emoticon; any other number shows the content as a line.
        if (auto n = typeNumber(type); n && *n >= 1 && *n <= 12) {
            if (viewControl) viewControl->showEmoticon(*n);
            return;
        }
    } else if (type.find("*f") != std::string::npos) {
        plain = false;
        if (auto n = typeNumber(type); n && *n >= 0 && *n <= 5) {
            auto table = Game::current();
            auto target = table ? table->getPlayer(nname) : nullptr;
            auto sender = table ? table->getPlayer(name) : nullptr;
            GameScene* s = table ? table->gameScene.get() : nullptr;
            // If either seat, its view or the card layer is missing, the throw ends here, without
            // a chat bubble in its place.
            if (!target || !sender || !sender->viewControl || !target->viewControl || !s || !s->cardLayer) return;
            CharacterScript& thrower = *sender->viewControl;
            engine::Node* flying = engine::Templates::instantiate(thrower.pfflyEmo, s->cardLayer.get());
            if (!flying) return;
            thrower.flyEmo = *flying;
            const engine::Vec2 from = sender->seatPosition();
            // The item starts at the sender's seat, whose anchored position is used as a local
            // position on the card layer; the target's view then takes over the flight.
            flying->transform().setLocalPosition({from.x, from.y, 0});
            target->viewControl->showEmoticonPlayer(*n, *flying, *target);
            return;
        }
    }
    // Logged before the view is checked, so a line from a seat without a view still reaches the
    // log.
    if (plain && logtoChat) MessageLog::instance().putMessage(" # " + displayName() + ": " + content);
    if (!viewControl) return;
    const engine::Vec2 at = getChatsPos();
    viewControl->addChatContent(Utils::autoLineBreakingString(content), at.x, at.y);
}

engine::Vec2 Player::getChatsPos() const {
    auto g = game();
    // The place the table gives for the seat is preferred to where the view stands now, which may
    // be partway through a slide. A seat at (200, -50) gets its bubble at (215, 50).
    auto place = g ? g->getViewPositionOfPlayer(*this) : std::nullopt;
    return (place ? *place : seatPosition()) + CHAT_OFFSET;
}

// --- gold -----------------------------------------------------------------------------------------------------------

void Player::goldEffect(Gold::Amount fromAg, Gold::Amount newAg, Gold::Amount winnings, bool plus) {
    GameScene* s = scene();
    if (!rectTransform || !text_winning) {
        // No label to show; the seat's gold is the new amount all the same.
        updateGoldWithAnimation(fromAg, newAg, GOLD_COUNT_SECONDS);
        return;
    }
    engine::Text& label = *text_winning;
    engine::Node& node = label.node();
    if (s && s->effectLayer && node.parent() != s->effectLayer.get()) node.setParent(s->effectLayer.get(), true);
    node.setAsLastSibling();
    engine::Tween::cancel(node);
    // The text must be set before the fit checks below, because labelOnScreen() measures the width
    // of the text the label holds.
    label.setText(Utils::formatNumberWithSign(winnings));
    const engine::Vec2 seat = seatPosition();
    // The label left the seat's view for the effect layer: the view's places count at the view's scale.
    const float scale = seatScale();
    // It stands under the badge, where the badge moved aside over the avatar.
    const engine::Node* over = viewControl->WinnerImage.get();
    const bool aside = over && over->activeSelf() && over->transform().anchoredPosition().y > 0;
    // The badge's offset is in view units, so it is scaled: seat at x 100, badge moved to 40 and
    // scale 0.8 put the label at 132.
    const float x = seat.x + (aside ? over->transform().anchoredPosition().x : 0) * scale;
    float start = goldLabelStart(seat.y, scale), top = goldLabelTop(seat.y, scale);
    // Over the avatar, unless the seat's own cards or the table's top bar are there: then above the badge, or
    // still under the plate (under the badge there when it stands there).
    const std::vector<engine::Rect> cards = shownCardRects();
    // Tells whether the label, centred at height y, would miss the top bar and the seat's cards.
    // Rectangles that merely share an edge do not count as overlapping. A label without a parent
    // cannot be mapped to the screen and passes.
    auto clear = [&](float y) {
        if (!node.parent()) return true;
        const engine::Rect r = labelOnScreen(*node.parent(), {x, y}, label);
        if (CharacterScript::underTopBar(r)) return false;
        for (const engine::Rect& c : cards)
            if (c.intersect(r).w > 0 && c.intersect(r).h > 0) return false;
        return true;
    };
    // Both ends of the rise must be free; if either is covered, the label gives up the rise and
    // stands still at one height.
    if (!clear(start) || !clear(top)) {
        const engine::Node* badge = viewControl->WinnerImage.get();
        const bool shown = badge && badge->activeSelf();
        const float half = node.transform().size().y / 2;
        const float badgeHalf = shown ? badge->transform().size().y / 2 : 0;
        const float badgeY = shown ? badge->transform().anchoredPosition().y : CharacterScript::BADGE_Y;
        // Stacks the label on the badge: a badge centred at 50 and 40 high, with a label 30 high,
        // gives 50 + 20 + 15 + 2 = 87 above the seat's centre at scale 1. A badge below the centre
        // counts as standing at 0.
        const float above = seat.y + (std::max(badgeY, 0.0f) + badgeHalf + half + GOLD_LABEL_GAP) * scale;
        const float under = seat.y + (CharacterScript::BADGE_UNDER_PLATE_Y -
                                      (shown && badgeY < 0 ? badgeHalf + half + GOLD_LABEL_GAP : 0)) *
                                         scale;
        // The place under the plate is the last resort and is taken without a further check. Equal
        // start and top make the move below a rise of nothing.
        start = top = clear(above) ? above : under;
    }
    node.transform().setAnchoredPosition({x, start});
    node.setActive(true);
    label.setGradientEnabled(plus);
    engine::Tween::moveLocalY(node, top, GOLD_LABEL_RISE_SECONDS);
    updateGoldWithAnimation(fromAg, newAg, GOLD_COUNT_SECONDS);
    // The rise takes 4 s and the label goes at 5 s, so the amount rests at the top for about a
    // second.
    later(GOLD_LABEL_HIDE_SECONDS, [plus](Player& seat) {
        if (!seat.text_winning) return;
        seat.text_winning->node().setActive(false);
        if (plus) seat.text_winning->setGradientEnabled(false);
    });
}

void Player::clearResult() {
    if (viewControl) {
        viewControl->showWinnerImage("");
        viewControl->hidePokerCards();
        if (viewControl->win_mark) viewControl->win_mark->setActive(false);
    }
    // The label may stand on the effect layer by now, outside the seat's view, so it is stopped
    // and hidden by itself. The gradient goes too, or the next loss could inherit a gain's look.
    if (text_winning) {
        engine::Tween::cancel(text_winning->node());
        text_winning->node().setActive(false);
        text_winning->setGradientEnabled(false);
    }
}

// Call this after the badge is shown, as an inactive badge is left alone. Overlaps are tested in
// screen units, where y grows downwards, and the shifts are divided by the badge's scale before
// they reach its anchored position.
void Player::keepBadgeOffOwnCards() {
    engine::Node* badge = viewControl ? viewControl->WinnerImage.get() : nullptr;
    if (!badge || !badge->activeSelf()) return;
    const std::vector<engine::Rect> cards = shownCardRects();
    engine::Transform& place = badge->transform();
    const engine::Rect shown = place.screenRect();
    auto hits = [&cards](const engine::Rect& r) {
        for (const engine::Rect& c : cards)
            if (c.intersect(r).w > 0 && c.intersect(r).h > 0) return true;
        return false;
    };
    if (!hits(shown)) return;
    // Screen units per view unit of the badge. The lower bound of 1 on the width keeps a badge of
    // zero width from dividing by zero.
    const float scale = shown.w / std::max(1.0f, place.size().x);
    // Aside, off the cards' near edge, while it still stands on the avatar; else above the cards.
    float left = 0, right = 0, top = shown.y;
    for (const engine::Rect& c : cards)
        if (c.intersect(shown).w > 0 && c.intersect(shown).h > 0) {
            // A negative shift that takes the badge's right edge past the card's left edge. For a
            // badge at 100..200 and a card at 180..240, left is -20 and right is 140, each widened
            // by the gap, so left is the shorter way. Several overlapping cards keep the largest
            // shift on each side.
            left = std::min(left, c.x - (shown.x + shown.w) - CharacterScript::BAR_GAP);
            right = std::max(right, c.x + c.w - shown.x + CharacterScript::BAR_GAP);
        }
    for (const engine::Rect& c : cards) top = std::min(top, c.y);
    const engine::Vec2 at = place.anchoredPosition();
    // The shorter way is tried first, and a tie goes left. The limit applies to the whole offset
    // from the centre, not to this shift alone, so repeated calls cannot walk the badge away. A
    // shift that would land on another card is refused.
    for (float shift : {std::fabs(left) <= right ? left : right, std::fabs(left) <= right ? right : left}) {
        engine::Rect moved = shown;
        moved.x += shift;
        if (std::fabs(at.x + shift / scale) > CharacterScript::BADGE_MOST_ASIDE || hits(moved) ||
            CharacterScript::underTopBar(moved))
            continue;
        place.setAnchoredPosition({at.x + shift / scale, at.y});
        return;
    }
    // Brings the badge's bottom edge above the highest card: a badge at 100..140 with a card top
    // at 80 rises by 60 plus the gap on screen. If that would leave the screen or reach the top
    // bar, the badge stays where it is.
    const float up = (shown.y + shown.h - top + CharacterScript::BAR_GAP) / scale;
    engine::Rect raised = shown;
    raised.y -= up * scale;
    if (raised.y >= 0 && !CharacterScript::underTopBar(raised)) place.setAnchoredPosition({at.x, at.y + up});
}

// The user's seat gives its hand cards and another seat the views in its hand list. Views that are
// missing, hidden or about to be destroyed are left out; an empty result means that no card
// restricts the label or the badge.
std::vector<engine::Rect> Player::shownCardRects() const {
    std::vector<engine::Rect> out;
    auto add = [&out](const engine::Node* view) {
        if (view && view->activeInHierarchy() && !view->destroyRequested())
            out.push_back(view->transform().screenRect());
    };
    if (const auto* me = dynamic_cast<const ThisPlayer*>(this))
        for (const auto& card : me->cards) add(card ? card->rectTransform().get() : nullptr);
    if (const auto* other = dynamic_cast<const OtherPlayer*>(this))
        for (const auto& view : other->cardsInHandList) add(view.get());
    return out;
}

// Uses the width of the text and not of the label's box, so empty room beside a short amount does
// not count as a collision. The rectangle is centred on the given point.
engine::Rect Player::labelOnScreen(const engine::Node& layer, engine::Vec2 at, const engine::Text& label) {
    const engine::Vec2 middle =
        engine::Transform::worldToScreen(layer.transform().worldMatrix().apply({at.x, at.y, 0}));
    const engine::Vec2 scale = label.node().transform().lossyScale().xy();
    const float w = label.preferredWidth() * scale.x, h = label.node().transform().size().y * scale.y;
    return {middle.x - w / 2, middle.y - h / 2, w, h};
}

float Player::seatScale() const {
    return rectTransform ? rectTransform->transform().localScale().y : 1.0f;
}

float Player::goldLabelStart(float centre, float scale) const {
    // Over the avatar, just above the plate's VIP tag: the name and the gold under it stay readable.
    const float half = text_winning ? text_winning->node().transform().size().y / 2 : 0;
    // The sum puts the label's lower edge 2 units above the VIP tag: for a label 30 high, -17 + 15
    // + 2 = 0, so it starts level with the seat's centre.
    return centre + (VIP_TAG_TOP + half + GOLD_LABEL_GAP) * scale;
}

float Player::goldLabelTop(float centre, float scale) const {
    const float start = goldLabelStart(centre, scale);
    const engine::Node* badge = viewControl ? viewControl->WinnerImage.get() : nullptr;
    // With no badge over the avatar the label rises over it; with one, it stays under the badge's text.
    const engine::Transform* b = badge && badge->activeSelf() ? &badge->transform() : nullptr;
    if (!b || b->anchoredPosition().y < 0) return centre + GOLD_LABEL_OFFSET * scale;
    const float half = text_winning ? text_winning->node().transform().size().y / 2 : 0;
    const float under = (b->anchoredPosition().y - b->size().y / 2 - half - GOLD_LABEL_GAP) * scale;
    // Takes the lower of the normal top and the place under the badge, but never less than the
    // start, so the label does not sink. With a badge at 60, 40 high, and a label 30 high, the
    // rise ends at 60 - 20 - 15 - 2 = 23 instead of 68.
    return std::max(start, std::min(centre + GOLD_LABEL_OFFSET * scale, centre + under));
}

// The count runs from the gold held at the time of the call, so `ag` must not be set to the new
// amount beforehand. `winnings` is just the figure on the label; the stored gold comes from
// `newAg`.
void Player::plus_gold_effect(Gold::Amount newAg, Gold::Amount winnings) {
    goldEffect(ag, newAg, winnings, true);
}

void Player::minus_gold_effect(Gold::Amount newAg, Gold::Amount winnings) {
    goldEffect(ag, newAg, winnings, false);
}

void Player::antien_effect(Player& receiver, Player& payer, Gold::Amount value) {
    GameScene* s = payer.scene();
    if (s && s->cardLayer && payer.rectTransform && receiver.rectTransform) {
        if (engine::Node* chip = engine::Templates::instantiate(s->Chip, s->cardLayer.get())) {
            const engine::Vec2 from = payer.getChipsPos(), to = receiver.getChipsPos();
            chip->transform().setAnchoredPosition(from);
            engine::Ref<engine::Node> held = *chip;
            engine::Tween::moveAnchored(*chip, to, CHIP_FLIGHT_SECONDS).ease(engine::Ease::OutQuart).onComplete([held] {
                if (held) held->destroy();
            });
        }
    }
    // With 1000 at the payer, 500 at the receiver and a value of 200, the payer drops to 800 at
    // once and the receiver rises to 700 when the chip lands. The receiver's gold is read at
    // landing, so a change during the flight is kept. A missing chip or view does not stop the
    // payment.
    payer.minus_gold_effect(Gold::difference(payer.ag, value), Gold::difference(0, value));
    receiver.later(CHIP_FLIGHT_SECONDS,
                   [value](Player& seat) { seat.plus_gold_effect(Gold::sum(seat.ag, value), value); });
}

void Player::updateGoldWithAnimation(Gold::Amount oldAG, Gold::Amount curAG, float time) {
    // Stored before the view is looked at, so the amount is right even when nothing can be
    // animated.
    ag = curAG;
    if (viewControl) viewControl->updateGoldViewAnimate(oldAG, curAG, time);
}

void Player::updateGoldWithAnimation(Gold::Amount plusAG, float time) {
    updateGoldWithAnimation(ag, Gold::sum(ag, plusAG), time);
}

void Player::nhanAGtuServer(Gold::Amount plusag) {
    ag = Gold::sum(ag, plusag);
    updateView();
    auto g = game();
    // For the user's own seat the new total is also copied to the application's user and the scene
    // is told; for other seats the work ends with the label.
    if (!g || g->thisPlayer.get() != this) return;
    GameApplication::user().ag = ag;
    if (GameScene* s = g->gameScene.get()) s->tableChanged(GameScene::TableChange::UserGold);
}

engine::Vec2 Player::getChipsPos() const {
    const engine::Vec2 seat = seatPosition();
    return {seat.x, seat.y - CHIPS_BELOW};
}

// --- hand results -----------------------------------------------------------------------------------------------

void Player::finishEffect(const std::string& result, Gold::Amount newAg, Gold::Amount winnings) {
    if (!rectTransform || !viewControl) {
        ag = newAg;
        return;
    }
    if (winnings > 0) {
        // The model holds the new gold at once; the label counts up to it when the gain shows.
        const Gold::Amount from = ag;
        ag = newAg;
        later(WIN_GOLD_DELAY, [from, newAg, winnings](Player& seat) {
            // A change of the gold since then (a later finish, gold from the server) is the one to show.
            if (seat.ag == newAg) seat.goldEffect(from, newAg, winnings, true);
        });
        // The badge must be showing before it is moved, since keepBadgeOffOwnCards() ignores one
        // that is inactive.
        viewControl->showWinnerImage(result);
        keepBadgeOffOwnCards();
        later(BADGE_SECONDS, [](Player& seat) {
            if (seat.viewControl) seat.viewControl->showWinnerImage("");
        });
    } else if (winnings < 0) {
        // The badge first: the loss's label then rises clear of it.
        viewControl->showPokerHandImage(result);
        keepBadgeOffOwnCards();
        // `ag` is deliberately not set before this call: minus_gold_effect() takes it as the start
        // of the count and stores `newAg` itself.
        minus_gold_effect(newAg, winnings);
        later(BADGE_SECONDS, [](Player& seat) {
            if (seat.viewControl) seat.viewControl->showPokerHandImage("");
        });
    } else {
        ag = newAg;
    }
}

std::shared_ptr<Player> Player::getPreviousPlayer() const {
    auto g = game();
    if (!g) return nullptr;
    auto index = g->indexOf(*this);
    const std::size_t n = g->players.size();
    if (!index) return nullptr;
    std::size_t at = *index;
    for (std::size_t step = 0; step < n; ++step) {
        // Adding n - 1 steps back without going below zero in an unsigned index: of 4 seats, index
        // 0 leads to 3. The last of the n steps returns to this seat, so a player alone at the
        // table gets itself, unless it is the user watching.
        at = (at + n - 1) % n;
        const auto& seat = g->players[at];
        if (!(g->state() == Game::State::VIEWING && seat == g->thisPlayer)) return seat;
    }
    return nullptr;
}
