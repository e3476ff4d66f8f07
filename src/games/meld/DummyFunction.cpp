/*
 * Builds the Dummy turn panel and runs its buttons from one stored offer of six flags.
 * showDummyFuntionsOnTurn stores the offer, restore turns it into visible buttons and bindActions
 * attaches the actions. Laying and sending take two presses: the first has the model pick cards
 * and swaps the play buttons for Confirm and Cancel, and Confirm then sends. Cancel goes back to
 * the stored offer. Each action looks up the current game when it runs, so nothing is sent once
 * the Dummy table is gone.
 */
#include "games/meld/DummyFunction.h"

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/meld/DummyFinish.h"
#include "games/meld/GameDummy.h"
#include "games/meld/MeldSeat.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

// Null when there is no current game or it is another kind of game, so each caller tests the
// result before using it.
GameDummy* dummyGame() {
    return dynamic_cast<GameDummy*>(Game::current().get());
}

void show(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->node().setActive(on);
}

}  // namespace

// The backdrop and the result panels hang under `control`, not under the turn panel, so hiding the
// panel leaves them as they are and closeResult has to put them away itself. Panel and buttons
// start inactive until a turn is offered.
DummyFunction& DummyFunction::build(engine::Node& control) {
    // A row of turn buttons above the right half of the user's hand; the guide text above them.
    engine::Node& panel = ui::node(control, NODE, {.position = {60, -175}, .size = {760, 64}});
    engine::Image& backdrop = ui::image(control, "DummyCurtain", ui::Place::fill(), "", engine::Colour{0, 0, 0, 0});
    // Not a raycast target, so while it is shown it does not take the touches meant for what lies
    // under it.
    backdrop.setRaycastTarget(false);
    backdrop.node().setActive(false);
    const Strings& t = *Strings::instance();
    // Four of the names passed in come from MeldSeating::DUMMY_BUTTONS, which keeps the panel and
    // the seating code on one spelling.
    auto button = [&panel](const char* name, float x, const char* sprite, const std::string& caption) {
        engine::Button& b = ui::button(panel, name, {.position = {x, 0}, .size = {136, 56}}, sprite, caption);
        b.node().setActive(false);
        return engine::Ref<engine::Button>(b);
    };
    DummyFunction& self = panel.add<DummyFunction>();
    self.btnXepbai = button(MeldSeating::DUMMY_BUTTONS[2], -310, "btn_grey", "Xếp");
    self.btnHabai = button(MeldSeating::DUMMY_BUTTONS[0], -160, "btn_blue", t.gameplay_dummy_btn_ha());
    self.btnGuibai = button(MeldSeating::DUMMY_BUTTONS[3], -10, "btn_amber", t.gameplay_dummy_btn_gui());
    self.btnBocbai = button("btnBocbai", 140, "btn_green", t.gameplay_dummy_btn_boc());
    self.btnDanhbai = button(MeldSeating::DUMMY_BUTTONS[1], 290, "btn_red", t.gameplay_dummy_btn_danh());
    self.btnUNgay = button("btnUNgay", 140, "btn_amber", t.gameplay_dummy_btn_ungay());
    // Created at x 140, the draw button's place, then moved up by 70 so that both can be shown
    // together.
    self.btnUNgay->node().transform().setAnchoredPosition({140, 70});
    // Confirm and Cancel take the places of draw (140) and discard (290). That works because
    // showComfirmButtons hides those two first and restore hides this pair again.
    self.btnConfirm = button("btnConfirm", 140, "btn_green", t.gameplay_dummy_btn_confirm());
    self.btnCancel = button("btnCancel", 290, "btn_grey", t.gameplay_dummy_btn_cancel());
    engine::Image& guide = ui::image(panel, "imginfo", {.position = {0, 74}, .size = {620, 46}}, "table_panel");
    guide.node().setActive(false);
    self.imginfo = guide;
    self.info = ui::label(guide.node(), "info", ui::Place::fill(6), "", ui::type::BODY.withSize(20));
    self.image = backdrop;
    // The result panels stand over the whole table, above the backdrop.
    self.finishViewControl = DummyFinishView::build(control);
    self.fullFinishViewControl = DummyFullFinishView::build(control);
    panel.setActive(false);
    return self;
}

