/*
 * Runs a dialog that lists invitable friends page by page and sends one invitation to the ticked
 * ones. `start` leads to `getFBFriends`, which signs in first when needed and is called again by
 * `AuthCallback`; `graphResult` then fills `FBFriendList`. `doPages` counts what passes the
 * filter, and `viewPage` hands one page to the list view. The view and `inviteList` share their
 * friend objects with `FBFriendList`, so a tick set in a row shows in all three.
 * `appRequestCallback` relies on `inviteList` as `inviteFriend` left it to know whom to remove.
 */
#include "commerce/friends/FBFriends.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "commerce/ShadedDialog.h"
#include "engine/Node.h"
#include "engine/services/Http.h"
#include "engine/services/Services.h"
#include "engine/services/SocialNetwork.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "json/JSONNode.h"
#include "session/User.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

using engine::TextAlign;

// Dereferenced directly, so a social service must be in place before the panel asks for friends or
// invites them.
engine::SocialNetwork& social() {
    return *engine::Services::current().social;
}

// `bindRow` finds these parts by name, the picture as "Mask/Avatar", and uses each lookup's result
// directly, so a part renamed here must be renamed there too.
void buildRow(engine::Node& row) {
    ui::image(row, "Back", ui::Place::fill(2), "board_row");
    engine::Node& mask = ui::node(row, "Mask", {.anchor = {0, 0.5f}, .position = {40, 0}, .size = {52, 52}});
    ui::image(mask, "Avatar", ui::Place::fill(), RowPictures::STAND_IN);
    ui::label(row, "Name", {.anchor = {0, 0.5f}, .position = {142, 0}, .size = {124, 30}}, "",
              ui::type::BODY.withAlign(TextAlign::Left).withSize(18));
    ui::label(row, "status", {.anchor = {1, 0.5f}, .position = {-80, 0}, .size = {60, 24}}, "", ui::type::CAPTION)
        .node()
        .setActive(false);
    ui::toggle(row, "Toggle", {.anchor = {1, 0.5f}, .position = {-30, 0}, .size = {40, 40}}, true);
}

}  // namespace

FBFriends& FBFriends::make(engine::Node& parent) {
    const ShadedDialog dialog = ShadedDialog::make(parent, NAME, {1200, 650});
    engine::Node& shade = dialog.shade;
    engine::Node& box = dialog.box;
    // The component sits on the shade's node, so `hide`, which deactivates `node()`, switches the
    // shade off.
    auto& self = shade.add<FBFriends>();
    ui::label(box, "Title", {.anchor = {0.5f, 1}, .position = {0, -44}, .size = {700, 46}}, "Mời bạn bè",
              ui::type::TITLE.withColour(ui::palette::GOLD));
    engine::InputField& typed =
        ui::field(box, "Filter", {.anchor = {0, 1}, .position = {260, -104}, .size = {420, 56}}, "Tìm tên bạn bè");
    self.filterInput = &typed;
    self.own(typed.onValueChanged([&self](const std::string& text) { self.filter(text); }));
    engine::Toggle& all =
        ui::toggle(box, "SelectAll", {.anchor = {1, 1}, .position = {-300, -104}, .size = {44, 44}}, true);
    ui::label(all.node(), "Label", {.anchor = {1, 0.5f}, .position = {90, 0}, .size = {130, 30}}, "Chọn tất cả",
              ui::type::BODY.withAlign(TextAlign::Left).withSize(20));
    self.own(all.onValueChanged([&self](bool on) { self.selectAllFriends(on); }));
    self.selectAll = &all;

    engine::Node& rows =
        ui::node(box, "FriendListView", {.anchor = {0.5f, 0.5f}, .position = {0, -10}, .size = {1120, 390}});
    auto& list = rows.add<ui::ListOf<Friend>>();
    // With four lanes a full page of 40 friends is ten rows deep.
    list.setLanes(4).setRowSize({0, 64}).setSpacing(8, 10);
    list.setRowBuilder([&self, &list](engine::Node& row) {
        buildRow(row);
        auto* tick = row.findChild("Toggle")->get<engine::Toggle>();
        // The friend is looked up when the tick happens, not when the row is built, because the
        // same row can be bound to another friend later.
        self.own(tick->onValueChanged([&list, &row](bool on) {
            if (const Friend* item = list.valueOf(row)) (*item)->isSelected = on;
        }));
    });
    list.setRowBinder([&self](engine::Node& row, const Friend& item) { self.bindRow(row, item); });
    self.FriendListView = &list;

    engine::Node& pages = ui::node(box, "PageFucntions", {.anchor = {0, 0}, .position = {230, 62}, .size = {360, 60}});
    ui::button(pages, "Previous", {.anchor = {0, 0.5f}, .position = {40, 0}, .size = {64, 56}}, "btn_grey", "<",
               [&self] { self.previousPage(); });
    // "1/1" agrees with the starting values of `currentP` and `totalP` until `doPages` counts.
    self.currentPageView =
        &ui::label(pages, "Page", {.anchor = {0.5f, 0.5f}, .size = {160, 40}}, "1/1", ui::type::HEADING);
    ui::button(pages, "Next", {.anchor = {1, 0.5f}, .position = {-40, 0}, .size = {64, 56}}, "btn_grey", ">",
               [&self] { self.nextPage(); });
    self.PageFucntions = &pages;
    ui::button(box, "Invite", {.anchor = {1, 0}, .position = {-200, 62}, .size = {260, 64}}, "btn_green", "Mời",
               [&self] {
                   SoundManager::playButtonClicked();
                   self.inviteFriend();
               });
    ui::button(box, "Close", {.anchor = {1, 1}, .position = {-36, -36}, .size = {52, 52}}, "btn_close", "",
               [&self] { self.hide(); });
    return self;
}

