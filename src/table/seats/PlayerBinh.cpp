// The seats' Mau Binh result (Player.h, ThisPlayer.h).
#include "app/GameApplication.h"
#include "app/Utils.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/User.h"
#include "table/model/Game.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/Player.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"

namespace {

// A gain shows after this long; its label goes this long after it showed, the badge after BADGE_SECONDS.
constexpr float GAIN_DELAY = 0.8f;
constexpr float GAIN_LABEL_SECONDS = 5.8f;
constexpr float BADGE_SECONDS = 6;
// At a table of this stake the user's own gold is not the finish's.
constexpr int STAKE_KEEPS_GOLD = 5;

std::string winnerText(int v) {
    const Strings& t = *Strings::instance();
    switch (v) {
        case 10:
            return t.gameplay_binh_mb_basanh();
        case 11:
            return t.gameplay_binh_mb_bathung();
        case 12:
            return t.gameplay_binh_mb_saudoi();
        case 13:
            return t.gameplay_binh_mb_donghoa();
        case 14:
            return t.gameplay_binh_mb_sanhrong();
        case 15:
            return t.gameplay_binh_mb_sanhrongdonghoa();
        default:
            return t.win();
    }
}

}  // namespace

void Player::finishBinh(int v, Gold::Amount newAg, Gold::Amount winnings, const JSONNode&) {
    stopCountDown();
    const Gold::Amount oldAg = ag;
    // The model holds the new gold at once; the view counts to it when the label shows.
    ag = newAg;
    // The label rises from below the seat to above it, inside the seat's view (a label an earlier effect took to
    // the effect layer comes back first).
    auto rise = [winnings](Player& seat, bool gradient) {
        if (!seat.text_winning || !seat.rectTransform) return;
        engine::Text& label = *seat.text_winning;
        engine::Node& node = label.node();
        if (node.parent() != seat.rectTransform.get()) node.setParent(seat.rectTransform.get(), false);
        node.setAsLastSibling();
        engine::Tween::cancel(node);
        label.setText(Utils::formatNumberWithSign(winnings));
        label.setGradientEnabled(gradient);
        node.transform().setAnchoredPosition({0, -GOLD_LABEL_OFFSET});
        node.setActive(true);
        engine::Tween::moveLocalY(node, seat.goldLabelTop(0), GOLD_LABEL_RISE_SECONDS);
    };
    auto hideLabel = [](Player& seat) {
        if (!seat.text_winning) return;
        seat.text_winning->node().setActive(false);
        seat.text_winning->setGradientEnabled(false);
    };
    if (winnings > 0) {
        later(GAIN_DELAY, [rise, hideLabel, oldAg, newAg](Player& seat) {
            rise(seat, true);
            // Gold that changed again meanwhile is newer than this count: the view keeps it.
            if (seat.ag == newAg) seat.updateGoldWithAnimation(oldAg, newAg, GOLD_COUNT_SECONDS);
            seat.later(GAIN_LABEL_SECONDS, hideLabel);
        });
        if (viewControl) viewControl->showWinnerImage(winnerText(v));
        later(BADGE_SECONDS, [](Player& seat) {
            if (seat.viewControl) seat.viewControl->showWinnerImage("");
        });
        return;
    }
    // The badge first: the label then rises clear of it.
    if (v < 0 && viewControl) viewControl->showOtherImage(Strings::instance()->gameplay_binh_binhlung());
    rise(*this, false);
    updateGoldWithAnimation(oldAg, newAg, GOLD_COUNT_SECONDS);
    later(GOLD_LABEL_HIDE_SECONDS, hideLabel);
}

void ThisPlayer::finishBinh(int v, Gold::Amount newAg, Gold::Amount winnings, const JSONNode& jcards) {
    Player::finishBinh(v, newAg, winnings, jcards);
    auto g = game();
    if (g && g->stake != STAKE_KEEPS_GOLD) GameApplication::user().ag = newAg;
}