void DummyFunction::closeResult() {
    if (image) image->node().setActive(false);
    if (finishViewControl) {
        if (finishViewControl->curtain) finishViewControl->curtain->node().setActive(false);
        finishViewControl->node().setActive(false);
    }
    if (fullFinishViewControl) {
        if (fullFinishViewControl->curtain) fullFinishViewControl->curtain->node().setActive(false);
        fullFinishViewControl->node().setActive(false);
    }
}

// Asks for activity in the whole hierarchy: a button switched on inside an inactive panel counts
// as not shown.
bool DummyFunction::shown(const engine::Ref<engine::Button>& button) const {
    return button && button->node().activeInHierarchy();
}

// An empty caption leaves the label alone. All earlier listeners are removed before the new one is
// added, so a press runs one action however often the button is bound.
void DummyFunction::bind(engine::Button& button, const std::string& caption, std::function<void()> action) {
    if (!caption.empty())
        if (engine::Node* text = button.node().findChild("Text"))
            if (auto* label = text->get<engine::Text>()) label->setText(caption);
    button.removeAllListeners();
    bindings_[&button] = button.onClick(std::move(action));
}

void DummyFunction::showDummyFuntionsOnTurn(bool danh, bool gui, bool boc, bool ha, bool xep, bool ungay) {
    // Stored before the early return below, so offer(), bindActions and restore work from the
    // latest call even when it shows nothing.
    offer_ = {danh, gui, boc, ha, xep, ungay};
    node().setActive(true);
    GameDummy* g = dummyGame();
    if ((g && g->state() == Game::State::VIEWING) || !(danh || gui || boc || ha || xep)) {
        for (auto* b : {&btnXepbai, &btnDanhbai, &btnHabai, &btnBocbai, &btnGuibai, &btnCancel, &btnConfirm})
            show(*b, false);
        return;
    }
    restore();
    bindActions();
    // The early return has dealt with the empty offer, so only sorting is left here: there is no
    // lay or send to choose cards for, and the selection modes and the greying end.
    if (!(boc || gui || ha || danh)) {
        hideGuideText();
        if (g) {
            g->cardInAutoSelectModeHa = g->cardInAutoSelectModeGui = false;
            g->clearGreying();
        }
    }
}

// Binds only what the offer allows and never changes visibility, so it can run again in mid-turn,
// even with the confirm face up. Confirm is left out because its action depends on which button
// opened it.
void DummyFunction::bindActions() {
    const auto [danh, gui, boc, ha, xep, ungay] = offer_;
    const Strings& t = *Strings::instance();
    if (danh && btnDanhbai)
        bind(*btnDanhbai, t.gameplay_dummy_btn_danh(), [this] {
            hideGuideText();
            discardGuard();
        });
    if (boc && btnBocbai)
        bind(*btnBocbai, t.gameplay_dummy_btn_boc(), [this] {
            hideGuideText();
            if (auto* g = dummyGame()) g->send_bocbaidummy();
        });
    if (ungay && btnUNgay)
        bind(*btnUNgay, t.gameplay_dummy_btn_ungay(), [this] {
            hideGuideText();
            if (auto* g = dummyGame()) g->send_ungayDummy();
        });
    if (gui && btnGuibai)
        bind(*btnGuibai, t.gameplay_dummy_btn_gui(), [this] {
            hideGuideText();
            GameDummy* g = dummyGame();
            if (!g) return;
            // The null argument stands for a press of the button, with no card tapped. The model
            // picks first; the mode flag and the confirm face follow.
            g->autoselectgui_dummy(nullptr);
            g->cardInAutoSelectModeGui = true;
            showComfirmButtons([this] {
                hideGuideText();
                if (auto* d = dummyGame()) d->send_guibaidummy();
            });
        });
    if (xep && btnXepbai)
        bind(*btnXepbai, "", [] {
            if (auto* g = dummyGame()) g->sortHand();
        });
    if (ha && btnHabai)
        bind(*btnHabai, t.gameplay_dummy_btn_ha(), [this] {
            hideGuideText();
            GameDummy* g = dummyGame();
            if (!g) return;
            g->autoselectphom_dummy(nullptr);
            g->cardInAutoSelectModeHa = true;
            showComfirmButtons([this] {
                hideGuideText();
                if (auto* d = dummyGame()) d->send_habaidummy();
            });
        });
    // Bound whatever the flags are, since every confirm face needs it.
    if (btnCancel) bind(*btnCancel, "", [this] { cancel(); });
}

