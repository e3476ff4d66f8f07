/*
 * Runs a Mau Binh hand from the deal to the result popup. startGame deals and starts the timer e,
 * which submits the hand if the user has not. finishThisGame stops it, reads the server's list
 * into dataCards and the seats' itemResult, and then either shows a hand whole or schedules sochi
 * for its three rows. sochi lays out and names a row, then schedules effectAG for the amounts.
 * Both write notes into itemResult, which is copied to results for the popup, so the delays
 * between these steps matter.
 */
#include "games/maubinh/GameBinh.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/maubinh/BinhCards.h"
#include "games/maubinh/BinhFloatingTexts.h"
#include "games/maubinh/BinhFunctionComponent.h"
#include "games/maubinh/BinhSeat.h"
#include "games/maubinh/BinhTexts.h"
#include "games/maubinh/GameSceneBinh.h"
#include "games/maubinh/MauBinhSends.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "table/cards/CardCodes.h"
#include "table/cards/CardView.h"
#include "table/model/GameIds.h"
#include "table/routing/TableRecords.h"
#include "table/rules/Binh_CardValues.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/SeatFactory.h"

namespace {

// Row names and the sweep's win are drawn in the label template's gold; the sweep's loss in a dark red. (The
// labels' colour multiplies their gradient, so a colour of 0 would draw nothing.)
constexpr engine::Colour NAME_COLOUR = engine::Colour::rgba(255, 236, 150, 255);
constexpr engine::Colour SWEEP_LOST = engine::Colour::rgba(200, 40, 30, 255);

float layoutHeight() {
    // Without an engine the design height is returned, which makes the scale in POS2 and POS4
    // equal to 1.
    return engine::Engine::currentOrNull() ? engine::Engine::screenSize().y : static_cast<float>(Game::HEIGHT);
}

bool validCode(int code) {
    return code >= 1 && code <= 52;
}

// The 13 codes of an "ArrCard" array; codes outside 1..52 read as the face-down card (0).
std::vector<int> codesOf(const JSONNode* array) {
    std::vector<int> codes;
    if (!array || !array->isArray()) return codes;
    for (const auto& item : array->items()) {
        const int code = item.asInt();
        // A bad code is replaced, not dropped, so later cards keep their positions. If the fifth
        // of 13 codes is 60 it becomes 0, and the sixth still belongs to the middle row.
        codes.push_back(validCode(code) ? code : 0);
    }
    return codes;
}

// Every seat of the table is a BinhSeat (seatFactory).
BinhSeating& binhPart(Player& seat) {
    return *BinhSeats::of(&seat);
}

std::vector<Card> cardsOf(const std::vector<int>& codes) {
    std::vector<Card> cards;
    cards.reserve(codes.size());
    for (int code : codes) cards.push_back(Card::decode_binh(code));
    return cards;
}

}  // namespace

GameBinh::GameBinh() : Game(GAME_ID_BINH) {}

const SeatFactory& GameBinh::seatFactory() const {
    return FamilySeats<BinhSeat>::factory();
}

// --- seat tables ---------------------------------------------------------------------------------------------------

Game::Positions GameBinh::POS2() const {
    // Only y is stretched to the screen: on a layout 1.2 times HEIGHT, 265 becomes 318 while x
    // stays as written.
    const float k = layoutHeight() / HEIGHT;
    return {{0, -265 * k}, {0, 265 * k}};
}

Game::Positions GameBinh::POS4() const {
    const float k = layoutHeight() / HEIGHT;
    return {{0, -265 * k}, {540, 20 * k}, {0, 265 * k}, {-540, 20 * k}};
}

Game::Positions GameBinh::POS5() const {
    return {{0, -265}, {540, 30}, {0, 265}, {-540, 30}};
}

Game::Positions GameBinh::POS9() const {
    return {{0, -235},   {280, -210}, {500, -110},  {500, 120},  {300, 265},
            {-300, 265}, {-500, 120}, {-500, -110}, {-280, -210}};
}

// --- a hand --------------------------------------------------------------------------------------------------------

GameSceneBinh* GameBinh::binhScene() const {
    // Null when there is no scene or it is of another type, which is why callers test the result.
    return dynamic_cast<GameSceneBinh*>(scene());
}

