/*
 * Builds the five-panel strip, then fills it from User::od and the gift table. make() creates the
 * nodes with empty texts and keeps references to them, awake() subscribes to the server's "dp"
 * answer, and start() writes the captions and amounts and marks the days. The receive button only
 * sends the request; the strip itself does not change when the answer comes.
 */
#include "commerce/bonus/ShowDailyBonus.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "base/BaseUtils.h"
#include "commerce/CommerceSends.h"
#include "commerce/ShadedDialog.h"
#include "commerce/bonus/DailyBonus.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "texts/Strings.h"
#include "ui/Build.h"

ShowDailyBonus& ShowDailyBonus::make(engine::Node& parent) {
    const ShadedDialog dialog = ShadedDialog::make(parent, NAME, {1040, 480});
    engine::Node& shade = dialog.shade;
    engine::Node& box = dialog.box;
    auto& self = shade.add<ShowDailyBonus>();
    self.title =
        &ui::label(box, "title", {.anchor = {0.5f, 1}, .position = {0, -56}, .size = {800, 48}}, "", ui::type::DISPLAY);
    for (int k = 0; k < DAYS; ++k) {
        const auto at = static_cast<std::size_t>(k);
        // The row is centred on the middle panel, k = 2: with a step of 186, x runs from -372 to
        // 372, and panels 170 wide leave gaps of 16.
        engine::Node& panel =
            ui::image(box, "p_day " + std::to_string(k),
                      {.anchor = {0.5f, 0.5f}, .position = {(k - 2) * 186.0f, 0}, .size = {170, 200}}, "daily_day")
                .node();
        self.p_day[at] = &panel;
        self.day[at] = &ui::label(panel, "day", {.anchor = {0.5f, 1}, .position = {0, -30}, .size = {160, 32}}, "",
                                  ui::type::HEADING.withSize(24));
        self.money[at] = &ui::label(panel, "money", {.anchor = {0.5f, 0}, .position = {0, 30}, .size = {160, 30}}, "",
                                    ui::type::BODY.withColour(ui::palette::GOLD).withSize(22));
    }
    // The wheel is the screen's: it opens it over the strip.
    ui::button(box, "Wheel", {.anchor = {0.5f, 0}, .position = {160, 62}, .size = {260, 64}}, "btn_amber", "Vòng quay");
    engine::Button& receive =
        ui::button(box, "Receive", {.anchor = {0.5f, 0}, .position = {-160, 62}, .size = {260, 64}}, "btn_green",
                   RECEIVE, [&self] {
                       SoundManager::playButtonClicked();
                       sendDaily();
                       if (self.taken_) self.taken_->show(self);
                   });
    // Made after the button because it needs a reference to it. The click handler reads taken_
    // through self at the press, by which time it is filled.
    self.taken_.emplace(receive, RECEIVE);
    ui::button(box, "Close", {.anchor = {1, 1}, .position = {-36, -36}, .size = {52, 52}}, "btn_close", "",
               [&shade] { shade.setActive(false); });
    return self;
}

void ShowDailyBonus::awake() {
    // The server's answer to the gift: the balance is asked again, so that the gift shows in it.
    own(ServiceTransportPacketProcessor::rows({{"dp", [](JSONNode&) {
                                                    // None of the answer's fields are read here; the
                                                    // packet serves only as the signal to ask for the
                                                    // balance.
                                                    if (const auto& c = GameApplication::connection()) c->sendUAG();
                                                }}}));
}

void ShowDailyBonus::start() {
    const Strings& t = *Strings::instance();
    if (title) title->setText(t.quahangngay());
    const std::array<std::string, DAYS> captions = {t.quahangngay_day1(), t.quahangngay_day2(), t.quahangngay_day3(),
                                                    t.quahangngay_day4(), t.quahangngay_day5()};
    // Read once per start(): a later change of User::od does not redraw the panels.
    const int od = User::od;
    for (int k = 0; k < DAYS; ++k) {
        const auto at = static_cast<std::size_t>(k);
        if (day[at]) day[at]->setText(captions[at]);
        // The gift table may be empty or shorter than five days; an amount past its end keeps the
        // empty text from make().
        if (money[at] && at < DailyBonus::listDailyBonus.size())
            money[at]->setText(BaseUtils::formatNumber(DailyBonus::listDailyBonus[at].money));
        if (!p_day[at]) continue;
        // With od = 3, panels 0 to 2 stay white, 3 and 4 are tinted, and panel 2 is enlarged. With
        // od = 0 all five are tinted and none is enlarged.
        if (auto* image = p_day[at]->get<engine::Image>()) image->setColour(k >= od ? AHEAD : engine::Colour::white());
        // Today's panel stands out; past the fifth day the fifth is today's.
        const bool today = k == od - 1 || (k == DAYS - 1 && od > DAYS);
        p_day[at]->transform().setLocalScale(today ? TODAY : engine::Vec3{1, 1, 1});
    }
}

// The day sent is User::od at the time of the press, not the value start() drew; with no
// connection nothing is sent.
void ShowDailyBonus::sendDaily() {
    if (const auto& connection = GameApplication::connection()) connection->send(CommerceSends::dailyBonus, User::od);
}
