/*
 * Runs the daily prize wheel as a dialog: make builds the nodes, start fills them from data and
 * hooks up the buttons, and a press on spin sends a request without turning anything. result,
 * given the amounts, turns the wheel to a matching sector and then counts the parts of the reward
 * up one after another. closeResult ends the dialog from either close button and goes on to
 * sharing or to the mail check. Nodes may vanish while a tween runs, so the tween callbacks hold
 * Refs and test them.
 */
#include "commerce/bonus/DailyBonusNew.h"

#include <fmt/format.h>

#include <cmath>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "commerce/CommerceSends.h"
#include "commerce/ShadedDialog.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/services/Services.h"
#include "engine/services/SocialNetwork.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "ui/Build.h"

namespace {

using engine::TextAlign;

constexpr float TIER_X = 430;
// Panel i is centred at TIER_TOP - i * TIER_STEP: 150, 70, -10 and so on. Panels are 74 high, so a
// step of 80 leaves a gap of 6.
constexpr float TIER_TOP = 150;
constexpr float TIER_STEP = 80;

// Index 0 is the top panel. friendsTier and onlineTier return this index, while the lists in data
// run from the bottom up.
std::vector<engine::Ref<engine::Node>> tierColumn(engine::Node& box, const std::string& name, float x,
                                                  const std::string& caption) {
    ui::label(box, name + "Caption", {.anchor = {0.5f, 0.5f}, .position = {x, TIER_TOP + 66}, .size = {230, 30}},
              caption, ui::type::CAPTION.withColour(ui::palette::GOLD).withSize(20));
    std::vector<engine::Ref<engine::Node>> panels;
    for (int i = 0; i < DailyBonusNew::TIERS; ++i) {
        engine::Node& panel =
            ui::image(box, name + " " + std::to_string(i),
                      {.anchor = {0.5f, 0.5f}, .position = {x, TIER_TOP - i * TIER_STEP}, .size = {230, 74}},
                      "daily_tier_off")
                .node();
        ui::label(panel, "Text", {.anchor = {0.5f, 0.5f}, .position = {0, 12}, .size = {210, 30}}, "",
                  ui::type::BODY.withSize(22));
        ui::label(panel, "Text (1)", {.anchor = {0.5f, 0.5f}, .position = {0, -16}, .size = {210, 26}}, "",
                  ui::type::CAPTION.withColour(DailyBonusNew::yelow));
        panels.emplace_back(&panel);
    }
    return panels;
}

engine::Text& resultLine(engine::Node& panel, int row, const std::string& caption, bool total = false) {
    // Rows go down in steps of 52: row 0 at 110, row 4 at -98.
    const float y = 110 - row * 52.0f;
    ui::label(panel, caption, {.anchor = {0.5f, 0.5f}, .position = {-130, y}, .size = {260, 38}}, caption,
              ui::type::BODY.withColour(ui::palette::DIM).withAlign(TextAlign::Left));
    return ui::label(
        panel, caption + "Value", {.anchor = {0.5f, 0.5f}, .position = {130, y}, .size = {260, 38}}, "0",
        (total ? ui::type::HEADING : ui::type::BODY).withColour(ui::palette::GOLD).withAlign(TextAlign::Right));
}

void setTier(engine::Node* panel, const std::string& amount, const std::string& condition, bool lit,
             const std::string& on, const std::string& off) {
    if (!panel) return;
    if (auto* image = panel->get<engine::Image>()) image->setSprite(lit ? on : off);
    if (engine::Node* text = panel->findChild("Text")) text->get<engine::Text>()->setText(amount);
    if (engine::Node* text = panel->findChild("Text (1)")) {
        auto* t = text->get<engine::Text>();
        t->setText(condition);
        t->setColour(lit ? DailyBonusNew::blue : DailyBonusNew::yelow);
    }
}

}  // namespace