void GameBinh::startGame(const JSONNode& cards) {
    Game::startGame(cards);
    if (thisPlayer) {
        // validCode and decode_binh go along as a pair: the first tells which codes are cards, the
        // second turns a code into a card.
        thisPlayer->dealFromCodes(cards, {&validCode, &Card::decode_binh}, "Mau Binh deal");
        paintShowdownAhead();
    } else if (GameSceneBinh* s = binhScene()) {
        s->disableLeaveGameButton();
        s->startDealing();
    }
    if (GameSceneBinh* s = binhScene(); s && s->binhComp) s->binhComp->IS_COUNT_DOWN = false;
    SoundManager::playShuffle();
    startAutoSubmit(AUTO_SUBMIT_SECONDS);
}

void GameBinh::paintShowdownAhead() {
    // These are the scales sochi and showMBCard use, for the user's seat first and then for the
    // others. A new scale in those methods has to be passed here too.
    if (GameSceneBinh* s = binhScene())
        s->paintShowdownAhead({OWN_ROW_SCALE, OWN_WHOLE_SCALE}, {OTHER_ROW_SCALE, OTHER_WHOLE_SCALE});
}

void GameBinh::onReconnection() {
    Game::onReconnection();
    // Drops the timer set at the deal; nothing is sent by timeout afterwards until startAutoSubmit
    // is called again.
    e.stop();
}

void GameBinh::startAutoSubmit(float seconds) {
    // Stopping the previous timer makes a second call restart the wait instead of leaving two
    // submissions pending.
    e.stop();
    e = laterAs<GameBinh>(seconds, [](GameBinh& g) {
        GameSceneBinh* s = g.binhScene();
        // Nothing once the server confirmed the user's submission or the hand is over.
        if (!s || !s->isMovable) return;
        Debug::Log("Mau Binh: the time is up, the hand goes as it lies");
        sendArrangement();
    });
}

bool GameBinh::sendArrangement() {
    auto game = Game::current();
    const auto& connection = GameApplication::connection();
    // A false result means that nothing was sent, either because the card check refused or because
    // there is no connection.
    if (!BinhCards::checkCards_Binh() || !connection) return false;
    JSONNode codes = JSONNode::array();
    // Codes are appended in hand order, front row first, so the position in the array tells the
    // row. An empty slot is left out.
    for (const auto& card : game->thisPlayer->cards)
        if (card) codes.append(card->card.encode_binh());
    return connection->send(MauBinhSends::submit, std::move(codes));
}

// --- the showdown --------------------------------------------------------------------------------------------------

bool GameBinh::regular(const Player& seat) {
    // True only for a hand that takes part in the row-by-row comparison: neither special nor
    // fouled. The flags are those finishThisGame stored, so the answer holds only after its first
    // loop.
    const BinhSeating* part = BinhSeats::of(&seat);
    return part && part->maubinh == 0 && !part->binhlung;
}

const DataCard* GameBinh::dataCardOf(const std::string& playerName) const {
    for (const auto& data : dataCards)
        if (data.name == playerName) return &data;
    return nullptr;
}

