#include "games/meld/GameDummy.h"

#include <algorithm>
#include <map>

#include "app/DeclaredSend.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/meld/DummyFinish.h"
#include "games/meld/DummyFunction.h"
#include "games/meld/DummyRes.h"
#include "games/meld/GameSceneDummy.h"
#include "games/meld/MeldSeat.h"
#include "games/meld/MeldSends.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "table/cards/CardCodes.h"
#include "table/routing/TableRecords.h"
#include "table/rules/CardUtils.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/SeatFactory.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"

namespace {

constexpr engine::Colour GREYED{0, 0, 0, 98.0f / 255};
constexpr float SEND_SECONDS = 0.7f;
constexpr float DRAWN_SCALE = 1.65f;
constexpr float DRAW_SECONDS = 0.5f;
constexpr int ALERT_BELOW = 4;
constexpr float LAID_W = 42, LAID_H = 56;

// The dark cover of a sent card, by the sender's view index.
engine::Colour senderTint(int view) {
    switch (view) {
        case 0:
            return engine::Colour::rgba(20, 101, 121, 104);
        case 1:
            return engine::Colour::rgba(136, 171, 119, 104);
        case 2:
            return engine::Colour::rgba(11, 108, 91, 104);
        case 3:
            return engine::Colour::rgba(115, 135, 0, 104);
        default:
            return engine::Colour::white();
    }
}

void showStar(CardView& card) {
    if (!card.rectTransform()) return;
    if (engine::Node* star = card.rectTransform()->findChild(CardView::DUMMY_STAR))
        if (auto* mark = star->get<engine::Image>()) mark->setEnabled(true);
}

void sortBy(CardList& cards, int (*compare)(const Card&, const Card&)) {
    std::stable_sort(cards.begin(), cards.end(),
                     [compare](const auto& a, const auto& b) { return compare(a->card, b->card) < 0; });
}

bool holds(const CardList& list, const CardView* card) {
    return std::any_of(list.begin(), list.end(), [card](const auto& c) { return c.get() == card; });
}

int indexIn(const CardList& list, const CardView* card) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == card) return static_cast<int>(i);
    return -1;
}

// The first card of the list showing that face.
std::shared_ptr<CardView> byFace(const CardList& list, const Card& face) {
    for (const auto& c : list)
        if (c && c->card == face) return c;
    return nullptr;
}

void removeCard(CardList& list, const CardView* card) {
    list.erase(std::remove_if(list.begin(), list.end(), [card](const auto& c) { return c.get() == card; }), list.end());
}

JSONNode codesOf(const std::vector<int>& codes) {
    JSONNode arr = JSONNode::array();
    for (int c : codes) arr.append(c);
    return arr;
}

}  // namespace

GameDummy::GameDummy() : GenericMeldGame(GAME_ID_DUMMY) {}

const SeatFactory& GameDummy::seatFactory() const {
    return FamilySeats<MeldSeat>::factory();
}

GameSceneDummy* GameDummy::dummyScene() const {
    return dynamic_cast<GameSceneDummy*>(gameScene.get());
}

Game::Positions GameDummy::POS2() const {
    return {{-530, -90}, {530, -90}};
}

Game::Positions GameDummy::POS4() const {
    return {{-530, -90}, {530, -90}, {530, 220}, {-530, 220}};
}

engine::Vec2 GameDummy::getCardPosRange(const CardView& card) const {
    if (!thisPlayer) return {0, 0};
    const CardList& hand = thisPlayer->cards;
    const int at = indexIn(hand, &card);
    if (at < 0) return {0, 0};
    const float x = thisPlayer->getInHandCardsPos(card);
    const float m = thisPlayer->getMarginCard();
    const float left = at == 0 ? 0 : x - 2 * m / 3;
    const float right = at + 1 == static_cast<int>(hand.size()) ? 0 : x + 2 * m / 3;
    return {left, hand.size() == 1 ? x + 2 * m / 3 : right};
}

bool GameDummy::autoSelectOnTap(CardView& card) {
    if (cardInAutoSelectModeHa) {
        autoselectphom_dummy(&card);
        return true;
    }
    if (cardInAutoSelectModeGui) {
        autoselectgui_dummy(&card);
        return true;
    }
    return false;
}

// --- the start of a hand --------------------------------------------------------------------------------------

void GameDummy::startGame(const JSONNode& jcards) {
    Game::startGame(jcards);
    thisPlayerDaBocBai = false;
    cardInAutoSelectModeHa = cardInAutoSelectModeGui = false;
    if (thisPlayer) {
        thisPlayer->cards.clear();
        for (const JSONNode& code : jcards.items())
            thisPlayer->cards.push_back(CardView::make(Card::decode_dummy(code.asInt())));
        cardsort1 = true;
        sortBy(thisPlayer->cards, &CardUtils::ComparisionDummy1);
    }
    if (GameSceneDummy* s = dummyScene()) {
        // A hand dealt ends what is left of the last one's result.
        if (s->dummyFunction) s->dummyFunction->closeResult();
        s->disableLeaveGameButton();
        s->startDealing();
    }
}

void GameDummy::onReconnection() {
    SwapCardableGame::onReconnection();
    MeldSeats::clearAll(*this);
    firstPlayer.reset();
    thisPlayerDaBocBai = false;
    cardInAutoSelectModeHa = cardInAutoSelectModeGui = false;
    potentialPhom.clear();
    potentialGui.clear();
    GameSceneDummy* s = dummyScene();
    if (!s) return;
    s->baitrenban.clear();
    s->bobai.reset();
    if (s->dummyFunction) s->dummyFunction->hideDummyOnTurnFuntions(false);
}

