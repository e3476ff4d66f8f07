#include "table/seats/CharacterScript.h"

#include <algorithm>

#include <cmath>
#include <numbers>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/FramePacer.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/SpriteClip.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "table/GameScene.h"
#include "table/cards/CardView.h"
#include "table/model/Game.h"
#include "table/rules/Card.h"
#include "table/seats/Player.h"
#include "table/seats/widgets/PlayersChatAutoDismiss.h"

namespace {

CharacterScript::Clip frames(const std::string& prefix, int count, float fps, bool loop) {
    CharacterScript::Clip clip{{}, fps, loop};
    for (int i = 0; i < count; ++i) clip.frames.push_back(prefix + std::to_string(i));
    return clip;
}

GameScene* tableScene() {
    auto game = Game::current();
    return game ? game->gameScene.get() : nullptr;
}

}  // namespace

CharacterScript::CharacterScript() {
    for (std::size_t i = 0; i < emos.size(); ++i) emos[i] = frames("emo_" + std::to_string(i + 1) + "_", 4, 8, true);
    for (std::size_t i = 0; i < emoFly.size(); ++i) {
        emoFly[i] = Clip{{"emofly_" + std::to_string(i)}, 8, true};
        emoPlayer[i] = frames("emoplayer_" + std::to_string(i) + "_", 3, 6, false);
    }
}

void CharacterScript::awake() {
    Circle = bind<engine::Image>("Panel/Circle");
    WinnerImage = bind<engine::Node>("WinnerImage");
    emo = bind<engine::Image>("emo");
    info = bind<engine::Node>("NameBG");
    ag = bind<engine::Text>("NameBG/ag");
    vipbg = bind<engine::Image>("vipbg");
    bg = bind<engine::Image>("vipbg/bg");
    bg1 = bind<engine::Image>("vipbg/bg1");
    bg2 = bind<engine::Image>("vipbg/bg2");
    // They turn and pulse slowly for ever: shown at the pacer's ambient rate while nothing else moves.
    for (auto* decoration : {&bg, &bg1, &bg2})
        if (*decoration) (*decoration)->node().setAmbient(true);
    // The turn ring moves a degree or so in a twentieth of a second: shown at that rate too, a running ring no
    // longer redraws its seat (felt, halo, picture, plate, names) sixty times a second.
    if (Circle) Circle->node().setAmbient(true);
    hosticon = bind<engine::Node>("NameBG/hosticon");
    card1 = bind<engine::Node>("Card1");
    card2 = bind<engine::Node>("Card2");
    win_mark = bind<engine::Node>("win_mark");
    // Made here rather than at the first frame: a seat starts its timer in the step that makes its view.
    if (WinnerImage) WinnerImage->setActive(false);
    updateCountValue = [this](float v) {
        if (!Circle) return;
        engine::AmbientChange change(Circle->node());
        Circle->setFillAmount(v);
        Circle->setColour(RING_COLOUR);
        if (v >= 1) updateCountValue(0);  // a finished ring empties itself
    };
    updateCountValue(0);
    if (engine::Node* layer = engine::Node::find(CHATS_LAYER)) chatsLayer = *layer;
}