void GameBinh::finishThisGame(const JSONNode& list) {
    // The hand is over, so a late automatic submission must not go out.
    e.stop();
    Game::finishThisGame(list);
    GameSceneBinh* s = binhScene();
    if (s) {
        s->enableLeaveGameButton(LEAVE_RETURNS_AFTER);
        s->clearCardLayer();
    }
    dataCards.clear();
    results.clear();

    struct Entry {
        std::shared_ptr<Player> seat;
        Gold::Amount M = 0, AG = 0;
        int MB = 0;
        bool BL = false;
        JSONNode arr = JSONNode::array();
        std::vector<int> codes;
    };
    // Two passes are needed: the number of special hands must be known before the first hand is
    // shown, and dataCards must be complete before rows are compared.
    std::vector<Entry> entries;
    int specials = 0;
    for (const auto& item : list.items()) {
        if (!item.isObject()) continue;
        JSONNode record = item;
        const std::string N = record.getString("N");
        auto seat = TableRecords::seatNamed(*this, record, "N", "Mau Binh finish");
        // An entry without a seat is left out of the count, the comparison and the popup alike.
        if (!seat) continue;
        Entry entry;
        entry.seat = seat;
        entry.M = Gold::change(record, "M");
        entry.MB = record.getInt("MB");
        entry.BL = record.getBool("BL");
        entry.AG = Gold::amount(record, "AG");
        if (const JSONNode* arr = record.getArray("ArrCard"))
            entry.arr = CardCodes::bounded(*arr, handCards(), "shown hand");
        entry.codes = codesOf(&entry.arr);
        BinhSeating& part = binhPart(*seat);
        part.mb = entry.MB;
        part.binhlung = entry.BL;
        part.maubinh = entry.MB;
        // A new line for this hand, so notes and the sweep counter max do not carry over from the
        // last one.
        part.itemResult = ItemResult(N, entry.M, "", 0);
        if (entry.BL || entry.MB >= 1) ++specials;
        dataCards.emplace_back(N, entry.codes);
        entries.push_back(std::move(entry));
    }

    const int count = static_cast<int>(entries.size());
    for (const auto& entry : entries) {
        Player& seat = *entry.seat;
        ItemResult& line = binhPart(seat).itemResult;
        // A fouled hand is passed on as -1 whatever its MB, so a foul outranks a special.
        const int v = entry.BL ? -1 : entry.MB;
        if (entry.BL) BinhTexts::appendNote(line.note, "Binh lủng");
        BinhTexts::appendNote(line.note, BinhTexts::specialName(v));
        if (BinhOther* other = BinhSeats::other(&seat)) other->clearCardInHand_Binh();
        const bool special = entry.BL || entry.MB >= 1;
        // A single regular hand has no opponent to compare rows with, so it is shown whole as
        // well. With four entries, three specials show all four at once, while two specials leave
        // two hands to go row by row.
        if (special || count == specials + 1) {
            showMBCard(entry.codes, seat);
            seat.finishBinh(v, entry.AG, entry.M, entry.arr);
            results.push_back(line);
            if (special)
                laterAs<GameBinh>(SPECIAL_BADGE_SECONDS, [held = std::weak_ptr<Player>(entry.seat)](GameBinh&) {
                    auto p = held.lock();
                    if (p && p->viewControl) p->viewControl->showWinnerImage("");
                });
            continue;
        }
        if (s) s->showBackdrop(true);
        // The front row opens now, the middle after ROW_SECONDS, the back after twice that, and
        // the closing step follows at three times. The callbacks copy the codes because entries is
        // gone by then, and hold the seat weakly so that a player who left is not kept alive.
        sochi(entry.codes, seat, 3);
        std::weak_ptr<Player> held = entry.seat;
        const std::vector<int> codes = entry.codes;
        laterAs<GameBinh>(ROW_SECONDS, [held, codes](GameBinh& g) {
            if (auto p = held.lock()) g.sochi(codes, *p, 2);
        });
        laterAs<GameBinh>(2 * ROW_SECONDS, [held, codes](GameBinh& g) {
            if (auto p = held.lock()) g.sochi(codes, *p, 1);
        });
        laterAs<GameBinh>(3 * ROW_SECONDS, [held, v, ag = entry.AG, m = entry.M, arr = entry.arr](GameBinh& g) {
            auto p = held.lock();
            if (!p) return;
            g.laterAs<GameBinh>(BADGE_AFTER_RESULT, [held](GameBinh&) {
                auto badge = held.lock();
                if (badge && badge->viewControl) badge->viewControl->showWinnerImage("");
            });
            // The line is copied here, so later notes would not reach the popup. The back row's
            // notes arrive at 2 * ROW_SECONDS + ROW_AMOUNT_DELAY, so ROW_AMOUNT_DELAY must stay
            // shorter than ROW_SECONDS.
            g.results.push_back(binhPart(*p).itemResult);
            GameSceneBinh* scene = g.binhScene();
            if (scene) scene->showBackdrop(false);
            p->finishBinh(v, ag, m, arr);
            if (scene) scene->clearCardLayer();
            g.updateReadyStatus();
        });
    }

    laterAs<GameBinh>(FINISHED_SOUND_AT, [](GameBinh&) { SoundManager::playFinished(); });
    if (GameApplication::gameApp == GameApp::GKR || GameApplication::gameApp == GameApp::GWispa ||
        GameApplication::gameApp == GameApp::Sablon)
        laterAs<GameBinh>(POPUP_AT, [](GameBinh& g) {
            // results is read when this fires, so POPUP_AT must lie after 3 * ROW_SECONDS or the
            // regular hands would be absent.
            if (GameSceneBinh* scene = g.binhScene()) scene->showResult(g.results, POPUP_SECONDS);
        });
}

