#include "table/seats/CharacterScript.h"

#include <algorithm>

#include "app/Utils.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/SpriteClip.h"
#include "engine/widgets/Text.h"
#include "ui/Build.h"

void CharacterScript::awake() {
    nameText = bind<engine::Text>("Info/Name");
    agText = bind<engine::Text>("Info/ag");
    vipText = bind<engine::Text>("vip/Text");
    avatar = bind<engine::Image>("Avatar");
    hostIcon = bind<engine::Image>("hosticon");
    readyMark = bind<engine::Image>("ReadyMark");
    circle = bind<engine::Image>("Circle");
    chatBubble = bind<engine::Image>("ChatBubble");
    chatText = bind<engine::Text>("ChatBubble/Text");
    emo = bind<engine::Image>("emo");
}

void CharacterScript::setName(const std::string& name) {
    if (nameText) nameText->setText(engine::Markup::escape(name));
}

void CharacterScript::setGold(int ag) {
    if (agText) agText->setText("$" + Utils::formatNumber(ag));
}

void CharacterScript::setVip(int vip) {
    if (!vipText) return;
    if (engine::Node* badge = vipText->node().parent()) badge->setActive(vip > 0);
    vipText->setText("VIP " + std::to_string(vip));
}

void CharacterScript::setHost(bool host) {
    if (hostIcon) hostIcon->node().setActive(host);
}

void CharacterScript::setReady(bool ready) {
    if (readyMark) readyMark->node().setActive(ready);
}

void CharacterScript::setAvatarSprite(const std::string& sprite) {
    if (avatar) avatar->setSprite(sprite);
}

void CharacterScript::showChat(const std::string& text) {
    if (!chatBubble || !chatText) return;
    chatText->setText(engine::Markup::escape(Utils::autoLineBreakingString(text)));
    chatBubble->node().transform().setAnchoredPosition(bubblePlace(node().transform().anchoredPosition()));
    chatBubble->node().setActive(true);
    chatTimer_.stop();
    chatTimer_ = startRoutine(hideChatLater());
}

engine::Vec2 CharacterScript::bubblePlace(engine::Vec2 seat) {
    // Over the seat, leaning towards the middle of the table at the sides; beside a seat at the top, whose bubble
    // would leave the screen above it.
    if (seat.x > BUBBLE_LEAN_FROM) return {-BUBBLE_LEAN, BUBBLE_Y};
    if (seat.x < -BUBBLE_LEAN_FROM) return {BUBBLE_LEAN, BUBBLE_Y};
    if (seat.y > BUBBLE_BESIDE_FROM) return {BUBBLE_BESIDE_X, BUBBLE_BESIDE_Y};
    return {0, BUBBLE_Y};
}

engine::Routine CharacterScript::hideChatLater() {
    co_await engine::seconds(CHAT_SECONDS);
    if (chatBubble) chatBubble->node().setActive(false);
}

void CharacterScript::showEmoticon(int n) {
    if (!emo || n < 1 || n > 12) return;
    emo->node().setActive(true);
    auto* clip = emo->node().get<engine::SpriteClip>();
    if (!clip) clip = &emo->node().add<engine::SpriteClip>();
    clip->setFrames("emo_" + std::to_string(n) + "_", 4).setFrameRate(8).setLoop(true);
    clip->play();
    emoTimer_.stop();
    emoTimer_ = startRoutine(hideEmoticonLater());
}

engine::Routine CharacterScript::hideEmoticonLater() {
    co_await engine::seconds(CHAT_SECONDS);
    if (!emo) co_return;
    if (auto* clip = emo->node().get<engine::SpriteClip>()) clip->stop();
    emo->node().setActive(false);
}

engine::Ref<engine::Node> CharacterScript::showGoldChange(int amount) {
    ui::TextStyle style = ui::type::HEADING.withColour(amount >= 0 ? ui::palette::GOLD : ui::palette::WHITE);
    engine::Text& label = ui::label(node(), "GoldChange", {.position = {0, 40}, .size = {220, 36}},
                                    Utils::formatNumberWithSign(amount), style);
    label.setShadow(engine::Colour(0, 0, 0, 0.7f), {0, 2});
    engine::Node& n = label.node();
    engine::Tween::moveAnchored(n, {0, 110}, GOLD_FLOAT_SECONDS).ease(engine::Ease::OutQuart);
    n.destroy(GOLD_FLOAT_SECONDS);
    return n;
}

void CharacterScript::startCountDown(float seconds) {
    countDown_.stop();
    if (!circle || seconds <= 0) return;
    countDown_ = startRoutine(runCountDown(seconds));
}

engine::Routine CharacterScript::runCountDown(float seconds) {
    circle->node().setActive(true);
    const double begin = engine::Time::timeExact();
    for (;;) {
        const double left = seconds - (engine::Time::timeExact() - begin);
        if (left <= 0 || !circle) break;
        const float part = static_cast<float>(left / seconds);
        circle->setFillAmount(part);
        // From green through amber to red as the time runs out.
        circle->setColour(
            part > 0.5f ? engine::Colour::rgba(76, 196, 122)
                        : (part > 0.2f ? engine::Colour::rgba(247, 187, 85) : engine::Colour::rgba(232, 104, 90)));
        co_await engine::nextFrame();
    }
    if (circle) circle->node().setActive(false);
}

void CharacterScript::stopCountDown() {
    countDown_.stop();
    if (circle) circle->node().setActive(false);
}

bool CharacterScript::countingDown() const {
    return countDown_.running();
}