// --- the finder's view of the table -----------------------------------------------------------------------------

CardList GameDummy::poolCards() const {
    CardList pool;
    if (GameSceneDummy* s = dummyScene()) pool = s->baitrenban;
    if (thisPlayer) pool.insert(pool.end(), thisPlayer->cards.begin(), thisPlayer->cards.end());
    return pool;
}

DummyMelds::Table GameDummy::snapshot() const {
    DummyMelds::Table t;
    if (GameSceneDummy* s = dummyScene())
        for (const auto& c : s->baitrenban) t.row.push_back(c->card);
    if (thisPlayer) {
        for (const auto& c : thisPlayer->cards) t.hand.push_back(c->card);
        if (const MeldUser* me = MeldSeats::user(*this)) t.userHasLaid = !me->listphomha.empty();
    }
    for (const auto& seat : players) {
        const MeldSeating* laid = MeldSeats::of(seat.get());
        if (!laid) continue;
        for (const CardList& meld : laid->listphomha) {
            DummyMelds::Cards cards;
            for (const auto& c : meld) cards.push_back(c->card);
            t.laid.push_back(std::move(cards));
        }
    }
    return t;
}

CardList GameDummy::selectedHand() const {
    CardList out;
    if (thisPlayer)
        for (const auto& c : thisPlayer->cards)
            if (c->isSelected()) out.push_back(c);
    return out;
}

CardList GameDummy::selectedRow() const {
    CardList out;
    if (GameSceneDummy* s = dummyScene())
        for (const auto& c : s->baitrenban)
            if (c->isSelected()) out.push_back(c);
    return out;
}

void GameDummy::raise(CardView& card, bool up, bool withTween) {
    card.card.isSelected = up;
    if (!card.rectTransform()) return;
    GameSceneDummy* s = dummyScene();
    const bool inRow = s && holds(s->baitrenban, &card);
    const float y = inRow ? (up ? GameSceneDummy::ROW_RAISED_Y : GameSceneDummy::ROW_Y)
                          : GameScene::thisPlayerCardInHandPosY() + (up ? CardView::LIFT : 0);
    engine::Node& view = *card.rectTransform();
    if (engine::Tween::isTweening(view)) {
        // Still flying in: it lands now, then rises or drops from its slot.
        engine::Tween::cancel(view);
        if (!inRow && thisPlayer) {
            const float s = CardView::thisPlayerScale();
            view.transform().setLocalScale({s, s, 1});
            view.transform().setAnchoredPosition({thisPlayer->getInHandCardsPos(card), y});
        }
    }
    const float x = view.transform().anchoredPosition().x;
    if (withTween)
        engine::Tween::moveAnchored(view, {x, y}, GameSceneDummy::LIFT_SECONDS).ease(engine::Ease::OutQuart);
    else
        view.transform().setAnchoredPosition({x, y});
}

void GameDummy::lowerAll(bool withTween) {
    for (const auto& c : poolCards())
        if (c->isSelected()) raise(*c, false, withTween);
}

void GameDummy::clearGreying() {
    for (const auto& c : poolCards()) c->clearColor();
}

void GameDummy::applyChoice(const DummyMelds::Choice& choice) {
    const CardList pool = poolCards();
    for (std::size_t i = 0; i < pool.size() && i < choice.raised.size(); ++i)
        if (pool[i]->isSelected() != choice.raised[i]) raise(*pool[i], choice.raised[i], true);
    if (!choice.greyed) return;
    for (std::size_t i = 0; i < pool.size() && i < choice.greyed->size(); ++i) {
        if ((*choice.greyed)[i])
            pool[i]->setColor(GREYED);
        else
            pool[i]->clearColor();
    }
}

void GameDummy::chonphomtudong_dummy(bool khongchonphomtrenban) {
    Debug::Log("chon tu dong");
    lowerAll(false);
    clearGreying();
    const CardList pool = poolCards();
    potentialPhom.clear();
    for (const DummyMelds::Group& g : DummyMelds::candidateMelds(snapshot(), khongchonphomtrenban)) {
        CardList meld;
        std::string line = "Phom: ";
        for (int i : g) {
            meld.push_back(pool[static_cast<std::size_t>(i)]);
            line += pool[static_cast<std::size_t>(i)]->getResourceName() + "; ";
        }
        Debug::LogError(line);
        potentialPhom.push_back(std::move(meld));
    }
}

void GameDummy::chonguitudong_dummy(bool notvalid) {
    potentialGui.clear();
    if (!thisPlayer) return;
    for (int h : DummyMelds::sendableCards(snapshot(), notvalid))
        potentialGui.push_back(thisPlayer->cards[static_cast<std::size_t>(h)]);
}