DailyBonusNew& DailyBonusNew::make(engine::Node& parent) {
    const ShadedDialog dialog = ShadedDialog::make(parent, NAME, {1180, 640});
    engine::Node& shade = dialog.shade;
    engine::Node& box = dialog.box;
    // The component sits on the shade, the dialog's outermost node, so destroying its own node in
    // closeResult takes the whole dialog.
    auto& self = shade.add<DailyBonusNew>();
    ui::label(box, "Title", {.anchor = {0.5f, 1}, .position = {0, -44}, .size = {700, 48}}, "VÒNG QUAY MAY MẮN",
              ui::type::DISPLAY.withSize(38));
    self.wheel =
        &ui::image(box, "wheel", {.anchor = {0.5f, 0.5f}, .position = {0, -10}, .size = {380, 380}}, "daily_wheel");
    ui::image(box, "Pointer", {.anchor = {0.5f, 0.5f}, .position = {0, 186}, .size = {48, 64}}, "daily_pointer");
    self.vipview =
        &ui::image(box, "vipview", {.anchor = {0.5f, 0.5f}, .position = {250, -200}, .size = {120, 120}}, "daily_vip");
    ui::image(box, "VipMark", {.anchor = {0.5f, 0.5f}, .position = {250, -130}, .size = {24, 32}}, "daily_pointer");
    self.CViewLeft = tierColumn(box, "CViewLeft", -TIER_X, "Mời bạn bè");
    self.CViewRight = tierColumn(box, "CViewRight", TIER_X, "Ngày online");
    self.spin =
        &ui::button(box, "spin", {.anchor = {0.5f, 0}, .position = {0, 56}, .size = {240, 64}}, "btn_amber", SPIN);
    self.shareFB = &ui::toggle(box, "shareFB", {.anchor = {0.5f, 0}, .position = {-300, 56}, .size = {44, 44}}, true);
    ui::label(self.shareFB->node(), "Label", {.anchor = {1, 0.5f}, .position = {90, 0}, .size = {120, 30}}, "Chia sẻ",
              ui::type::BODY.withAlign(TextAlign::Left).withSize(20));
    ui::button(box, "Close", {.anchor = {1, 1}, .position = {-36, -36}, .size = {52, 52}}, "btn_close", "",
               [&self] { self.closeResult(); });

    engine::Node& finish = ui::panel(box, "finish", ui::Place::fill(), "").node();
    finish.get<engine::Image>()->setColour({0, 0, 0, 0.55f});
    engine::Node& sheet =
        ui::panel(finish, "Sheet", {.anchor = {0.5f, 0.5f}, .size = {640, 440}}, "profile_form").node();
    ui::label(sheet, "Heading", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {560, 44}}, "Phần thưởng hôm nay",
              ui::type::TITLE.withColour(ui::palette::GOLD));
    self.kqQuay = &resultLine(sheet, 0, "Vòng quay");
    self.kqBanbe = &resultLine(sheet, 1, "Bạn bè");
    self.kqOnline = &resultLine(sheet, 2, "Ngày online");
    self.kqVip = &resultLine(sheet, 3, "VIP");
    self.kq = &resultLine(sheet, 4, "Tổng cộng", true);
    self.close =
        &ui::button(sheet, "close", {.anchor = {0.5f, 0}, .position = {0, 50}, .size = {220, 60}}, "btn_green", "Đóng");
    self.finish = &finish;
    return self;
}

// An amount may stand on several sectors; the matches are collected and one is drawn, so the wheel
// need not stop at the same one each time. An amount on no sector gives -1.
int DailyBonusNew::getWheelPos(int gold) {
    std::vector<int> sectors;
    for (std::size_t i = 0; i < SECTORS.size(); ++i)
        if (SECTORS[i] == gold) sectors.push_back(static_cast<int>(i));
    if (sectors.empty()) return -1;
    return sectors[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(sectors.size())))];
}

DailyBonusNew::Spin DailyBonusNew::plan(int gold) {
    Spin s;
    s.pos = getWheelPos(gold);
    s.turns = engine::Random::range(4, 7);
    // Stops lie at odd multiples of phi0, and whole turns are taken off without moving the resting
    // place: pos 2 with 4 turns gives 5 * phi0 - 1440, the same direction as 5 * phi0.
    s.target = phi0 * static_cast<float>(2 * s.pos + 1) - 360.0f * static_cast<float>(s.turns);
    // The time follows the size of the target, so extra turns lengthen the spin instead of
    // speeding it up.
    s.seconds = std::fabs(s.target) / DEGREES_PER_SECOND;
    return s;
}

