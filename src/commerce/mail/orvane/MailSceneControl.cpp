/*
 * Builds the mail scene in code and runs it on sample mail made in memory. The build function
 * makes the menu, the list and the compose form under one root, and initComponent later finds
 * those nodes again by name, so the two must agree on every name. Each menu choice shows either
 * the list or the form; a list choice then copies its mails into shown_, which the row binder
 * reads. Sending, exiting and tapping a row end in a log line.
 */
#include "commerce/mail/orvane/MailSceneControl.h"

#include <algorithm>

#include "app/Edition.h"
#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "hub/ScreenChrome.h"
#include "ui/Build.h"
#include "ui/ListView.h"

namespace {

// 1148 - 300 = 848: the left edge taken from the right edge, with the menu buttons to the left of
// 300.
constexpr float LIST_WIDTH = 1148 - 300;

void build() {
    engine::Node& root = ScreenChrome::root("MailCanvas");
    ScreenChrome::title(root, "Hộp thư");
    // Added before the widgets because their callbacks capture self; the children it looks up must
    // exist by the time initComponent runs.
    auto& self = root.add<MailSceneControl>();
    const std::pair<const char*, void (MailSceneControl::*)()> buttons[] = {
        {"Soạn thư", &MailSceneControl::onClickCreateMail},
        {"Thư hệ thống", &MailSceneControl::onClickSystemMail},
        {"Thư người chơi", &MailSceneControl::onClickPlayerMail},
        {"Thoát", &MailSceneControl::onClickExit}};
    float y = 180;
    // Four buttons going down from 180 in steps of 90: 180, 90, 0, -90. The callback copies the
    // member pointer, since the table is gone once the build returns.
    for (auto [caption, action] : buttons) {
        ui::button(root, caption, {.anchor = {0, 0.5f}, .position = {150, y}, .size = {240, 64}}, "btn_blue", caption,
                   [&self, action = action] { (self.*action)(); });
        y -= 90;
    }
    const ui::TextStyle head = ui::type::CAPTION.withAlign(engine::TextAlign::Left);
    ui::label(root, "HeaderFrom", {.anchor = {0, 0.5f}, .position = {400, 220}, .size = {200, 32}}, "Người gửi", head);
    ui::label(root, "HeaderContent", {.anchor = {0, 0.5f}, .position = {740, 220}, .size = {440, 32}}, "Nội dung",
              head);
    // Placed by its centre: 300 + 848 / 2 = 724, so the list spans 300 to 1148.
    engine::Node& scroll = ui::node(
        root, "ScrollView", {.anchor = {0, 0.5f}, .position = {300 + LIST_WIDTH / 2, -40}, .size = {LIST_WIDTH, 480}});
    auto& list = scroll.add<ui::ListView>();
    list.setRowBuilder([&self, &list](engine::Node& row) {
        const ui::TextStyle left = ui::type::BODY.withAlign(engine::TextAlign::Left);
        // The cells span 10 to 230 and 250 to 830, which fits the 848 of the list with a gap of 20
        // between them.
        for (auto [name, x, width] : {std::tuple{"From", 120.0f, 220.0f}, std::tuple{"Content", 540.0f, 580.0f}}) {
            engine::Button& cell = ui::button(row, name, {.anchor = {0, 0.5f}, .position = {x, 0}, .size = {width, 72}},
                                              "btn_grey", "", {}, left);
            // The builder is given no index, so the row's place is asked for at the tap; a row the
            // list does not place logs nothing.
            cell.own(cell.onClick([&self, &list, &row] {
                if (auto i = list.indexOf(row)) self.actionBtn(std::to_string(*i));
            }));
        }
    });
    list.setBinder([&self](engine::Node& row, std::size_t i) {
        // clearData empties shown_ before it sets the row count to 0, so a row bound in between
        // has no mail and is left as it is.
        if (i >= self.shown().size()) return;
        const OVMail& mail = self.shown()[i];
        // The two paths come from the cell names in the row builder and are used without a null
        // check: rename a cell in both places. The first sample mail reads "content1  ·  date1" in
        // its content cell.
        row.findChild("From/Text")->get<engine::Text>()->setText(mail.from);
        row.findChild("Content/Text")->get<engine::Text>()->setText(mail.content + "  ·  " + mail.date);
    });
    list.setRowSize({0, MailSceneControl::ROW_HEIGHT});
    // The content is a row taller than its rows.
    list.setPadding(0, MailSceneControl::ROW_HEIGHT);
    // initComponent looks the content node up under this name.
    list.content().setName("ContentMail");
    ui::field(root, "inputTo", {.anchor = {0, 0.5f}, .position = {740, 140}, .size = {680, 60}}, "Người nhận");
    ui::field(root, "inputContent", {.anchor = {0, 0.5f}, .position = {740, 50}, .size = {680, 60}}, "Nội dung");
    ui::button(root, "btnSend", {.anchor = {0, 0.5f}, .position = {740, -50}, .size = {220, 64}}, "btn_green", "Gửi",
               [&self] { self.onClickSendMail(); });
}

}  // namespace