void GameDummy::autoselectphom_dummy(CardView* onActionCard) {
    const CardList pool = poolCards();
    std::optional<int> tapped;
    if (onActionCard) {
        const int at = indexIn(pool, onActionCard);
        if (at < 0) {
            if (onActionCard->isSelected()) Debug::LogError("!preselecteds.Contains(onActionCard)");
            return;
        }
        tapped = at;
    }
    DummyMelds::Groups candidates;
    for (const CardList& meld : potentialPhom) {
        DummyMelds::Group g;
        for (const auto& c : meld)
            if (int at = indexIn(pool, c.get()); at >= 0) g.push_back(at);
        if (g.size() == meld.size()) candidates.push_back(std::move(g));
    }
    std::vector<bool> raised;
    for (const auto& c : pool) raised.push_back(c->isSelected());
    applyChoice(DummyMelds::chooseMeld(snapshot(), candidates, raised, tapped));
}

void GameDummy::autoselectgui_dummy(CardView* xcard) {
    const CardList pool = poolCards();
    std::optional<int> tapped;
    if (xcard) {
        const int at = indexIn(pool, xcard);
        if (at < 0) return;
        tapped = at;
    }
    const int rowSize = static_cast<int>(pool.size() - (thisPlayer ? thisPlayer->cards.size() : 0));
    std::vector<int> sendable;
    for (const auto& c : potentialGui)
        if (int at = indexIn(pool, c.get()); at >= rowSize) sendable.push_back(at - rowSize);
    std::vector<bool> raised;
    for (const auto& c : pool) raised.push_back(c->isSelected());
    applyChoice(DummyMelds::chooseSend(snapshot(), sendable, raised, tapped));
}

void GameDummy::rowCardTapped(CardView& card) {
    if (cardInAutoSelectModeHa)
        autoselectphom_dummy(&card);
    else if (cardInAutoSelectModeGui)
        autoselectgui_dummy(&card);
    else
        raise(card, !card.isSelected(), true);
}

bool GameDummy::completesMeldWithRow(const CardView& card) const {
    DummyMelds::Cards row;
    if (GameSceneDummy* s = dummyScene())
        for (const auto& c : s->baitrenban) row.push_back(c->card);
    return DummyMelds::completesMeldWithRow(row, card.card);
}

void GameDummy::kiemtrahaguiDummy(bool danh, bool ungay) {
    chonphomtudong_dummy(thisPlayerDaBocBai);
    chonguitudong_dummy(!thisPlayerDaBocBai);
    GameSceneDummy* s = dummyScene();
    if (s && s->dummyFunction)
        s->dummyFunction->showDummyFuntionsOnTurn(danh, !potentialGui.empty(), !thisPlayerDaBocBai,
                                                  !potentialPhom.empty(), true, ungay);
}

// --- the requests ---------------------------------------------------------------------------------------------

void GameDummy::send_bocbaidummy() {
    sendDeclared(MeldSends::Dummy::draw);
}

void GameDummy::send_danhdummy() {
    Debug::Log("send_danhdummy");
    std::vector<int> codes;
    for (const auto& c : selectedHand()) codes.push_back(c->card.encode_dummy());
    sendDeclared(MeldSends::Dummy::discard, codesOf(codes));
}

void GameDummy::send_guibaidummy() {
    const CardList selected = selectedHand();
    if (selected.size() != 1) return;
    const int code = selected.front()->card.encode_dummy();
    sendDeclared(MeldSends::Dummy::send, code, 1);
    sendDeclared(MeldSends::Dummy::send, code, 0);
}

void GameDummy::send_habaidummy() {
    Debug::Log("send_habaidummy");
    std::vector<int> codes;
    for (const auto& c : selectedHand()) {
        codes.push_back(c->card.encode_dummy());
        Debug::Log("Add " + std::to_string(codes.back()));
    }
    for (const auto& c : selectedRow()) {
        codes.push_back(c->card.encode_dummy());
        Debug::Log("Add " + std::to_string(codes.back()));
    }
    if (codes.empty()) {
        sendDeclared(MeldSends::Dummy::layForMe);
        return;
    }
    std::sort(codes.begin(), codes.end());
    for (int c : codes) Debug::Log(std::to_string(c));
    sendDeclared(MeldSends::Dummy::lay, codesOf(codes));
}

void GameDummy::send_ungayDummy() {
    sendDeclared(MeldSends::Dummy::knock);
}

void GameDummy::sortHand() {
    if (!thisPlayer) return;
    cardsort1 = !cardsort1;
    sortBy(thisPlayer->cards, cardsort1 ? &CardUtils::ComparisionDummy1 : &CardUtils::ComparisionDummy2);
    thisPlayer->reArrangeCards();
}

// --- the server's moves ---------------------------------------------------------------------------------------

void GameDummy::moveTo(CardView& card, engine::Vec2 at, float scale, float seconds) {
    if (!card.rectTransform()) return;
    engine::Node& view = *card.rectTransform();
    // A card still on its way (the deal's delayed flight) would be taken back there when that flight starts.
    engine::Tween::cancel(view);
    view.setAsLastSibling();
    engine::Tween::scale(view, {scale, scale, 1}, seconds).ease(engine::Ease::OutQuart);
    engine::Tween::moveAnchored(view, at, seconds).ease(engine::Ease::OutQuart);
}

std::shared_ptr<CardView> GameDummy::takeFromOtherHand(Player& seat, Card face) {
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    if (!other || other->cards.empty()) {
        Debug::LogError(seat.name + " has no card in hand to show " + face.getResourceName());
        return nullptr;
    }
    auto card = other->cards.back();
    other->cards.pop_back();
    card->card = face;
    card->card.isSelected = false;
    if (card->rectTransform()) card->setRectTransform(*card->rectTransform());
    return card;
}