// Sets looks only, no listeners. Hiding Confirm and Cancel here is what takes the panel out of the
// confirm face.
void DummyFunction::restore() {
    show(btnXepbai, offer_.xep);
    show(btnDanhbai, offer_.danh);
    show(btnHabai, offer_.ha);
    show(btnGuibai, offer_.gui);
    show(btnBocbai, offer_.boc);
    show(btnUNgay, offer_.ungay);
    show(btnCancel, false);
    show(btnConfirm, false);
}

void DummyFunction::hideDummyOnTurnFuntions(bool onFinish) {
    for (auto* b : {&btnHabai, &btnDanhbai, &btnGuibai, &btnBocbai}) show(*b, false);
    if (onFinish) {
        show(btnXepbai, false);
        show(btnUNgay, false);
        show(btnConfirm, false);
        show(btnCancel, false);
    }
    hideGuideText();
}

void DummyFunction::showGuideText(const std::string& msg) {
    if (imginfo) imginfo->node().setActive(true);
    if (info) info->setText(msg);
}

void DummyFunction::hideGuideText() {
    if (imginfo) imginfo->node().setActive(false);
    if (info) info->setText("");
}

// Sort and knock keep their state. Cancel gets only its caption here; its action comes from
// bindActions, which must therefore have run before.
void DummyFunction::showComfirmButtons(std::function<void()> onConfirm) {
    for (auto* b : {&btnBocbai, &btnDanhbai, &btnHabai, &btnGuibai}) show(*b, false);
    const Strings& t = *Strings::instance();
    show(btnConfirm, true);
    show(btnCancel, true);
    if (btnConfirm) bind(*btnConfirm, t.gameplay_dummy_btn_confirm(), std::move(onConfirm));
    if (btnCancel)
        if (engine::Node* text = btnCancel->node().findChild("Text"))
            if (auto* label = text->get<engine::Text>()) label->setText(t.gameplay_dummy_btn_cancel());
}

// Sends a discard at once only when exactly one card is selected and it is of no use elsewhere.
// Otherwise it shows a hint, or a warning whose Confirm makes the same send.
void DummyFunction::discardGuard() {
    GameDummy* g = dummyGame();
    if (!g) return;
    const Strings& t = *Strings::instance();
    const CardList selected = g->selectedHand();
    if (selected.size() != 1) {
        showGuideText(t.gameplay_dummy_chose_one_card());
        return;
    }
    const CardView& card = *selected.front();
    std::string warning;
    // Compares card objects by address, not by face. This warning wins: the check against the row
    // is made only when it is absent.
    for (const auto& c : g->potentialGui)
        if (c.get() == &card) warning = t.gameplay_dummy_warn_gui();
    if (warning.empty() && g->completesMeldWithRow(card)) warning = t.gameplay_dummy_warn_ha();
    if (warning.empty()) {
        g->send_danhdummy();
        return;
    }
    showGuideText(warning);
    showComfirmButtons([this] {
        hideGuideText();
        if (auto* d = dummyGame()) d->send_danhdummy();
    });
}

// The buttons come back even without a game; lowering the cards, leaving both selection modes and
// clearing the greying need the model.
void DummyFunction::cancel() {
    hideGuideText();
    restore();
    GameDummy* g = dummyGame();
    if (!g) return;
    g->lowerAll(true);
    g->cardInAutoSelectModeHa = g->cardInAutoSelectModeGui = false;
    g->clearGreying();
}
