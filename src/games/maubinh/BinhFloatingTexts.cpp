/*
 * Makes short-lived text nodes from templates, fills them in, places them on a layer of the
 * current table scene and lets them remove themselves. A row's value is destroyed by a timer, a
 * gold change when its rise ends, so callers keep no handle. When the template gives no node, the
 * call is logged and nothing shows.
 */
#include "games/maubinh/BinhFloatingTexts.h"

#include "app/Utils.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "table/GameScene.h"
#include "table/model/Game.h"

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "Đôi" is 5 bytes but counts
// as 3, so accented text is not shrunk too early.
std::size_t characterCount(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

GameScene* tableScene() {
    auto game = Game::current();
    return game ? game->gameScene.get() : nullptr;
}

}  // namespace

void BinhFloatingTexts::showBinhValue(float vpos_x, float vpos_y, const std::string& str, engine::Colour color) {
    engine::Node* made = engine::Templates::instantiate(BINH_TEXT_TEMPLATE);
    if (!made) {
        Debug::Log("NULLLLLLLLLLLLL BINH TEXT");
        return;
    }
    if (engine::Text* label = made->getInChildren<engine::Text>(true)) {
        label->setText(engine::Markup::escape(str)).setColour(color);
        if (characterCount(str) > 10) label->setSize(LONG_BINH_TEXT_SIZE);
    }
    GameScene* scene = tableScene();
    if (scene && scene->cardLayer) made->setParent(scene->cardLayer.get(), true);
    made->transform().setAnchoredPosition({vpos_x, vpos_y});
    made->transform().setLocalScale({1, 1, 1});
    made->destroy(BINH_TEXT_SECONDS);
}

void BinhFloatingTexts::showAgPlus_Binh(std::int64_t count, float pos_x, float pos_y) {
    engine::Node* made = engine::Templates::instantiate(BINH_AG_PLUS_TEMPLATE);
    auto game = Game::current();
    if (!made || !game) {
        // A node made while no game is current never reaches the tween that would remove it, so it
        // goes at once.
        if (made) made->destroy();
        Debug::Log("NULLLLLLLLLLLLL BINH AG PLUS");
        return;
    }
    if (engine::Text* label = made->getInChildren<engine::Text>(true)) {
        label->setText(Utils::formatNumberWithSign(count));
        if (count < 0) label->setColour(engine::Colour::white());
    }
    GameScene* scene = game->gameScene.get();
    if (scene && scene->effectLayer) made->setParent(scene->effectLayer.get(), true);
    made->transform().setAnchoredPosition({pos_x, pos_y});
    made->transform().setLocalScale({1, 1, 1});
    engine::Ref<engine::Node> held = *made;
    // The end height is read after parenting and placing, so the rise of 70 starts from the final
    // position under the final parent.
    engine::Tween::moveLocalY(*made, made->transform().localPosition().y + BINH_AG_RISE, BINH_AG_SECONDS)
        .onComplete([held] {
            if (held) held->destroy();
        });
}