void GameDummy::fanOtherHand(Player& seat, std::size_t count, float seconds) {
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    GameSceneDummy* s = dummyScene();
    if (!other || !s) return;
    const int view = s->viewIndexOf(seat);
    const int n = static_cast<int>(other->cards.size());
    for (std::size_t i = 0; i < count && i < other->cards.size(); ++i) {
        auto& card = other->cards[i];
        if (!card->rectTransform()) continue;
        engine::Node& v = *card->rectTransform();
        if (engine::Tween::isTweening(v)) {
            engine::Tween::cancel(v);
            constexpr float s = GameSceneDummy::K_SCALE_CARD_OTHERPLAYER;
            engine::Tween::scale(v, {s, s, 1}, seconds).ease(engine::Ease::OutQuart);
        }
        v.setAsLastSibling();
        engine::Tween::moveAnchored(v, GameSceneDummy::otherHandSlot(seat.seatPosition(), view, static_cast<int>(i), n),
                                    seconds)
            .ease(engine::Ease::OutQuart);
    }
}

void GameDummy::otherHandRelaid(Player& seat) {
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    if (!other) return;
    fanOtherHand(seat, other->cards.size(), GameSceneDummy::MOVE_SECONDS);
    GameSceneDummy* s = dummyScene();
    if (!other->alarmAlert && other->rectTransform) {
        const bool right = s && s->viewIndexOf(seat) == 1;
        engine::Node& alert = other->rectTransform->addChild("DummyAlert");
        alert.transform().setAnchoredPosition({64, right ? 117.0f : -122.0f});
        alert.transform().setSize({36, 36});
        alert.add<engine::Image>().setSprite("dummy_alert");
        other->alarmAlert = alert;
    }
    if (other->alarmAlert) other->alarmAlert->setActive(other->cards.size() < ALERT_BELOW);
}

void GameDummy::discarded(Player& seat, Card face, const std::string& nn, int M) {
    GameSceneDummy* s = dummyScene();
    if (!s) return;
    std::shared_ptr<CardView> card;
    const engine::Vec2 target = GameSceneDummy::rowSlot(static_cast<int>(s->baitrenban.size()));
    if (seat.isThisPlayer()) {
        thisPlayerDaBocBai = cardInAutoSelectModeHa = cardInAutoSelectModeGui = false;
        card = thisPlayer ? thisPlayer->findCardByCode(face.encode()) : nullptr;
        if (!card) {
            Debug::LogError("Khong tim thay bai tren tay this Player");
            return;
        }
        removeCard(thisPlayer->cards, card.get());
        card->card.isSelected = false;
        card->removeEventTriggerDummy();
        card->removeTapListeners();
        card->clearColor();
        thisPlayer->reArrangeCards();
    } else {
        Debug::Log("vitricaybai: " + std::to_string(s->baitrenban.size()));
        card = takeFromOtherHand(seat, face);
        if (!card) return;
    }
    moveTo(*card, target, GameSceneDummy::K_SCALE_CARD_ONTABLE, GameSceneDummy::MOVE_SECONDS);
    lastPlayer = seat.shared_from_this();
    s->baitrenban.push_back(card);
    s->bindRowTap(*card);
    seat.danhbaiDummy(face, nn, 0, M, false);
    if (seat.isThisPlayer()) {
        if (s->dummyFunction) s->dummyFunction->showDummyFuntionsOnTurn(false, false, false, false, true, false);
        return;
    }
    if (thisPlayer && thisPlayer->name == nn) kiemtrahaguiDummy(false, false);
    otherHandRelaid(seat);
}

void GameDummy::drew(Player& seat, Card face, bool knockHint) {
    GameSceneDummy* s = dummyScene();
    if (s) s->pileDrawn();
    seat.bocbaiDummy(face, knockHint);
    if (!s || !s->cardLayer) return;
    if (seat.isThisPlayer() && thisPlayer) {
        thisPlayerDaBocBai = true;
        cardInAutoSelectModeHa = cardInAutoSelectModeGui = false;
        auto card = CardView::makeWithView(face, *s->cardLayer);
        if (!card) return;
        card->rectTransform()->transform().setAnchoredPosition(GameSceneDummy::PILE);
        card->addEventTriggerDummy();
        thisPlayer->cards.push_back(card);
        const float scale = CardView::thisPlayerScale();
        moveTo(*card, {thisPlayer->getInHandCardsPos(*card), GameScene::thisPlayerCardInHandPosY()}, scale,
               GameSceneDummy::MOVE_SECONDS);
        thisPlayer->reArrangeCards();
        kiemtrahaguiDummy(true, knockHint);
        return;
    }
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    if (!other) return;
    auto back = CardView::makeWithView(Card::UnknownCard(), *s->cardLayer);
    if (!back) return;
    engine::Node& view = *back->rectTransform();
    view.transform().setAnchoredPosition(GameSceneDummy::PILE);
    view.transform().setLocalScale({DRAWN_SCALE, DRAWN_SCALE, 1});
    other->cards.push_back(back);
    fanOtherHand(seat, other->cards.size() - 1, GameSceneDummy::MOVE_SECONDS);
    const int n = static_cast<int>(other->cards.size());
    moveTo(*back, GameSceneDummy::otherHandSlot(seat.seatPosition(), s->viewIndexOf(seat), n - 1, n),
           GameSceneDummy::K_SCALE_CARD_OTHERPLAYER, DRAW_SECONDS);
    otherHandRelaid(seat);
}

