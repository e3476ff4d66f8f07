/*
 * Deals six cards to two seats with tweens, and logs what the card rules return for given or fixed
 * codes. The factory makes the dealer, three cards per seat and the button that calls
 * send_dealer(), and stores references to them in the controller's fields. In a deal each landed
 * card adds to a shared count, and the sixth switches the dealer's animator off. The remaining
 * methods stand alone; LoadFromWeb() is the one that fetches a picture.
 */
#include "lobby/devscenes/TestScene.h"

#include <algorithm>

#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Tween.h"
#include "engine/services/Http.h"
#include "engine/widgets/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "hub/ScreenChrome.h"
#include "table/rules/Card.h"
#include "table/rules/CardChan.h"
#include "table/rules/CardUtils.h"
#include "texts/Strings.h"
#include "texts/TextKey.h"
#include "ui/Build.h"

namespace {

// Where the three cards of a seat come to rest. They lie 32 to 36 apart while a card is 70 wide,
// so each covers about half of the one before.
constexpr engine::Vec2 SEAT_1[] = {{-322, -200}, {-286, -200}, {-252, -200}};
constexpr engine::Vec2 SEAT_2[] = {{311, -120}, {343, -120}, {376, -120}};

// The text of a key given by its name; the empty text for a name no table has.
std::string textNamed(const char* name) {
    // Null is turned away here because the comparison below needs a real string.
    if (!name || !*name) return {};
    for (std::size_t i = 0; i < TEXT_KEY_COUNT; ++i)
        if (textKeyName(static_cast<TextKey>(i)) == name) return Strings::instance()->text(static_cast<TextKey>(i));
    return {};
}

}  // namespace

void TestScene::registerScene() {
    engine::Scenes::add("TestScene", [] {
        engine::Node& root = ScreenChrome::root("TestCanvas", "table_felt");
        // The controller is added before the nodes its fields refer to. That works because start()
        // uses none of these fields.
        auto& scene = root.add<TestScene>();
        scene.dealer = &ui::image(root, "dealer", {.position = {0, 100}, .size = {60, 60}}, "chip_amber").node();
        scene.dealer->add<engine::Animator>();
        scene.layer_card = &ui::node(root, "layer_card", ui::Place::fill());
        for (int seat = 1; seat <= 2; ++seat)
            for (int i = 0; i < 3; ++i) {
                // The cards wait on the dealer's spot with the picture of a default Card. Seats
                // count from 1 and cards from 0, so the first card of the second seat is
                // "card_2_0".
                auto& card = ui::image(*scene.layer_card, "card_" + std::to_string(seat) + "_" + std::to_string(i),
                                       {.position = {0, 100}, .size = {70, 94}}, Card().getResourceName());
                (seat == 1 ? scene.cards_1 : scene.cards_2).emplace_back(&card.node());
            }
        scene.test_dealer =
            &ui::button(root, "test_dealer", {.anchor = {0.5f, 0}, .position = {0, 60}, .size = {220, 64}}, "btn_green",
                        "Chia bài", [&scene] { scene.send_dealer(); });
    });
}

std::string TestScene::chanDeckListing() {
    std::string text;
    for (int code = 1; code <= 100; ++code)
        text += "code: " + std::to_string(code) + " name: " + CardChan::decode(code).getResourceName() + "\n";
    return text;
}

void TestScene::start() {
    Debug::Log(chanDeckListing());
}

// The parameters are taken by value because the routine goes on after its caller has returned,
// when references to the caller's own variables could be stale.
engine::Routine TestScene::LoadFromWeb(std::string url, engine::Ref<engine::Image> image,
                                       Utils::ExeOneSpriteParam callback) {
    auto request = engine::Engine::current().http().get(url);
    co_await request;
    // A failed request ends the routine quietly, as does an answer that yields no sprite: the
    // callback is not called and the image keeps its picture.
    if (!request->error().empty()) co_return;
    auto sprite = request->sprite();
    if (!sprite) co_return;
    if (callback) callback(sprite);
    // Checked only after the wait, since the image may have gone or been switched off in the
    // meantime. The callback above gets the sprite in either case.
    if (image && image->enabled()) image->setSprite(sprite->name);
}

void TestScene::testLieng(const std::vector<int>& codes) {
    for (int code : codes)
        Debug::Log("item: " + std::to_string(code) + " " + Card::decode_lieng(code).getResourceName());
    const CardUtils::GroupType type = CardUtils::getGroupCardType_Lieng(codes);
    std::string text;
    // Only a Single hand is told by its points; the other groups are told by the text of their own
    // key.
    if (type != CardUtils::GroupType::Single) {
        text = textNamed(CardUtils::getGroupTypeTextKey(type));
    } else {
        const int score = CardUtils::getLiengScore(codes);
        text = Utils::replaceAll(Strings::instance()->gameplay_lieng_result(), "%value1%", std::to_string(score));
        // The "(s)" in the text marks a plural: a score of 7 turns it into "s", a score of 1 or 0
        // removes it.
        text = Utils::replaceAll(text, "(s)", score > 1 ? "s" : "");
    }
    Debug::Log("result: " + text);
}