void GameBinh::sochi(const std::vector<int>& codes, Player& seat, int row) {
    const std::vector<Card> rowCards = Binh_CardValues::getValueListChild(cardsOf(codes), row);
    const int n = static_cast<int>(rowCards.size());
    // Index of the middle card, 1 in a row of three and 2 in a row of five; the label is placed by
    // it.
    const int h = n / 2;
    const auto W = static_cast<float>(CardView::WIDTH()), H = static_cast<float>(CardView::HEIGHT());
    GameSceneBinh* s = binhScene();
    const auto place = getViewPositionOfPlayer(seat);
    engine::Vec2 label{0, 0};
    // Without a place or a card layer no cards are laid, but the row's note and its amounts are
    // still worked out below.
    if (seat.rectTransform && place && s && s->cardLayer) {
        const engine::Vec2 v = *place;
        const float sw = seat.rectTransform->transform().size().x;
        auto lay = [&](int i, engine::Vec2 at, float scale) {
            auto card = CardView::makeWithView(rowCards[static_cast<std::size_t>(i)], *s->cardLayer);
            if (!card) return;
            engine::Transform& t = card->rectTransform()->transform();
            t.setAnchoredPosition(at);
            t.setLocalScale({scale, scale, 1});
        };
        const auto* other = dynamic_cast<const OtherPlayer*>(&seat);
        if (!other) {
            const engine::Vec2 b{v.x - 200, v.y + H / 2};
            for (int i = 0; i < n; ++i) lay(i, {b.x + CARD_STEP * OWN_ROW_SCALE * W * i, b.y}, OWN_ROW_SCALE);
            label = {v.x - 200 + CARD_STEP * OWN_ROW_SCALE * W * h, v.y + 50};
            seat.stopCountDown();
        } else {
            const float step = OTHER_ROW_SCALE * CARD_STEP * W;
            engine::Vec2 b;
            // A seat on the centre line gets its row shifted left by about half; a seat on the
            // left starts at its right edge, and one on the right at its left edge.
            if (v.x == 0)
                b = {v.x - OTHER_ROW_SCALE * W * h + W / 2, v.y - sw / 2};
            else if (v.x < 0)
                b = {v.x + sw / 2 + W / 2, v.y};
            else
                b = {v.x - sw / 2 + W / 2, v.y};
            // On the right side the row must end at the seat: with n = 5, i - shift runs from -5
            // to -1, so the cards still read from left to right. Elsewhere it runs from 0 to 4.
            const int shift = v.x > 0 ? n : 0;
            for (int i = 0; i < n; ++i) lay(i, {b.x + step * static_cast<float>(i - shift), b.y}, OTHER_ROW_SCALE);
            label = v.x > 0 ? engine::Vec2{b.x - OTHER_ROW_SCALE * W * h, b.y} : engine::Vec2{b.x + step * h, b.y};
        }
    }
    const int mark = Binh_CardValues::getMark(rowCards);
    if (seat.viewControl) BinhFloatingTexts::showBinhValue(label.x, label.y, BinhTexts::rowName(mark), NAME_COLOUR);
    BinhTexts::appendNote(binhPart(seat).itemResult.note, BinhTexts::rowNote(mark, row));
    std::weak_ptr<Player> held = seat.shared_from_this();
    // The same label point is passed on, so the amount appears where the row's name was shown.
    laterAs<GameBinh>(ROW_AMOUNT_DELAY, [held, row, label](GameBinh& g) {
        if (auto p = held.lock()) g.effectAG(*p, row, label);
    });
}