void GameDummy::laid(Player& seat, const std::vector<Card>& faces, int CM, int AT, const std::string& NN, int NNCM) {
    GameSceneDummy* s = dummyScene();
    seat.habaiDummy(faces, CM, 0, AT, 0, NN, NNCM, false);
    if (!s) return;
    MeldSeating* melds = MeldSeats::of(&seat);
    const int row = melds ? melds->phomIndex : 0;
    const int view = s->viewIndexOf(seat);
    const int n = static_cast<int>(faces.size());
    CardList meld;
    int lowest = static_cast<int>(s->baitrenban.size());
    for (const Card& face : faces) {
        std::shared_ptr<CardView> card;
        if (seat.isThisPlayer() && thisPlayer) {
            card = thisPlayer->findCardByCode(face.encode());
            if (card) removeCard(thisPlayer->cards, card.get());
        }
        if (!card) {
            card = byFace(s->baitrenban, face);
            if (card) {
                lowest = std::min(lowest, indexIn(s->baitrenban, card.get()));
                removeCard(s->baitrenban, card.get());
            }
        }
        if (!card && !seat.isThisPlayer()) card = takeFromOtherHand(seat, face);
        if (!card) {
            Debug::LogError("habaiDummy: " + face.getResourceName() + " is in neither the hand nor the row");
            continue;
        }
        card->card.isSelected = false;
        card->removeEventTriggerDummy();
        card->removeTapListeners();
        card->clearColor();
        moveTo(*card, GameSceneDummy::meldSlot(view, row, static_cast<int>(meld.size()), n), GameSceneDummy::K_SCALE,
               GameSceneDummy::MOVE_SECONDS);
        meld.push_back(card);
    }
    if (melds) melds->listphomha.push_back(meld);
    if (n > 0) {
        // The lay effect over the middle of the new meld, a little above it, once its cards have landed.
        const engine::Vec2 first = GameSceneDummy::meldSlot(view, row, 0, n);
        const engine::Vec2 last = GameSceneDummy::meldSlot(view, row, n - 1, n);
        const engine::Vec2 middle{(first.x + last.x) / 2, (first.y + last.y) / 2 - 10};
        std::weak_ptr<Player> layer = seat.shared_from_this();
        laterAs<GameDummy>(LAY_EFFECT_DELAY, [layer, AT, middle](GameDummy&) {
            if (MeldSeating* p = MeldSeats::of(layer.lock().get())) p->hieu_ung_ha_bai_dummy(AT, middle);
        });
    }
    // The row cards after the deepest one taken come into the seat's hand, newest first.
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    for (int i = static_cast<int>(s->baitrenban.size()) - 1; i >= lowest; --i) {
        auto card = s->baitrenban[static_cast<std::size_t>(i)];
        s->baitrenban.erase(s->baitrenban.begin() + i);
        card->card.isSelected = false;
        card->removeTapListeners();
        card->clearColor();
        if (seat.isThisPlayer() && thisPlayer) {
            thisPlayer->cards.push_back(card);
            card->addEventTriggerDummy();
            moveTo(*card, {thisPlayer->getInHandCardsPos(*card), GameScene::thisPlayerCardInHandPosY()},
                   CardView::thisPlayerScale(), GameSceneDummy::MOVE_SECONDS);
        } else if (other) {
            card->card = Card::UnknownCard();
            if (card->rectTransform()) {
                card->setRectTransform(*card->rectTransform());
                if (engine::Node* star = card->rectTransform()->findChild(CardView::DUMMY_STAR))
                    if (auto* mark = star->get<engine::Image>()) mark->setEnabled(false);
                engine::Tween::scale(
                    *card->rectTransform(),
                    {GameSceneDummy::K_SCALE_CARD_OTHERPLAYER, GameSceneDummy::K_SCALE_CARD_OTHERPLAYER, 1},
                    DRAW_SECONDS)
                    .ease(engine::Ease::OutQuart);
            }
            other->cards.push_back(card);
        }
    }
    s->xeplaibaitrenban();
    if (seat.isThisPlayer() && thisPlayer) {
        thisPlayer->reArrangeCards();
        thisPlayerDaBocBai = true;
        cardInAutoSelectModeHa = cardInAutoSelectModeGui = false;
        kiemtrahaguiDummy(true, false);
    } else {
        otherHandRelaid(seat);
    }
}