std::string FBFriends::friendsQuery(const std::vector<std::string>& excluded) {
    std::string query = std::string(PATH) + "?limit=1000";
    if (excluded.empty()) return query;
    std::string list = "[";
    // Each id is quoted, and all but the first get a comma in front: 12 and 34 give ['12','34'],
    // which is then percent-encoded as a whole.
    for (std::size_t i = 0; i < excluded.size(); ++i) list += (i ? ",'" : "'") + excluded[i] + "'";
    list += "]";
    return query + "&excluded_ids=" + engine::Http::percentEncode(list);
}

void FBFriends::start() {
    if (FriendListView) FriendListView->setData({});
    Debug::Log("request the friend list");
    // Before the application is initialized nothing is requested and the view stays empty.
    if (GameApplication::IsInitialized()) getFBFriends();
}

void FBFriends::getFBFriends() {
    // The answers arrive later, when the panel may be gone, so the callbacks test this reference
    // before using it.
    engine::Ref<FBFriends> self(this);
    if (!social().isSignedIn()) {
        // No query goes out in this pass: after a successful sign-in `AuthCallback` calls this
        // method again, and it then gets past this check.
        social().signInWithReadPermissions({"public_profile", "email", "user_friends"},
                                           [self](const engine::SocialResult& r) {
                                               if (self) self->AuthCallback(r);
                                           });
        return;
    }
    // Opened only once the user is signed in; `graphResult` closes it after success and failure
    // alike.
    if (SuperScene* scene = SuperScene::instance())
        scene->showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
    std::vector<std::string> excluded;
    for (const DB::InvitedFriend& f : DB::getInstance().getInvitedFriends()) excluded.push_back(f.fbid);
    Debug::LogError("get friend list");
    social().graphQuery(friendsQuery(excluded), [self](const engine::SocialResult& r) {
        if (self) self->graphResult(r);
    });
}

void FBFriends::AuthCallback(const engine::SocialResult&) {
    Debug::Log("AuthCallback");
    // Goes by the service's own state, not by the result passed in.
    if (social().isSignedIn()) {
        getFBFriends();
        return;
    }
    if (SuperScene* scene = SuperScene::instance()) scene->showInfoDialog(LOGIN_FAILED);
    Debug::Log(LOGIN_FAILED);
}

void FBFriends::graphResult(const engine::SocialResult& result) {
    Debug::Log("getFBFriends result");
    if (!result.ok || !result.error.empty()) {
        Debug::Log("Problem with invitable_friends");
    } else {
        Debug::Log("FBResult: " + result.body);
        // Cleared before the parse, so a body that is no object or has no "data" array leaves an
        // empty list, while a failed query keeps the friends already held.
        FBFriendList.clear();
        JSONParseResult parsed = JSONNode::parse(result.body);
        JSONNode* data = parsed && parsed.node().isObject() ? parsed.node().getArray("data") : nullptr;
        Debug::Log(fmt::format("Friend Count: {}", data ? data->size() : 0));
        if (data)
            for (JSONNode& entry : data->items()) {
                if (!entry.isObject()) continue;
                std::string picture;
                // The address is nested as picture, data, url. When a level is missing the friend
                // is still added, with an empty address.
                if (JSONNode* p = entry.getObject("picture"))
                    if (JSONNode* d = p->getObject("data")) picture = d->getString("url");
                addFriendItemToList(
                    std::make_shared<FBFriendItem>(entry.getString("id"), entry.getString("name"), picture));
            }
    }
    doPages();
    if (SuperScene* scene = SuperScene::instance()) scene->dismissWaittingDialog();
}

void FBFriends::addFriendItemToList(Friend item) {
    FBFriendList.push_back(std::move(item));
}

void FBFriends::bindRow(engine::Node& row, const Friend& item) {
    // Escaped so that special characters in a friend's name show as text instead of acting as
    // markup.
    if (auto* name = row.findChild("Name")->get<engine::Text>()) name->setText(engine::Markup::escape(item->name));
    if (auto* tick = row.findChild("Toggle")->get<engine::Toggle>()) tick->setIsOn(item->isSelected, false);
    // When a picture arrives later, the callback refreshes the view so that the rows are bound
    // again and ask `spriteFor` anew.
    if (auto* avatar = row.findChild("Mask/Avatar")->get<engine::Image>())
        avatar->setSprite(pictures_.spriteFor(*this, item->imageUrl, [this](const std::string&, const std::string&) {
            if (FriendListView) FriendListView->refresh();
        }));
}