void CharacterScript::fixedUpdate() {
    // The decorations are shown each at its own pace (RAYS_SECONDS and so on), so each is set only as often: in
    // the frames whose draw shows it anew (where the engine paces them), or else once a step of its pace. The
    // frames between two showings find nothing changed and neither walk nor draw the scene; a showing without the
    // rays redraws the sparkles' place alone. Hidden ones (a seat that is not VIP) are not set at all. They turn and
    // pulse from the clock itself, not from when the seat's view woke: every VIP seat shows the same angle in a
    // frame, which the renderer then turns once for all of them.
    const double exact = engine::Time::timeExact();
    const engine::Engine* engine = engine::Engine::currentOrNull();
    const bool paced = engine && engine->ambientStep() > 0;
    // Unpaced, the time of the step: a seat that comes in the middle of one shows what the others show.
    auto due = [&](double seconds, std::int64_t& last, double& now) {
        if (paced) {
            now = exact;
            return engine->ambientDue(seconds);
        }
        const auto step = static_cast<std::int64_t>(std::floor(exact / seconds));
        if (step == last) return false;
        last = step;
        now = static_cast<double>(step) * seconds;
        return true;
    };
    auto shown = [](const engine::Ref<engine::Image>& image) { return image && image->node().activeSelf(); };
    // Each changes only its own look: a showing walks the decorations alone again, not the whole table.
    auto turn = [](engine::Image& image, double degreesPerSecond, double now) {
        engine::AmbientChange change(image.node());
        engine::Transform& t = image.node().transform();
        engine::Vec3 euler = t.localEulerAngles();
        euler.z = static_cast<float>(std::fmod(degreesPerSecond * now, 360.0));
        t.setLocalEulerAngles(euler);
    };
    double now = 0;
    if (shown(bg) && due(RAYS_SECONDS, decorationSteps_[0], now)) turn(*bg, RAYS_DEGREES_PER_SECOND, now);
    if (shown(bg2) && due(SPARKLES_SECONDS, decorationSteps_[2], now)) turn(*bg2, SPARKLES_DEGREES_PER_SECOND, now);
    if (shown(bg1) && due(GLOW_SECONDS, decorationSteps_[1], now)) {
        const auto f = static_cast<float>((std::cos(now * 20 / (2 * std::numbers::pi)) + 1) * 0.55);
        engine::AmbientChange change(bg1->node());
        bg1->node().transform().setLocalScale({f, f, 1});
    }
}

engine::Due CharacterScript::nextDue() const {
    const engine::Engine* engine = engine::Engine::currentOrNull();
    const bool paced = engine && engine->ambientStep() > 0;
    const double exact = engine::Time::timeExact();
    engine::Due due;
    auto shown = [](const engine::Ref<engine::Image>& image) { return image && image->node().activeSelf(); };
    for (const auto& [image, seconds] :
         {std::pair{&bg, RAYS_SECONDS}, std::pair{&bg2, SPARKLES_SECONDS}, std::pair{&bg1, GLOW_SECONDS}}) {
        if (!shown(*image)) continue;
        // Set in the first step of its next showing (paced) or of its next step of its pace.
        due.orAt(paced ? engine::Due::stepAtRealTime(engine->ambientNextAt(seconds))
                       : engine::Due::stepAtTime((std::floor(exact / seconds) + 1) * seconds));
    }
    return due;
}

void CharacterScript::updateVipView(bool isvip) {
    if (vipbg) vipbg->setColour(isvip ? VIP_TINT : PLAIN_TINT);
    for (auto* decoration : {&bg, &bg1, &bg2})
        if (*decoration) (*decoration)->node().setActive(isvip);
}

// --- the turn timer --------------------------------------------------------------------------------------------

void CharacterScript::countDown(float time) {
    countDownByRemaining(0, time);
}

void CharacterScript::countDownByRemaining(float countedAmount, float time) {
    Debug::Log("start counting down...");
    if (countedAmount < 0 || countedAmount > 1) countedAmount = 0;
    ring_.cancel();
    updateCountValue(countedAmount);
    // The ring is an ambient decoration: while it runs it is set only in the frames whose draw shows it anew, at
    // the pace its edge needs to move about RING_STEP_PIXELS round its rim (a 15 s ring ten times a second, a 5 s
    // one twenty), so that the frames in between change nothing; its start and its end are set at once.
    const float rim = Circle ? Circle->node().transform().screenRect().w / 2 : 0;
    const double speed = 2 * std::numbers::pi * rim * (1 - countedAmount) / std::max(time, 0.001f);
    const double pace = speed > 0 ? RING_STEP_PIXELS / speed : engine::FramePacer::AMBIENT_SECONDS;
    auto update = [this, pace](float v) {
        const engine::Engine* engine = engine::Engine::currentOrNull();
        if (v < 1 && engine && engine->ambientStep() > 0 && !engine->ambientDue(pace)) return;
        updateCountValue(v);
    };
    ring_ = engine::Tween::value(Circle ? Circle->node() : node(), countedAmount, 1, time, std::move(update))
                .shownEvery(pace);
}

void CharacterScript::stopCountDown() {
    ring_.cancel();
    updateCountValue(0);
}

// --- gold and badges -----------------------------------------------------------------------------------------------