void GameDummy::sent(Player& seat, const std::string& owner, Card face, const std::vector<Card>& receiving, int CM,
                     int NNCM) {
    GameSceneDummy* s = dummyScene();
    auto receiver = getPlayer(owner);
    MeldSeating* laid = MeldSeats::of(receiver.get());
    Debug::Log(seat.name + " gui " + owner);
    CardList* meld = nullptr;
    if (laid)
        for (CardList& m : laid->listphomha) {
            if (!m.empty() && std::find(receiving.begin(), receiving.end(), m.front()->card) != receiving.end()) {
                meld = &m;
                break;
            }
            Debug::Log("khong gui duoc " + face.getResourceName());
        }
    if (meld && s) {
        std::shared_ptr<CardView> card;
        if (seat.isThisPlayer() && thisPlayer) {
            card = thisPlayer->findCardByCode(face.encode());
            if (card) removeCard(thisPlayer->cards, card.get());
        } else {
            card = takeFromOtherHand(seat, face);
        }
        if (card) {
            card->card.isSelected = false;
            card->removeEventTriggerDummy();
            card->removeTapListeners();
            card->setColor(senderTint(s->viewIndexOf(seat)));
            meld->push_back(card);
            sortBy(*meld, &CardUtils::ComparisionDummy1);
            const int slot = static_cast<int>(meld - laid->listphomha.data()) + 1;
            const int view = s->viewIndexOf(*receiver);
            for (std::size_t i = 0; i < meld->size(); ++i)
                moveTo(*(*meld)[i],
                       GameSceneDummy::meldSlot(view, slot, static_cast<int>(i), static_cast<int>(meld->size())),
                       GameSceneDummy::K_SCALE, SEND_SECONDS);
        } else {
            Debug::LogError("guibaiDummy: " + face.getResourceName() + " is not in " + seat.name + "'s hand");
        }
    }
    seat.guibaiDummy(owner, face, receiving, CM, NNCM);
    if (seat.isThisPlayer() && thisPlayer) {
        thisPlayer->reArrangeCards();
        thisPlayerDaBocBai = true;
        cardInAutoSelectModeHa = cardInAutoSelectModeGui = false;
        kiemtrahaguiDummy(true, false);
    } else {
        otherHandRelaid(seat);
    }
}

// --- rebuilds ---------------------------------------------------------------------------------------------------

void GameDummy::rebuildOtherHand(Player& seat, int count) {
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    GameSceneDummy* s = dummyScene();
    if (!other || !s || !s->cardLayer) return;
    other->cards.clear();
    const int view = s->viewIndexOf(seat);
    for (int i = 0; i < count; ++i) {
        auto back = CardView::makeWithView(Card::UnknownCard(), *s->cardLayer);
        if (!back) return;
        engine::Node& v = *back->rectTransform();
        v.transform().setAnchoredPosition(GameSceneDummy::otherHandSlot(seat.seatPosition(), view, i, count));
        v.transform().setLocalScale(
            {GameSceneDummy::K_SCALE_CARD_OTHERPLAYER, GameSceneDummy::K_SCALE_CARD_OTHERPLAYER, 1});
        other->cards.push_back(back);
    }
    otherHandRelaid(seat);
}

int GameDummy::rebuildMelds(Player& seat, const JSONNode& melds) {
    GameSceneDummy* s = dummyScene();
    int total = 0;
    MeldSeating* laid = MeldSeats::of(&seat);
    if (!s || !s->cardLayer || !laid) return total;
    const int view = s->viewIndexOf(seat);
    for (const JSONNode& codes : melds.items()) {
        laid->phomIndex += 1;
        CardList meld;
        const int n = static_cast<int>(codes.size());
        for (const JSONNode& code : codes.items()) {
            const int c = code.asInt();
            auto card = CardView::makeWithView(Card::decode_dummy(c), *s->cardLayer);
            if (!card) continue;
            engine::Node& v = *card->rectTransform();
            v.transform().setLocalScale({GameSceneDummy::K_SCALE, GameSceneDummy::K_SCALE, 1});
            v.transform().setAnchoredPosition(
                GameSceneDummy::meldSlot(view, laid->phomIndex, static_cast<int>(meld.size()), n));
            if (c > 100) showStar(*card);
            meld.push_back(card);
        }
        laid->listphomha.push_back(meld);
        total += n;
    }
    return total;
}

void GameDummy::rebuildOwnHand(const JSONNode& codes) {
    GameSceneDummy* s = dummyScene();
    if (!thisPlayer || !s || !s->cardLayer) return;
    thisPlayer->cards.clear();
    const int n = static_cast<int>(codes.size());
    const float scale = CardView::thisPlayerScale();
    for (int i = 0; i < n; ++i) {
        const int c = codes.at(static_cast<std::size_t>(i))->asInt();
        auto card = CardView::makeWithView(Card::decode_dummy(c), *s->cardLayer);
        if (!card) continue;
        engine::Node& v = *card->rectTransform();
        v.transform().setLocalScale({scale, scale, 1});
        v.transform().setAnchoredPosition({thisPlayer->getInHandCardsPos(i, n), GameScene::thisPlayerCardInHandPosY()});
        if (c > 100) showStar(*card);
        card->addEventTriggerDummy();
        thisPlayer->cards.push_back(card);
    }
}

void GameDummy::rebuildRow(const JSONNode& codes, bool tappable) {
    GameSceneDummy* s = dummyScene();
    if (!s) return;
    s->baitrenban = {};
    for (const JSONNode& code : codes.items()) {
        const int c = code.asInt();
        s->rowCard(Card::decode_dummy(c), static_cast<int>(s->baitrenban.size()), c > 100, tappable);
    }
}

// --- the hand end -----------------------------------------------------------------------------------------------