// Goes back to page 1, since the page shown before may not exist under a new list or filter. With
// 95 matches, 95 / 40 + 1 gives 3 pages; with 30 it gives 1, and the page buttons are hidden.
void FBFriends::doPages() {
    int count = 0;
    for (const Friend& f : FBFriendList) count += f->isPassFilter;
    totalP = count / PAGE + 1;
    currentP = 1;
    if (PageFucntions) PageFucntions->setActive(count / PAGE > 0);
    viewPage(1);
}

// `page` counts from 1. `currentP` is not touched here: the callers set it first, so that label
// and state agree.
void FBFriends::viewPage(int page) {
    if (currentPageView) currentPageView->setText(fmt::format("{}/{}", page, totalP));
    std::vector<Friend> rows;
    int k = 0;
    for (const Friend& f : FBFriendList) {
        if (!f->isPassFilter) continue;
        // `k` numbers only the friends that pass the filter, so page 2 takes numbers 40 to 79
        // whatever lies between them.
        if (k >= PAGE * (page - 1) && k < PAGE * page) rows.push_back(f);
        ++k;
    }
    if (FriendListView) FriendListView->setData(std::move(rows));
}

void FBFriends::nextPage() {
    if (currentP >= totalP) return;
    viewPage(++currentP);
}

void FBFriends::previousPage() {
    if (currentP <= 1) return;
    viewPage(--currentP);
}

void FBFriends::filter(const std::string& typed) {
    const std::string t = FBFriendItem::folded(typed);
    // Only the filter mark changes; a friend the filter hides keeps its tick.
    for (const Friend& f : FBFriendList) f->isPassFilter = f->matchesFolded(t);
    doPages();
}

void FBFriends::selectAllFriends(bool on) {
    // Reaches the friends on other pages and those hidden by the filter, although an invitation
    // takes only from the page shown.
    for (const Friend& f : FBFriendList) f->isSelected = on;
    if (FriendListView) FriendListView->refresh();
}

std::vector<FBFriends::Friend> FBFriends::shown() const {
    // The vector is a new one, but its pointers lead to the same friends as the list's.
    return FriendListView ? FriendListView->data() : std::vector<Friend>{};
}

void FBFriends::inviteFriend() {
    inviteList.clear();
    for (const Friend& f : shown()) {
        // Holds the limit of one request even if the view should ever show more than a page.
        if (static_cast<int>(inviteList.size()) >= PAGE) break;
        if (f->isSelected) inviteList.push_back(f);
    }
    std::vector<std::string> to;
    for (const Friend& f : inviteList) to.push_back(f->id);
    // The user's id goes as text: user 42 is sent as "42" under "from".
    const std::string data =
        JSONNode::object().add("from", JSONNode(std::to_string(GameApplication::user().id))).toChannelText();
    const std::string& game = GameApplication::gameName;
    engine::Ref<FBFriends> self(this);
    social().appRequest(game + " đánh bài đổi thưởng cực hấp dẫn, hot nhất hiện nay!", to,
                        "Cùng chơi " + game + " với mình nhé!", data, [self](const engine::SocialResult& r) {
                            if (self) self->appRequestCallback(r);
                        });
}

// Acts only on a reply that is an object, is not cancelled and names at least one id under "to";
// otherwise the stored invitees and the lists stay as they are.
void FBFriends::appRequestCallback(const engine::SocialResult& result) {
    if (!result.ok) return;
    Debug::Log("FBResult: " + result.body);
    JSONParseResult parsed = JSONNode::parse(result.body);
    if (!parsed || !parsed.node().isObject()) return;
    JSONNode& reply = parsed.node();
    if (reply.getBool("cancelled")) {
        Debug::Log("Request cancelled");
        return;
    }
    JSONNode* to = reply.getArray("to");
    if (!to || to->size() == 0) return;
    Debug::Log("Request sent");
    // `getFBFriends` reads these stored ids back and excludes them from its next query.
    for (const JSONNode& id : to->items()) DB::getInstance().storeInvitedFriends(id.text());
    // The invited leave the list and the page; the pages are counted again at the next filter or list.
    auto invited = [this](const Friend& f) {
        return std::find(inviteList.begin(), inviteList.end(), f) != inviteList.end();
    };
    FBFriendList.erase(std::remove_if(FBFriendList.begin(), FBFriendList.end(), invited), FBFriendList.end());
    if (!FriendListView) return;
    // Runs backwards because a removal shifts the rows after it: with three rows it checks 2, 1,
    // 0, and with none it does not start.
    for (std::size_t i = FriendListView->data().size(); i-- > 0;)
        if (invited(FriendListView->data()[i])) FriendListView->remove(i);
}

void FBFriends::hide() {
    // The panel is only deactivated, so its friends and ticks are kept.
    node().setActive(false);
    if (SuperScene* scene = SuperScene::instance()) scene->showToast(BYE);
}