void TestScene::send_dealer() {
    // The loops below index cards 0 to 2 of both seats, so nothing is touched unless each has
    // three.
    if (cards_1.size() < 3 || cards_2.size() < 3) return;
    // Hides the six cards and puts them back on the dealer's spot, so a repeated deal starts from
    // the same picture as the first.
    for (std::size_t i = 0; i < 3; ++i)
        for (auto* seat : {&cards_1, &cards_2})
            if (engine::Node* card = (*seat)[i].get()) {
                card->setActive(false);
                card->transform().setAnchoredPosition({0, 100});
            }
    // Each deal has a counter of its own, which its completions keep alive. Cards of an earlier
    // deal that land late count there and cannot bring the new one to six too soon.
    auto dealt = std::make_shared<int>(0);
    dealt_ = dealt;
    engine::Ref<engine::Node> dealerNode = dealer;
    // The loop counter is one variable for the whole run, read by the scale animations' steps: their lines show
    // 3, its value once every move is scheduled.
    auto loop = std::make_shared<int>(0);
    for (int& r = *loop; r < 3; ++r) {
        for (int j = 1; j <= 2; ++j) {
            if (engine::Node* d = dealer.get())
                if (auto* animator = d->get<engine::Animator>()) {
                    animator->setEnabled(true);
                    animator->stop();
                }
            engine::Node* card = (j == 1 ? cards_1 : cards_2)[static_cast<std::size_t>(r)].get();
            if (!card) continue;
            card->setActive(true);
            const engine::Vec2 to = (j == 1 ? SEAT_1 : SEAT_2)[r];
            // The delay alternates the seats at steps of 0.1 s: r 0 gives 0 and 0.1, r 1 gives 0.2
            // and 0.3, r 2 gives 0.4 and 0.5. With 0.3 s per move the last card lands after 0.8 s.
            engine::Tween::moveAnchored(*card, to, 0.3f)
                .ease(engine::Ease::OutQuart)
                .delay((2 * r + j - 1) * 0.1f)
                .onComplete([dealt, dealerNode, j] {
                    ++*dealt;
                    // The last card to land belongs to the second seat, as it has the longest
                    // delay; only then is the animator switched off.
                    if (j == 2 && *dealt == 6)
                        if (engine::Node* d = dealerNode.get())
                            if (auto* animator = d->get<engine::Animator>()) animator->setEnabled(false);
                });
        }
        if (engine::Node* third = cards_1[2].get())
            engine::Tween::value(*third, 0.1f, 1.2f, 2.0f, [third = engine::Ref<engine::Node>(third), loop](float v) {
                // The reference is asked again at each step, because the tween runs for 2 s and
                // the card may be gone before it ends.
                if (engine::Node* n = third.get()) n->transform().setLocalScale({v, v, 1});
                Debug::LogError("aaaa => " + std::to_string(*loop));
            });
    }
}

void TestScene::testAutoLineBreaking(const std::string& text) {
    Debug::Log(Utils::autoLineBreakingString(text));
}

void TestScene::test1() {
    std::vector<Card> hand = {Card::decode_tienlen(28), Card::decode_tienlen(29), Card::decode_tienlen(4)};
    // The comparison returns a signed number, while std::sort needs a strict yes or no: only a
    // result below 0 puts a first, so equal cards give false both ways.
    std::sort(hand.begin(), hand.end(),
              [](const Card& a, const Card& b) { return CardUtils::ComparisionTienLen(a, b) < 0; });
    std::vector<Card> play = {Card::decode_tienlen(14), Card::decode_tienlen(15), Card::decode_tienlen(42)};
    for (const Card& c : play) Debug::Log("2: " + c.getResourceName() + " N: " + std::to_string(c.N));
    for (const Card& c : CardUtils::getRecommendCardsSam(play, hand)) Debug::Log("3:_______ " + c.getResourceName());
    if (engine::Node* c = character.get()) ami = c->get<engine::Animator>();
}

void TestScene::test2() {
    std::string text;
    for (int code = 1; code <= 52; ++code) text += Card::decode(code).getResourceName() + "\n";
    Debug::Log(text);
}

void TestScene::test3() {
    // Prints each code's group of four before its name: codes 2 to 5 give 0, 6 to 9 give 1, and 98
    // to 101 give 24.
    for (int i = 2; i <= 101; ++i) Debug::Log(std::to_string((i - 2) / 4) + " - " + CardChan::getName(i));
}

void TestScene::show(int i) {
    Debug::Log("aaaaaaaa===>" + std::to_string(i));
}