// fmod keeps the sign of its input, so a negative remainder needs one turn added: -1395 leaves
// -315, which becomes 45.
float DailyBonusNew::rest(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

// Returns a panel index counted from the top, so more friends mean a smaller number. The limits
// are tested from the highest down: 35 fails 100 and 50 and gives 2. Below 1 nothing lights, since
// -1 matches no panel.
int DailyBonusNew::friendsTier(int cf) {
    if (cf >= 100) return 0;
    if (cf >= 50) return 1;
    if (cf >= 20) return 2;
    if (cf >= 10) return 3;
    if (cf >= 1) return 4;
    return -1;
}

int DailyBonusNew::onlineTier(int od) {
    if (od >= 5) return 0;
    // Days 2, 3 and 4 give 3, 2 and 1, one panel higher a day; day 5 and later stay at the top,
    // and anything below 2 lights index 4.
    if (od >= 2) return 5 - od;
    return 4;
}

// Six stops of 60 degrees, with neighbouring levels sharing the lower ones: 5 gives 60, 8 gives
// 180. A level outside 0 to 10 is shown as 0.
float DailyBonusNew::vipAngle(int vip) {
    if (vip >= 0 && vip <= 3) return 0;
    if (vip == 4 || vip == 5) return 60;
    if (vip == 6 || vip == 7) return 120;
    if (vip == 8) return 180;
    if (vip == 9) return 240;
    if (vip == 10) return 300;
    return 0;
}

void DailyBonusNew::start() {
    initView();
    if (spin) {
        // taken_ is filled before the click handler is attached, because the handler dereferences
        // it.
        taken_.emplace(*spin, SPIN);
        own(spin->onClick([this] {
            SoundManager::playButtonClicked();
            sendSpin();
            taken_->show(*this);
        }));
    }
    // The server's answer to the spin: the balance is asked again, so that what it brought shows in it.
    own(ServiceTransportPacketProcessor::rows({{"siamdaily", [](JSONNode&) {
                                                    if (const auto& c = GameApplication::connection()) c->sendUAG();
                                                }}}));
    if (close) own(close->onClick([this] { closeResult(); }));
}

void DailyBonusNew::sendSpin() {
    if (const auto& connection = GameApplication::connection()) connection->send(CommerceSends::dailySpin);
}

void DailyBonusNew::initView() {
    if (finish) finish->setActive(false);
    engine::SocialNetwork& social = *engine::Services::current().social;
    // Sharing needs both a ready social service and a link; with either absent the toggle is
    // hidden, and closeResult reads that hidden state as no sharing.
    if (shareFB)
        shareFB->node().setActive(social.isInitialised() && !GameApplication::boot.url_sharedailybonus.empty());
    if (vipview) {
        engine::Transform& t = vipview->node().transform();
        const engine::Vec3 e = t.localEulerAngles();
        const bool signedIn = GameApplication::IsInitialized();
        // Only z changes, so x and y are read back and kept. Without a signed-in user the user
        // record is not read, and the picture rests at 0.
        t.setLocalEulerAngles({e.x, e.y, signedIn ? vipAngle(GameApplication::user().vip) : 0});
    }
    if (!data) return;
    JSONNode& table = *data;
    const int cf = table.getInt("CF");
    const int od = table.getInt("OD");
    const auto listCF = ShadedDialog::split(table.getString("ListCF"));
    const auto listF = ShadedDialog::split(table.getString("ListF"));
    const auto listO = ShadedDialog::split(table.getString("ListO"));
    const auto listR = ShadedDialog::split(table.getString("ListR"));
    (void)listR;  // read, not shown
    // The tiers fill the panels from the last: tier 0 (the fewest friends, the first day) at the bottom.
    const int lit = friendsTier(cf);
    const std::size_t left = CViewLeft.size();
    for (std::size_t j = 0; j < left && j < listF.size() && j < listCF.size(); ++j) {
        // With five panels, entry 0 goes to index 4 at the bottom and entry 2 to index 2, which is
        // the panel lit for 20 to 49 friends.
        const std::size_t at = left - 1 - j;
        setTier(CViewLeft[at].get(), listF[j] + " Gold", listCF[j] + " Bạn", static_cast<int>(at) == lit, sactive,
                sdeactive);
    }
    const int litDay = onlineTier(od);
    const std::size_t right = CViewRight.size();
    for (std::size_t j = 0; j < right && j < listO.size(); ++j) {
        const std::size_t at = right - 1 - j;
        // Entry 0 reads as day 1, and entry 4 gets "5+" because onlineTier treats day 5 and later
        // alike.
        setTier(CViewRight[at].get(), listO[j] + " Gold", "Ngày " + std::to_string(j + 1) + (j > 3 ? "+" : ""),
                static_cast<int>(at) == litDay, sactive, sdeactive);
    }
}

void DailyBonusNew::doSpin(int gold, std::function<void()> action) {
    // Without a wheel the action is not run either.
    if (!wheel) return;
    Debug::Log(fmt::format("doSpin {}", gold));
    const Spin s = plan(gold);
    Debug::Log(fmt::format("targetr: {}", s.target));
    engine::Node& turning = wheel->node();
    const float from = turning.transform().localEulerAngles().z;
    engine::Ref<engine::Node> held(&turning);
    engine::Tween::value(turning, from, s.target, s.seconds, [held](float z) {
        if (!held) return;
        const engine::Vec3 e = held->transform().localEulerAngles();
        held->transform().setLocalEulerAngles({e.x, e.y, z});
    }).onComplete([held, action = std::move(action)] {
        if (held) {
            engine::Transform& t = held->transform();
            const engine::Vec3 e = t.localEulerAngles();
            // The target lies several turns below zero; folding it into 0 to 360 keeps the
            // direction, and the next spin starts from a small angle.
            t.setLocalEulerAngles({e.x, e.y, rest(e.z)});
            Debug::Log(fmt::format("targetr: {}", t.localEulerAngles().z));
        }
        // Runs even when the wheel has gone, so an action has to check its own objects, as the one
        // in result does.
        if (action) action();
    });
}

// The sheet opens after the wheel has stopped, and total is shown as given, not added up here.
// status goes in at once as plain text, while the four amounts start from 0 and count up.
void DailyBonusNew::result(int wheelGold, int friends, int daily, int status, int total) {
    engine::Ref<DailyBonusNew> self(this);
    doSpin(wheelGold, [self, wheelGold, friends, daily, status, total] {
        if (!self) return;
        if (self->finish) self->finish->setActive(true);
        if (self->kqVip) self->kqVip->setText(std::to_string(status));
        for (auto* text : {&self->kqQuay, &self->kqBanbe, &self->kqOnline, &self->kq})
            if (*text) (*text)->setText("0");
        // Kept as a member so that closeResult can cancel a count still running. Each step takes
        // one second, in the order of the rows, with the total last.
        self->countUp = engine::TweenSequence();
        self->countUp.then(self->setTextValue(self->kqQuay, wheelGold))
            .then(self->setTextValue(self->kqBanbe, friends))
            .then(self->setTextValue(self->kqOnline, daily))
            .then(self->setTextValue(self->kq, total));
    });
    // Sent at once, so the balance is asked for while the wheel still turns.
    if (const auto& connection = GameApplication::connection()) connection->sendUAG();
}

engine::Tween DailyBonusNew::setTextValue(engine::Ref<engine::Text> text, std::int64_t amount,
                                          std::function<void()> action) {
    // The running value is a float and may be off for large amounts: 100,000,001 would read
    // 100,000,000. The cast drops the fraction, so whole numbers appear.
    engine::Tween t = engine::Tween::value(node(), 0, static_cast<float>(amount), 1.0f, [text](float value) {
        if (text) text->setText(BaseUtils::formatNumber(static_cast<std::int64_t>(value)));
    });
    // The last update lands on the amount itself, whatever a float makes of a large one.
    t.onComplete([text, amount, action = std::move(action)] {
        if (text) text->setText(BaseUtils::formatNumber(amount));
        if (action) action();
    });
    return t;
}

void DailyBonusNew::closeResult() {
    data.reset();
    countUp.cancel();
    // Read before the node is destroyed, since the toggle is part of it.
    const bool share = shareFB && shareFB->node().activeSelf() && shareFB->isOn();
    node().destroy();
    engine::SocialNetwork& social = *engine::Services::current().social;
    const std::string& link = GameApplication::boot.url_sharedailybonus;
    if (share && social.isInitialised() && !link.empty()) {
        // The callback captures nothing, because the panel is already destroyed when the answer
        // comes.
        social.shareLink(link, "", "", [](const engine::SocialResult& r) {
            Debug::Log("daily bonus shared: " + (r.ok ? r.body : r.error));
        });
        // With sharing started the mail check is skipped; it belongs to the plain way out.
        return;
    }
    if (SuperScene* scene = SuperScene::instance()) scene->checkMail();
}