void GameDummy::finishThisGame(const JSONNode& results) {
    Game::finishThisGame(results);
    GameSceneDummy* s = dummyScene();
    DummyFunction* panel = s && s->dummyFunction ? s->dummyFunction.get() : nullptr;
    DummyFinishView* shortPanel = panel && panel->finishViewControl ? panel->finishViewControl.get() : nullptr;
    DummyFullFinishView* fullPanel =
        panel && panel->fullFinishViewControl ? panel->fullFinishViewControl.get() : nullptr;

    laterAs<GameDummy>(SHORT_PANEL, [](GameDummy& g) { g.afterHandEnd(); });
    if (shortPanel) {
        shortPanel->startCountDown();
        if (shortPanel->Ready) {
            shortPanel->Ready->removeAllListeners();
            // The ready ends the result: the panels and the backdrop over the table go (the next hand is dealt
            // under it otherwise).
            shortPanel->own(shortPanel->Ready->onClick([held = engine::Ref<DummyFunction>(*panel)] {
                if (held) held->closeResult();
                if (const auto& connection = GameApplication::connection()) connection->sendReadyGame();
            }));
        }
        if (shortPanel->Detail && fullPanel) {
            shortPanel->Detail->removeAllListeners();
            shortPanel->own(shortPanel->Detail->onClick([fullPanel] {
                fullPanel->node().setActive(true);
                if (fullPanel->curtain) fullPanel->curtain->node().setActive(true);
            }));
        }
        for (auto& row : shortPanel->views) row.resetView();
    }
    if (fullPanel)
        for (auto& row : fullPanel->views) row.resetView();
    laterAs<GameDummy>(PANELS_CLOSE, [](GameDummy& g) {
        GameSceneDummy* sc = g.dummyScene();
        DummyFunction* p = sc && sc->dummyFunction ? sc->dummyFunction.get() : nullptr;
        if (!p || !p->finishViewControl || !p->finishViewControl->node().activeSelf()) return;
        p->closeResult();
    });

    allcardInPhom.clear();
    for (const auto& seat : players) {
        MeldSeating* laid = MeldSeats::of(seat.get());
        if (!laid) continue;
        for (const CardList& meld : laid->listphomha)
            allcardInPhom.insert(allcardInPhom.end(), meld.begin(), meld.end());
        laid->listphomha.clear();
    }

    std::optional<std::pair<int, std::shared_ptr<Player>>> special;
    int place = 0;
    for (const JSONNode& entryConst : results.items()) {
        JSONNode entry = entryConst;
        const int j = place++;
        auto seat = TableRecords::seatNamed(*this, entry, "N", "finish");
        if (!seat) continue;
        const Gold::Amount M = Gold::change(entry, "M");
        const int MD = entry.getInt("MD"), MF = entry.getInt("MF"), MB = entry.getInt("MB");
        const Gold::Amount score = Gold::sum(Gold::sum(MD, MF), MB);
        seat->hideStatus();
        seat->finishDummy(entry.getInt("V"), Gold::amount(entry, "AG"), 0, M, entry);
        if (seat->isThisPlayer() && shortPanel && shortPanel->order)
            shortPanel->order->setText(j >= 1 && j <= 3 ? ORDERS[j] : ORDERS[0]);
        const int k = getViewIndexOfPlayer(*seat).value_or(0);
        const std::size_t rowIndex = k >= 0 && k < 4 ? static_cast<std::size_t>(k) : 0;
        if (shortPanel) {
            DummyFinishRow& row = shortPanel->views[rowIndex];
            if (row.name) row.name->setText(seat->displayName());
            if (row.score) row.score->setText(std::to_string(score));
            if (row.wingold) row.wingold->setText(Utils::formatCurrency(M, true));
            row.setOrderImg(j);
            if (row.ava) {
                row.ava->setSprite(seat->image_avatar ? seat->image_avatar->sprite() : "avatar_default");
                row.ava->setColour(engine::Colour::white());
            }
        }
        if (fullPanel) {
            DummyFullFinishRow& row = fullPanel->views[rowIndex];
            if (row.root) row.root->setActive(true);
            const Strings& t = *Strings::instance();
            if (row.name) row.name->setText(seat->displayName());
            if (row.score) row.score->setText(std::to_string(score));
            if (row.subScore1) row.subScore1->setText(std::to_string(MD));
            if (row.subScore2) row.subScore2->setText(std::to_string(MF));
            if (row.subScore3) row.subScore3->setText(std::to_string(MB));
            row.setOrderImg(j);
            if (row.title) row.title->setText(t.gameplay_dummy_finish_detail_str2());
            if (row.title1) row.title1->setText(t.gameplay_dummy_finish_detail_str1());
            if (row.title2) row.title2->setText(t.gameplay_dummy_finish_detail_str3());
            if (row.result)
                row.result->setText(Utils::formatNumber(Gold::amount(entry, "AG")) + " (" +
                                    Utils::formatNumberWithSign(M) + ")");
            // The laid cards move into the row 2.5 s later.
            std::vector<int> laidCodes;
            const JSONNode* laid = entry.getArray("ArrD");
            const JSONNode laidBounded =
                CardCodes::bounded(laid ? *laid : JSONNode::array(), CardCodes::DECK, "laid cards");
            for (const JSONNode& c : laidBounded.items()) laidCodes.push_back(c.asInt());
            laterAs<GameDummy>(LAID_TO_ROWS, [laidCodes, rowIndex](GameDummy& g) {
                GameSceneDummy* sc = g.dummyScene();
                if (!sc || !sc->dummyFunction || !sc->dummyFunction->fullFinishViewControl) return;
                DummyFullFinishRow& r = sc->dummyFunction->fullFinishViewControl->views[rowIndex];
                if (!r.root) return;
                for (std::size_t i = 0; i < laidCodes.size(); ++i) {
                    auto card = byFace(g.allcardInPhom, Card::decode_dummy(laidCodes[i]));
                    if (!card || !card->rectTransform()) {
                        Debug::LogError("finish: " + std::to_string(laidCodes[i]) + " is not among the laid cards");
                        continue;
                    }
                    removeCard(g.allcardInPhom, card.get());
                    engine::Node& v = *card->rectTransform();
                    v.setParent(r.root.get());
                    v.transform().setLocalScale({1, 1, 1});
                    v.transform().setSize({LAID_W, LAID_H});
                    v.transform().setAnchoredPosition({-210.0f + 16.0f * static_cast<float>(i), 60});
                    r.gos.push_back(v);
                }
            });
            const JSONNode* held = entry.getArray("ArrC");
            const JSONNode left = CardCodes::bounded(held ? *held : JSONNode::array(), handCards(), "cards left");
            for (std::size_t i = 0; i < left.size(); ++i) {
                auto card =
                    row.root ? CardView::makeWithView(Card::decode_dummy(left.at(i)->asInt()), *row.root) : nullptr;
                if (!card) continue;
                engine::Node& v = *card->rectTransform();
                v.transform().setSize({LAID_W, LAID_H});
                v.transform().setAnchoredPosition({16.0f * static_cast<float>(i) - 210, -23});
                row.gos.push_back(v);
            }
            // Bonus types, each once with its amounts summed.
            std::vector<std::pair<int, int>> types;
            const JSONNode* bt = entry.getArray("ArrBT");
            const JSONNode* bm = entry.getArray("ArrBM");
            for (std::size_t i = 0; bt && i < bt->size(); ++i) {
                const int type = bt->at(i)->asInt();
                const int amount = bm && i < bm->size() ? bm->at(i)->asInt() : 0;
                auto it = std::find_if(types.begin(), types.end(), [type](const auto& p) { return p.first == type; });
                if (it == types.end())
                    types.push_back({type, amount});
                else
                    it->second = Gold::clamp(Gold::sum(it->second, amount));
            }
            int shownBadges = 0;
            for (const auto& [type, amount] : types) {
                if (!fullPanel->addBadge(row, type, amount, shownBadges)) {
                    Debug::LogError("finish: no picture for the finish type " + std::to_string(type));
                    continue;
                }
                ++shownBadges;
                if (type > 4 && type < 8) special = std::pair{type, seat};
            }
        }
        if (auto* other = dynamic_cast<OtherPlayer*>(seat.get())) {
            for (const auto& c : other->cards)
                if (c->rectTransform()) c->rectTransform()->destroy();
            other->cards.clear();
            if (other->alarmAlert) other->alarmAlert->setActive(false);
        } else if (seat->isThisPlayer() && thisPlayer) {
            for (const auto& c : thisPlayer->cards)
                if (c->rectTransform()) c->rectTransform()->destroy();
            thisPlayer->cards.clear();
            if (M >= 1)
                SoundManager::playNhatAudio();
            else
                SoundManager::playBetAudio();
        }
    }
    if (s) {
        for (const auto& c : s->baitrenban)
            if (c->rectTransform()) c->rectTransform()->destroy();
        s->baitrenban.clear();
        if (s->bobai) {
            s->bobai->destroy();
            s->bobai = {};
        }
        if (special && s->cardLayer && s->res) {
            using Anim = DummyRes::Anim;
            const Anim kind = special->first == 5 ? Anim::pf_anim_finish1
                              : special->first == 6 ? Anim::pf_anim_finish2
                                                    : Anim::pf_anim_finish3;
            engine::Node& anim = s->res->instantiate(kind, *s->cardLayer);
            anim.transform().setAnchoredPosition(GameSceneDummy::finishTextPos(s->viewIndexOf(*special->second)));
            if (special->second->isThisPlayer()) anim.transform().setLocalScale({1.6f, 1.6f, 1});
            anim.destroy(SPECIAL_FINISH_SECONDS);
        }
    }
}

