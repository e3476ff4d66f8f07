/*
 * Lists the phone cards the user has obtained and opens a popup for one of them, from which it can
 * be turned into gold or deleted. make() builds the header, the list and the hidden popup and ties
 * the buttons to the methods; updateData() fills the list from a server message. showPopup()
 * copies the chosen card into the panel's fields. napGold() and xoaItem() act on those copies, so
 * they need a showPopup() before them.
 */
#include "commerce/cashout/GetListCashOut.h"

#include "app/GameApplication.h"
#include "app/dialogs/DialogInfo.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "base/GoldRead.h"
#include "commerce/CommerceSends.h"
#include "commerce/cashout/CashoutRows.h"
#include "commerce/payment/CardTopUp.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

using engine::TextAlign;

// The row's columns: child, its middle from the row's left edge, its width. They end left of the two buttons,
// which take the last 225 units of the row (1170 wide in the hub).
struct Column {
    const char* name;
    float x, width;
};
// From the middles and widths: telco spans 95 to 305, timePay 315 to 515, time 525 to 725 and
// status 735 to 935. In a row of 1170 the buttons begin at 945, which leaves 10 units to spare.
constexpr Column COLUMNS[] = {
    {"id", 50, 80}, {"telco", 200, 210}, {"timePay", 415, 200}, {"time", 625, 200}, {"status", 835, 200}};

void buildRow(engine::Node& row) {
    ui::image(row, "Back", ui::Place::fill(2), "cashout_row");
    for (const Column& c : COLUMNS)
        ui::label(row, c.name, {.anchor = {0, 0.5f}, .position = {c.x, 0}, .size = {c.width, 52}}, "",
                  ui::type::BODY.withSize(21))
            .setWrap(true)
            .setMaxLines(2);
    ui::button(row, "Button", {.anchor = {1, 0.5f}, .position = {-170, 0}, .size = {110, 46}}, "btn_blue", "Xem", {},
               ui::type::BUTTON.withSize(20));
    ui::button(row, "btNap", {.anchor = {1, 0.5f}, .position = {-60, 0}, .size = {100, 46}}, "btn_green", "Nạp", {},
               ui::type::BUTTON.withSize(20));
}

std::string telcoText(const GetListCashOut::Record& r) {
    return r.telco + "  " + BaseUtils::formatNumber(r.value);
}

// The child names are also lookup paths: make() finds the buttons under popup/Box, showPopup() the
// texts as Box/telco, Box/serial and Box/pin. The button lookups are dereferenced unchecked, so a
// button renamed here must be renamed there too.
void buildPopup(engine::Node& panel) {
    engine::Node& shade = ui::panel(panel, "popup", ui::Place::fill(), "").node();
    shade.get<engine::Image>()->setColour({0, 0, 0, 0.55f});
    engine::Node& box = ui::panel(shade, "Box", {.anchor = {0.5f, 0.5f}, .size = {700, 400}}, "dialog_frame").node();
    ui::label(box, "Title", {.anchor = {0.5f, 1}, .position = {0, -50}, .size = {600, 44}}, "Thông tin thẻ",
              ui::type::TITLE.withColour(ui::palette::GOLD));
    ui::label(box, "telco", {.anchor = {0.5f, 1}, .position = {0, -110}, .size = {600, 40}}, "", ui::type::HEADING);
    const ui::TextStyle left = ui::type::BODY.withAlign(TextAlign::Left);
    ui::label(box, "SerialCaption", {.anchor = {0.5f, 1}, .position = {-200, -170}, .size = {160, 36}},
              "Serial:", ui::type::BODY.withColour(ui::palette::DIM).withAlign(TextAlign::Right));
    ui::label(box, "serial", {.anchor = {0.5f, 1}, .position = {80, -170}, .size = {380, 36}}, "", left);
    ui::label(box, "PinCaption", {.anchor = {0.5f, 1}, .position = {-200, -220}, .size = {160, 36}},
              "Mã PIN:", ui::type::BODY.withColour(ui::palette::DIM).withAlign(TextAlign::Right));
    ui::label(box, "pin", {.anchor = {0.5f, 1}, .position = {80, -220}, .size = {380, 36}}, "",
              left.withColour(ui::palette::GOLD));
    ui::button(box, "BtnNap", {.anchor = {0.5f, 0}, .position = {-130, 70}, .size = {220, 62}}, "btn_green",
               "Nạp vào Gold");
    ui::button(box, "BtnXoa", {.anchor = {0.5f, 0}, .position = {130, 70}, .size = {220, 62}}, "btn_red", "Xóa thẻ");
    ui::button(box, "Close", {.anchor = {1, 1}, .position = {-36, -36}, .size = {52, 52}}, "btn_close", "");
    shade.setActive(false);
}

}  // namespace