void CharacterScript::updateGoldViewAnimate(std::int64_t from, std::int64_t to, float time) {
    if (!ag) return;
    engine::Ref<engine::Text> label = ag;
    // The amount runs in double: a float would land a large balance a few units off.
    const double start = static_cast<double>(from), span = static_cast<double>(to) - static_cast<double>(from);
    auto show = [label, start, span, to](float t) {
        if (!label) return;
        const std::int64_t value = t >= 1 ? to : static_cast<std::int64_t>(std::trunc(start + span * t));
        label->setText("$" + Utils::formatNumber(value));
    };
    goldCount_.cancel();
    goldCount_ = engine::Tween::value(label->node(), 0, 1, time, show);
}

void CharacterScript::showBadge(const std::string& text, engine::Colour tint) {
    if (!WinnerImage) return;
    if (text.empty()) {
        WinnerImage->setActive(false);
        return;
    }
    float width = BADGE_MAX_WIDTH;
    if (engine::Node* label = WinnerImage->findChild("Text"))
        if (auto* t = label->get<engine::Text>()) {
            t->setText(engine::Markup::escape(text));
            // Dark ink on a light badge, white on one tinted dark: the text stays readable on every tint.
            const float light = 0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b;
            t->setColour(light >= 0.5f ? BADGE_INK : engine::Colour::white());
            // As wide as its text: the cards a seat lays open beside it stay clear.
            width = std::clamp(t->preferredWidth() + BADGE_PADDING, BADGE_MIN_WIDTH, BADGE_MAX_WIDTH);
        }
    if (auto* image = WinnerImage->get<engine::Image>()) image->setColour(tint);
    engine::Transform& place = WinnerImage->transform();
    place.setSizeDelta({width, place.sizeDelta().y});
    WinnerImage->setActive(true);
    // Over the avatar's top, unless that runs into the table's top bar (the information plate, the buttons at the
    // top): then moved along it toward the table's middle until clear, while it still stands on the avatar, else
    // under the seat's plate.
    place.setAnchoredPosition({0, BADGE_Y});
    const engine::Rect shown = place.screenRect();
    const std::optional<engine::Rect> bar = topBarUnder(shown);
    if (!bar) return;
    const float scale = shown.w / std::max(1.0f, width);
    const bool rightwards = shown.centre().x < engine::Engine::screenSize().x / 2;
    const float shift = rightwards ? bar->x + bar->w - shown.x + BAR_GAP : bar->x - (shown.x + shown.w) - BAR_GAP;
    engine::Rect moved = shown;
    moved.x += shift;
    if (std::fabs(shift / scale) <= BADGE_MOST_ASIDE && !topBarUnder(moved))
        place.setAnchoredPosition({shift / scale, BADGE_Y});
    else
        place.setAnchoredPosition({0, BADGE_UNDER_PLATE_Y});
}

std::optional<engine::Rect> CharacterScript::topBarUnder(const engine::Rect& shown) {
    const GameScene* scene = GameApplication::gameScene();
    if (!scene) return std::nullopt;
    for (const engine::Rect& bar : scene->topBarRects())
        if (bar.intersect(shown).w > 0 && bar.intersect(shown).h > 0) return bar;
    return std::nullopt;
}

bool CharacterScript::underTopBar(const engine::Rect& shown) {
    return topBarUnder(shown).has_value();
}

void CharacterScript::showWinnerImage(const std::string& text) {
    showBadge(text, engine::Colour::rgba(255, 255, 255, 255));
}

void CharacterScript::showOtherImage(const std::string& text) {
    showBadge(text, engine::Colour::rgba(0, 0, 0, 165));
}

void CharacterScript::showPokerHandImage(const std::string& text) {
    showBadge(text, engine::Colour::rgba(111, 111, 111, 255));
}

// --- emoticons ----------------------------------------------------------------------------------------------------

void CharacterScript::playClip(engine::Image& image, const Clip& clip) {
    auto* player = image.node().get<engine::SpriteClip>();
    if (!player) player = &image.node().add<engine::SpriteClip>();
    player->setEnabled(true);
    player->setFrames(clip.frames).setFrameRate(clip.fps).setLoop(clip.loop);
    player->play();
}

void CharacterScript::stopClip(engine::Image& image) {
    if (auto* player = image.node().get<engine::SpriteClip>()) {
        player->stop();
        player->setEnabled(false);
    }
}