void GameDummy::afterHandEnd() {
    GameSceneDummy* s = dummyScene();
    // A hand dealt meanwhile keeps its table: the result does not open over it.
    if (!s || state() != State::WAITING) return;
    s->enableLeaveGameButton(1);
    DummyFunction* panel = s->dummyFunction ? s->dummyFunction.get() : nullptr;
    if (!panel) return;
    panel->hideDummyOnTurnFuntions(true);
    if (panel->finishViewControl) {
        DummyFinishView& shortPanel = *panel->finishViewControl;
        shortPanel.node().setActive(true);
        if (shortPanel.curtain) shortPanel.curtain->node().setActive(true);
        const Strings& t = *Strings::instance();
        if (shortPanel.text_ready) shortPanel.text_ready->setText(t.gameplay_siam_btn_sansang());
        if (shortPanel.text_detail) shortPanel.text_detail->setText(t.gameplay_siam_btn_chitiet());
        engine::Node& node = shortPanel.node();
        engine::Tween::value(node, 1.2f, 1, 0.3f, [n = engine::Ref<engine::Node>(node)](float v) {
            if (n) n->transform().setLocalScale({v, v, 1});
        });
    }
    if (panel->image) {
        panel->image->node().setActive(true);
        engine::Node& node = panel->image->node();
        engine::Tween::value(node, 0, 186, 0.5f, [img = panel->image](float v) {
            if (img) img->setColour(engine::Colour{0, 0, 0, static_cast<float>(static_cast<int>(v)) / 255});
        });
    }
}