GetListCashOut& GetListCashOut::make(engine::Node& panel) {
    auto& self = panel.add<GetListCashOut>();
    engine::Node& header = ui::node(
        panel, "Header", {.anchor = {0, 1}, .position = {0, -24}, .size = {-40, 40}, .stretchTo = engine::Vec2{1, 1}});
    // Matched to COLUMNS by index, and the loop runs to the size of COLUMNS: a column added there
    // without a caption here would read past the end of this array.
    const char* captions[] = {"Mã", "Thẻ", "Ngày đổi", "Ngày nạp", "Trạng thái"};
    for (std::size_t i = 0; i < std::size(COLUMNS); ++i)
        ui::label(header, COLUMNS[i].name,
                  {.anchor = {0, 0.5f}, .position = {COLUMNS[i].x, 0}, .size = {COLUMNS[i].width, 34}}, captions[i],
                  ui::type::CAPTION);
    engine::Node& rows =
        ui::node(panel, "itemList",
                 {.anchor = {0, 0}, .position = {0, -24}, .size = {-40, -68}, .stretchTo = engine::Vec2{1, 1}});
    auto& list = rows.add<ui::ListOf<Record>>();
    list.setRowBuilder([&self, &list](engine::Node& row) {
        buildRow(row);
        // The handler asks the list for the record at the moment of the tap instead of capturing
        // one, because the row is built once while the data bound to it can change.
        self.own(row.findChild("Button")->get<engine::Button>()->onClick([&self, &list, &row] {
            if (const Record* r = list.valueOf(row)) self.showPopup(*r);
        }));
        self.own(row.findChild("btNap")->get<engine::Button>()->onClick([&list, &row] {
            if (const Record* r = list.valueOf(row)) topUp(*r);
        }));
    });
    list.setRowSize({0, 64}).setSpacing(6);
    list.setRowBinder([](engine::Node& row, const Record& r) {
        CashoutRows::text(row, "id", std::to_string(r.id));
        CashoutRows::text(row, "telco", telcoText(r));
        // Child names and fields cross here: the child timePay, captioned "Ngày đổi", takes
        // timeCash, and the child time, captioned "Ngày nạp", takes timePay.
        CashoutRows::text(row, "timePay", r.timeCash);
        CashoutRows::text(row, "time", r.timePay);
        CashoutRows::text(row, "status", r.status);
    });
    self.itemList = &list;
    buildPopup(panel);
    self.popup = panel.findChild("popup");
    self.own(panel.findChild("popup/Box/Close")->get<engine::Button>()->onClick([&self] { self.closePopup(); }));
    self.own(panel.findChild("popup/Box/BtnNap")->get<engine::Button>()->onClick([&self] { self.napGold(); }));
    self.own(panel.findChild("popup/Box/BtnXoa")->get<engine::Button>()->onClick([&self] { self.xoaItem(); }));
    return self;
}

// Replaces the whole list; a message that cannot be read yields no records and so empties it.
void GetListCashOut::updateData(const std::string& text) {
    if (itemList) itemList->setData(recordsOf(text));
}

// Parses twice, because "data" is itself JSON held in a string. A failure at either level gives an
// empty result, and array entries that are not objects are skipped.
std::vector<GetListCashOut::Record> GetListCashOut::recordsOf(const std::string& text) {
    std::vector<Record> records;
    JSONParseResult message = JSONNode::parse(text);
    if (message && message.node().isObject()) {
        // Each record is filled by position, in the order of Record's fields; six of the eight are
        // strings, so a swapped pair would still compile.
        JSONParseResult data = JSONNode::parse(message.node().getString("data"));
        if (data && data.node().isArray())
            for (const JSONNode& e : data.node().items())
                if (e.isObject())
                    records.push_back({Gold::id(e, "ID"), e.getString("Telco"), Gold::amount(e, "Value"),
                                       e.getString("TimeCash"), e.getString("TimePay"), e.getString("Status"),
                                       e.getString("Serial"), e.getString("CardID")});
    }
    return records;
}

void GetListCashOut::addItem(Record record) {
    if (itemList) itemList->push(std::move(record));
}

// Copies the record, since a tapped row passes a reference into the list's data, which the next
// updateData() replaces while the popup may still be open.
void GetListCashOut::showPopup(const Record& record) {
    if (!popup) return;
    popup->setActive(true);
    shown = record;
    s_type = record.telco, s_serial = record.serial, s_pin = record.pin, idCard = record.id;
    CashoutRows::text(*popup, "Box/telco", telcoText(record));
    CashoutRows::text(*popup, "Box/serial", record.serial);
    CashoutRows::text(*popup, "Box/pin", record.pin);
}

void GetListCashOut::closePopup() {
    if (popup) popup->setActive(false);
}

// Only telco, serial and pin reach the top-up, and they come from the s_ fields, not from `shown`.
// The popup stays open.
void GetListCashOut::napGold() {
    Record card = shown;
    card.telco = s_type, card.serial = s_serial, card.pin = s_pin;
    topUp(card);
}

void GetListCashOut::topUp(const Record& record) {
    if (SuperScene* scene = SuperScene::instance())
        CardTopUp::request(*scene, {record.pin, record.serial, record.telco});
}

// The request goes out only from the dialog's positive answer. No row is removed here: the list
// changes when updateData() brings new records.
void GetListCashOut::xoaItem() {
    SuperScene* scene = SuperScene::instance();
    if (!scene) return;
    DialogInfo info = DialogInfo::OKCancelDialog();
    info.content = CONFIRM_DELETE;
    engine::Ref<GetListCashOut> self(this);
    // Copied now, so that the answer deletes the card the question was about even if idCard has
    // changed meanwhile.
    const Gold::Id id = idCard;
    // The dialog can outlive the panel and the scene: the request needs only the copied id, the
    // scene is looked up afresh, and the panel is touched only if it still exists.
    info.ePositive = [self, id] {
        if (SuperScene* current = SuperScene::instance())
            current->showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
        if (const auto& c = GameApplication::connection()) c->send(CommerceSends::deleteCashOut, id);
        if (self) self->closePopup();
    };
    scene->showDialog(info);
}