void GameBinh::effectAG(Player& seat, int row, engine::Vec2 at) {
    // With no seat of the user's own there is nobody to compare with, so a watcher sees no
    // amounts.
    if (!thisPlayer) return;
    const DataCard* mine = dataCardOf(thisPlayer->name);
    if (seat.isThisPlayer()) {
        if (!mine) return;
        // The user's own seat shows one sum over the regular opponents: results of 200, -100 and
        // 100 show as 200. If they cancel out, the amount text is hidden.
        Gold::Amount total = 0;
        for (const auto& data : dataCards) {
            if (data.name == thisPlayer->name) continue;
            auto other = getPlayer(data.name);
            if (!other || !regular(*other)) continue;
            total = Gold::sum(total, DataCard::compare(*mine, data, row, stake));
        }
        if (total != 0) {
            if (seat.viewControl) BinhFloatingTexts::showAgPlus_Binh(total, at.x, at.y);
        } else if (seat.text_winning) {
            seat.text_winning->node().setActive(false);
            seat.text_winning->setGradientEnabled(false);
        }
        return;
    }
    const DataCard* theirs = dataCardOf(seat.name);
    if (!mine || !theirs || thisPlayer->cards.empty()) return;
    if (!regular(seat) || !regular(*thisPlayer)) return;
    // Their hand comes first, so c is positive when that seat beats the user.
    const Gold::Amount c = DataCard::compare(*theirs, *mine, row, stake);
    ItemResult& theirLine = binhPart(seat).itemResult;
    std::string& myNote = binhPart(*thisPlayer).itemResult.note;
    std::string& theirNote = theirLine.note;
    // max counts rows from the user's side: down for a loss, up for a win, unchanged for a tie.
    // Three losses give -1, -2, -3 and so a sweep; one tie or win prevents it. The counter changes
    // inside the condition, after the test of c, so the two halves must keep their order.
    if (c > 0 && --theirLine.max == -3) {
        if (seat.viewControl) BinhFloatingTexts::showBinhValue(at.x, at.y, "Thua sập hầm", SWEEP_LOST);
        BinhTexts::appendNote(myNote, "Thua sập hầm " + seat.name + "(-3)", ",");
        BinhTexts::appendNote(theirNote, "Thắng sập hầm " + thisPlayer->name + "(+3)", ",");
    } else if (c < 0 && ++theirLine.max == 3) {
        if (seat.viewControl) BinhFloatingTexts::showBinhValue(at.x, at.y, "Thắng sập hầm", NAME_COLOUR);
        BinhTexts::appendNote(myNote, "Thắng sập hầm " + seat.name + "(+3)", ",");
        BinhTexts::appendNote(theirNote, "Thua sập hầm " + thisPlayer->name + "(-3)", ",");
    }
    if (c != 0) {
        if (seat.viewControl) BinhFloatingTexts::showAgPlus_Binh(c, at.x, at.y);
        return;
    }
    const char* tie = row == 3 ? "Hòa chi 1 " : row == 2 ? "Hòa chi 2 " : "Hòa chi 3 ";
    // Only the user's line records a tie, with one entry for each opponent tied with in this row.
    BinhTexts::appendNote(myNote, tie + seat.name, ",");
    if (seat.text_winning) {
        seat.text_winning->node().setActive(false);
        seat.text_winning->setGradientEnabled(false);
    }
}

void GameBinh::showMBCard(const std::vector<int>& codes, Player& seat) {
    GameSceneBinh* s = binhScene();
    const auto place = getViewPositionOfPlayer(seat);
    if (!s || !s->cardLayer || !place) return;
    const engine::Vec2 v = *place;
    const auto W = static_cast<float>(CardView::WIDTH()), H = static_cast<float>(CardView::HEIGHT());
    const bool other = dynamic_cast<const OtherPlayer*>(&seat) != nullptr;
    const float sw = seat.rectTransform ? seat.rectTransform->transform().size().x : 0;
    engine::Vec2 a;
    float scale = OWN_WHOLE_SCALE;
    float dx = 1;
    if (!other) {
        a = {-1.8f * W, v.y + 1.8f * H};
    } else {
        scale = OTHER_WHOLE_SCALE;
        // Hands start on the side facing the middle of the table. For a seat right of centre dx
        // then turns negative, so its columns run leftwards.
        const float x0 = v.x <= 0 ? v.x + sw / 2 + W : v.x - sw / 2 - W;
        a = {x0, v.y + static_cast<float>(static_cast<int>(H / 2))};
        if (v.x > 0) dx = -1;
    }
    for (std::size_t i = 0; i < codes.size() && i < 13; ++i) {
        // Splits the hand into rows of 3, 5 and 5, with j the column inside the row: i = 9 gives r
        // = 2 and j = 9 - 8 = 1.
        const int r = i < 3 ? 0 : (i < 8 ? 1 : 2);
        const int j = static_cast<int>(i) - (r == 0 ? 0 : r == 1 ? 3 : 8);
        auto card = CardView::makeWithView(Card::decode_binh(codes[i]), *s->cardLayer);
        if (!card) continue;
        engine::Node& view = *card->rectTransform();
        view.transform().setAnchoredPosition({a.x + dx * scale * CARD_STEP * W * static_cast<float>(j),
                                              a.y - scale * CARD_STEP * H * static_cast<float>(r)});
        view.transform().setLocalScale({scale, scale, 1});
        if (other && v.x > 0) {
            // Rows read from right to left with the left card on top: the drawing order runs against the hand.
            const int base = r == 0 ? 2 : r == 1 ? 10 : 20;
            // The indexes asked for fall within each row: 2, 1, 0 for the front, 7 down to 3 for
            // the middle and 12 down to 8 for the back.
            view.setSiblingIndex(static_cast<std::size_t>(std::max(0, base - static_cast<int>(i))));
        }
    }
}