void MailSceneControl::registerScene() {
    // The real scene name exists in one edition only, while the preview name below is added
    // without that check.
    if (GameApplication::gameApp == GameApp::Orvane) engine::Scenes::add(SCENE, build);
    engine::Scenes::add("preview-orvane-mail", build);
}

void MailSceneControl::start() {
    // The shell's own start steps do not run for this scene.
    initComponent();
}

// Splits the samples, binds the nodes, then opens on the compose form. showEditMail has to come
// last: it works through the bound references and skips the null ones, so an earlier call would
// hide nothing.
void MailSceneControl::initComponent() {
    listMail = OVMail::getSampleListMail();
    listSystemMail = OVMail::getSystemMail(listMail);
    listPlayerMail = OVMail::getPlayerMail(listMail);
    engine::Node& root = node();
    scrollview = root.findChild("ScrollView");
    content = root.findChild("ScrollView/ContentMail");
    headerFrom = root.findChild("HeaderFrom");
    headerContent = root.findChild("HeaderContent");
    btnSend = root.findChild("btnSend");
    // The input component sits on the field's "Text" child, not on the field's own node.
    if (engine::Node* n = root.findChild("inputTo/Text")) inputTo = n->get<engine::InputField>();
    if (engine::Node* n = root.findChild("inputContent/Text")) inputContent = n->get<engine::InputField>();
    if (scrollview) rows = scrollview->get<ui::ListView>();
    showEditMail();
}

void MailSceneControl::showEditMail() {
    setEditShown(true);
}

void MailSceneControl::hideEditMail() {
    setEditShown(false);
}

// List and form take up the same area, so exactly one group is active at a time. The inputs are
// switched through their parent, the whole field; switching their own node would leave the box on
// screen.
void MailSceneControl::setEditShown(bool shown) {
    for (engine::Ref<engine::Node>* n : {&headerFrom, &headerContent, &scrollview})
        if (*n) (*n)->setActive(!shown);
    for (engine::Node* n : {inputTo ? inputTo->node().parent() : nullptr, btnSend.get(),
                            inputContent ? inputContent->node().parent() : nullptr})
        if (n) n->setActive(shown);
}

// The list is hidden but not cleared: shown_ keeps the last mails loaded until a list is chosen
// again.
void MailSceneControl::onClickCreateMail() {
    showEditMail();
    CHOOSE_ITEM = COMPOSE;
}

void MailSceneControl::onClickSystemMail() {
    hideEditMail();
    CHOOSE_ITEM = SYSTEM_MAIL;
    loadData(listSystemMail);
}

void MailSceneControl::onClickPlayerMail() {
    hideEditMail();
    CHOOSE_ITEM = PLAYER_MAIL;
    loadData(listPlayerMail);
}

void MailSceneControl::clearData() {
    shown_.clear();
    if (rows) rows->setCount(0);
}

// The argument must not be shown_ itself, because clearData empties that before the copy is taken.
void MailSceneControl::loadData(const std::vector<OVMail>& list) {
    clearData();
    // Half the height of the rows at 83 each: the 8 system mails give 83 * 8 * 0.5 = 332, the 12
    // player mails 498.
    Y_MARK = (ROW_HEIGHT - 1) * static_cast<float>(list.size()) * 0.5f;
    shown_ = list;
    if (rows) {
        rows->setCount(shown_.size());
        rows->refresh();
    }
}

void MailSceneControl::actionBtn(const std::string& text) {
    Debug::Log("NG-ND " + text);
}

void MailSceneControl::onClickSendMail() {
    const std::string to = inputTo ? inputTo->text() : std::string();
    const std::string text = inputContent ? inputContent->text() : std::string();
    // Characters, not bytes: a Vietnamese name takes two or three bytes a letter.
    const auto characters = static_cast<std::size_t>(
        std::count_if(to.begin(), to.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // UTF-8 continuation bytes (binary 10xxxxxx) were skipped in the count, so "Nguyễn", eight
    // bytes with its ễ as one code point, counts as 6. An empty receiver is refused, 160
    // characters pass and 161 do not; the content is not checked.
    if (characters < 1 || characters > RECEIVER_LIMIT) {
        Debug::Log("ERROR - LENGTH STRING");
        return;
    }
    Debug::Log(to + " " + text);
}

void MailSceneControl::onClickExit() {
    Debug::Log("EXIT MAIL");
}
