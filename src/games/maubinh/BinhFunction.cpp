/*
 * Turns presses on the arrange panel into changes of the user's hand or messages to the server.
 * awake() binds the buttons to their handlers and start() gives them the edition's look. The
 * handlers look up the table scene afresh at each press and leave without it; those that touch
 * cards also need checkCards_Binh() to pass first. Submitting moves no card: it records the hand
 * and sends it.
 */
#include "games/maubinh/BinhFunction.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "games/maubinh/BinhCards.h"
#include "games/maubinh/BinhFunctionComponent.h"
#include "games/maubinh/BinhTexts.h"
#include "games/maubinh/GameBinh.h"
#include "games/maubinh/GameSceneBinh.h"
#include "games/maubinh/MauBinhSends.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "table/cards/CardView.h"
#include "table/model/Game.h"
#include "table/rules/BinhAutoArrange.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"

// The cast gives null when the current scene belongs to another game, which the handlers treat as
// no table.
GameSceneBinh* BinhFunction::table() {
    return dynamic_cast<GameSceneBinh*>(GameApplication::gameScene());
}

void BinhFunction::awake() {
    sobai = bind<engine::Node>("btnSoBai");
    doichi = bind<engine::Node>("btnDoiChi");
    sepbai = bind<engine::Node>("btnXepBai");
    // Pairs each button with its handler; a button missing from the panel, or without a Button
    // part, is skipped.
    const std::pair<engine::Ref<engine::Node>*, void (BinhFunction::*)()> actions[] = {
        {&sobai, &BinhFunction::funcSoBai}, {&sepbai, &BinhFunction::funcXepBai}, {&doichi, &BinhFunction::funcDoiChi}};
    for (auto [button, act] : actions)
        if (*button)
            if (auto* b = (*button)->get<engine::Button>()) own(b->onClick([this, act = act] { (this->*act)(); }));
}

void BinhFunction::start() {
    auto skin = [](const engine::Ref<engine::Node>& button, const std::string& sprite) {
        if (!button) return;
        if (auto* b = button->get<engine::Button>()) b->setLook(engine::ButtonLook::family(sprite));
    };
    if (GameApplication::gameApp == GameApp::Sablon) {
        skin(sobai, s1_sablon);
        skin(doichi, s2_sablon);
        skin(sepbai, s3_sablon);
    } else if (GameApplication::gameApp == GameApp::GWispa) {
        for (const auto* button : {&sobai, &doichi, &sepbai}) skin(*button, s_wispa);
    }
}

void BinhFunction::funcSoBai() {
    GameSceneBinh* scene = table();
    if (!scene || !scene->binhComp) return;
    // Taking back comes before the hand check because it sends no cards; without a connection
    // nothing is sent.
    if (BinhFunctionComponent::getText(scene->binhComp->btnSoBai) != Strings::instance()->gameplay_binh_sobai()) {
        if (const auto& connection = GameApplication::connection()) connection->send(MauBinhSends::takeBack);
        return;
    }
    if (!BinhCards::checkCards_Binh()) return;
    listC = Game::current()->thisPlayer->handCards();
    GameBinh::sendArrangement();
}

void BinhFunction::funcXepBai() {
    GameSceneBinh* scene = table();
    if (!scene || !BinhCards::checkCards_Binh()) return;
    const std::vector<Card> hand = Game::current()->thisPlayer->handCards();
    // Only a fouled hand is rearranged. If no arrangement comes back, control falls through to the
    // label refresh and the cards stay put.
    if (BinhTexts::fouled(hand))
        if (auto arranged = BinhAutoArrange::xepbai(hand, [](int bound) { return engine::Random::range(0, bound); })) {
            scene->xepbai(*arranged);
            return;
        }
    scene->updateTextBinh();
}

void BinhFunction::funcDoiChi() {
    GameSceneBinh* scene = table();
    if (!scene || !BinhCards::checkCards_Binh()) return;
    // Slot i trades with slot i + 5, so 3 goes with 8 and 7 with 12; the front slots 0 to 2 are
    // untouched.
    for (int i = 3; i < 8; ++i) BinhCards::swapCardPos_Binh(i, i + 5);
    // Raising the cards to last sibling one by one, in hand order, leaves later slots above
    // earlier ones after the swap.
    for (const auto& card : CardList(Game::current()->thisPlayer->cards)) {
        if (!card || !card->rectTransform()) continue;
        BinhCards::addEventTriggerBinh(*card);
        card->rectTransform()->setAsLastSibling();
    }
    scene->updateTextBinh();
}