engine::Routine CharacterScript::hideEmo() {
    co_await engine::seconds(EMO_SECONDS);
    if (emo) emo->node().setActive(false);
}

void CharacterScript::hideEmoLater() {
    delayedEmoHide = startRoutine(hideEmo());
}

void CharacterScript::showEmo(const std::string& sprite) {
    delayedEmoHide.stop();
    if (!emo) return;
    stopClip(*emo);
    emo->setSprite(sprite);
    emo->node().setActive(true);
    hideEmoLater();
}

void CharacterScript::showEmoticon(int i) {
    if (i < 1 || i > static_cast<int>(emos.size())) return;
    delayedEmoHide.stop();
    if (!emo) {
        Debug::Log("animator null");
        return;
    }
    emo->node().setActive(true);
    playClip(*emo, emos[static_cast<std::size_t>(i - 1)]);
    hideEmoLater();
}

void CharacterScript::showEmoticonPlayer(int i, engine::Node& rect, const Player& player) {
    if (i < 0 || i >= static_cast<int>(emoFly.size())) {
        rect.destroy();
        return;
    }
    const auto at = static_cast<std::size_t>(i);
    if (auto* image = rect.get<engine::Image>()) playClip(*image, emoFly[at]);
    const engine::Vec2 target = player.seatPosition();
    engine::Ref<CharacterScript> self = *this;
    engine::Ref<engine::Node> flying = rect;
    engine::Tween::moveLocal(rect, {target.x, target.y, 0}, FLY_SECONDS).onComplete([self, flying, at] {
        if (self) {
            self->delayedEmoHide.stop();
            if (self->emo) {
                self->emo->node().setActive(true);
                self->playClip(*self->emo, self->emoPlayer[at]);
                self->hideEmoLater();
            }
        }
        if (flying) flying->destroy();
    });
}

// --- chat ---------------------------------------------------------------------------------------------------------

void CharacterScript::addChatContent(const std::string& content, float pos_x, float pos_y) {
    if (PFChatTransform.empty() || !engine::Templates::has(PFChatTransform)) {
        Debug::LogError("You have not set PFChatTransform for Character yet!");
        return;
    }
    if (!chatTransform) {
        engine::Node* layer = chatsLayer ? chatsLayer.get() : node().parent();
        if (engine::Node* bubble = engine::Templates::instantiate(PFChatTransform, layer)) chatTransform = *bubble;
    }
    if (content.empty() || !chatTransform) return;
    engine::Node& bubble = *chatTransform;
    auto* lines = bubble.get<PlayersChatAutoDismiss>();
    if (lines) lines->addContent(content);
    bubble.setActive(true);
    bubble.transform().setAnchoredPosition(PlayersChatAutoDismiss::onScreen(bubble, {pos_x, pos_y}));
}

// --- cards and texts ------------------------------------------------------------------------------------------------

void CharacterScript::showPokerCards(int icard1, int icard2) {
    const bool fromClubs = GameCatalogue::of(GameApplication::connectionGameId()).suitsFromClubs;
    const std::pair<engine::Ref<engine::Node>*, int> both[] = {{&card1, icard1}, {&card2, icard2}};
    for (auto [view, code] : both) {
        if (!*view) continue;
        CardView shown(Card::decode_poker(code, fromClubs));
        shown.setRectTransform(**view);
        (*view)->setActive(true);
    }
}

void CharacterScript::showPokerCards(const std::string& json) {
    auto parsed = JSONNode::parse(json);
    if (!parsed || !parsed.node().isArray()) return;
    const JSONNode* first = parsed.node().at(0);
    const JSONNode* second = parsed.node().at(1);
    if (!first || !second) return;
    showPokerCards(first->asInt(), second->asInt());
}

void CharacterScript::hidePokerCards() {
    if (card1) card1->setActive(false);
    if (card2) card2->setActive(false);
}

void CharacterScript::show_win_mark() {
    if (!win_mark) return;
    win_mark->setActive(true);
    engine::Ref<engine::Node> mark = win_mark;
    auto hide = [mark] {
        if (mark) mark->setActive(false);
    };
    if (GameScene* scene = tableScene())
        scene->startRoutine(Utils::cr_runDelayed(WIN_MARK_SECONDS, hide));
    else
        startRoutine(Utils::cr_runDelayed(WIN_MARK_SECONDS, hide));
}
