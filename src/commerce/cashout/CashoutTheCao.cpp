/*
 * Fills a grid with phone cards and turns a press into an exchange request. start() hands a static
 * routine to the scene; it fetches the carrier logos if none are held yet, then calls useLogos()
 * before getData(), so that rows are bound with the final logo names. The catalogue reply goes
 * through itemsOf() and addItem() into the list. A press leads to choose(), which sends the
 * request only once the user confirms.
 */
#include "commerce/cashout/CashoutTheCao.h"

#include "app/GameApplication.h"
#include "app/dialogs/DialogInfo.h"
#include "app/records/ScreenState.h"
#include "app/scene/SuperScene.h"
#include "app/tracking/KWOFBEvent.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "commerce/CommerceSends.h"
#include "commerce/DocumentPicture.h"
#include "commerce/cashout/CashoutRows.h"
#include "engine/Node.h"
#include "engine/services/SpriteImage.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

const Strings& texts() {
    return *Strings::instance();
}

}  // namespace

CashoutTheCao& CashoutTheCao::make(engine::Node& panel) {
    auto& self = panel.add<CashoutTheCao>();
    engine::Node& grid = ui::node(panel, "gridView", ui::Place::fill(10));
    auto& list = grid.add<ui::ListOf<Item>>();
    // The builder runs before a row has an item, so the click asks the list what the row holds at
    // the moment of the press instead of capturing an item.
    list.setRowBuilder([&self, &list](engine::Node& row) {
        CashoutRows::buildCatalogueRow(row);
        self.own(CashoutRows::button(row).onClick([&self, &list, &row] {
            if (const Item* item = list.valueOf(row)) self.choose(*item);
        }));
    });
    list.setRowSize({0, CashoutRows::CATALOGUE_ROW.y}).setLanes(4).setSpacing(14, 18).setPadding(8, 8);
    list.setRowBinder([&self](engine::Node& row, const Item& item) {
        CashoutRows::text(row, "vnd", BaseUtils::formatCurrency(item.value));
        CashoutRows::text(row, "gold", BaseUtils::formatCurrency(item.cost) + " " + GameApplication::COIN);
        CashoutRows::logo(row, self.logoOf(item.type));
    });
    self.gridView = &list;
    return self;
}

void CashoutTheCao::start() {
    SuperScene* scene = SuperScene::instance();
    if (!scene) return;
    // Run by the scene, not by this panel, so that the shared logos go on loading if the panel
    // goes away meanwhile.
    scene->startRoutine(downloadSprite(this));
}

engine::Routine CashoutTheCao::downloadSprite(engine::Ref<CashoutTheCao> self) {
    auto& held = GameApplication::list_sprite_cashout;
    // The first address decides for all three: when it is empty nothing is fetched and the default
    // logo names stay. A list already filled is used as it is.
    if (!GameApplication::boot.url_u_vt.empty() && held.empty()) {
        if (SuperScene* scene = SuperScene::instance())
            scene->showWaittingDialog(texts().common_waitingdialog_loading());
        Debug::LogError("size ===> 3");
        co_await engine::nextFrame();
        for (const std::string* address :
             {&GameApplication::boot.url_u_vt, &GameApplication::boot.url_u_mb, &GameApplication::boot.url_u_vn}) {
            std::shared_ptr<engine::SpriteImage> picture;
            co_await DocumentPicture::fetch(*address, [&picture](auto p) { picture = std::move(p); });
            // Pushed even when null, because the position in the list stands for the carrier. If
            // the second fetch brings nothing, the third picture must still land at index 2.
            held.push_back(std::move(picture));
        }
        if (SuperScene* scene = SuperScene::instance()) {
            scene->dismissDialog();
            scene->dismissWaittingDialog();
        }
    }
    // The panel may have been destroyed during the waits; the logos stay held for the next one.
    if (!self) co_return;
    self->useLogos();
    self->getData();
}

// The order here must match the order of the addresses in downloadSprite(). A null or absent
// picture leaves that carrier's default name in place.
void CashoutTheCao::useLogos() {
    const auto& held = GameApplication::list_sprite_cashout;
    std::string* logos[3] = {&Viettel, &Mobifone, &Vinaphone};
    for (std::size_t i = 0; i < 3 && i < held.size(); ++i)
        if (held[i]) *logos[i] = held[i]->name;
}

void CashoutTheCao::getData() {
    SuperScene* scene = SuperScene::instance();
    if (!scene) return;
    // The reply may arrive after the panel is gone, so the callback holds a reference it can test
    // rather than a bare this.
    engine::Ref<CashoutTheCao> self(this);
    scene->doHTTPRequest(
        GameApplication::url_cashout_thecao(),
        [self](const std::string& reply) {
            if (!self) return;
            Debug::LogError("co vao day k");
            for (const Item& item : itemsOf(reply)) self->addItem(item.value, item.type, item.cost);
        },
        [] {
            if (SuperScene* current = SuperScene::instance()) current->showToast(texts().common_network_error());
        },
        true);
}

std::vector<CashoutTheCao::Item> CashoutTheCao::itemsOf(const std::string& reply) {
    std::vector<Item> items;
    JSONParseResult parsed = JSONNode::parse(reply);
    if (!parsed || !parsed.node().isArray()) return items;
    // Entries that are not objects are skipped without dropping the rest; the catalogue's order is
    // kept.
    for (const JSONNode& entry : parsed.node().items())
        if (entry.isObject())
            items.push_back({Gold::amount(entry, "name"), entry.getString("type"), Gold::amount(entry, "cost")});
    return items;
}

// Adds to what the list already holds: nothing here clears it, so a second getData() would show
// the cards twice.
void CashoutTheCao::addItem(Gold::Amount value, const std::string& type, Gold::Amount cost) {
    if (gridView) gridView->push({value, type, cost});
}

std::string CashoutTheCao::logoOf(const std::string& type) const {
    if (type == "VIETTEL") return Viettel;
    if (type == "MOBIFONE") return Mobifone;
    if (type == "VINAPHONE") return Vinaphone;
    // An empty name makes CashoutRows::logo() hide the picture for an unknown carrier.
    return {};
}

void CashoutTheCao::choose(const Item& item) {
    SuperScene* scene = SuperScene::instance();
    if (!scene) return;
    // Copied because the dialog may be answered after the list's item has changed or gone.
    const Item chosen = item;
    // Both are written before the confirmation and stay set after a cancel. The request does not
    // read them; it carries the copied value and type.
    ScreenState::cashoutValue = BaseUtils::formatNumber(item.value) + "VND";
    ScreenState::cashoutType = item.type;
    KWOFBEvent::log(KWOFBEvent::LumoCashOutBlock);
    DialogInfo info = DialogInfo::OKCancelDialog();
    info.content = CONFIRM;
    info.ePositive = [chosen] {
        if (SuperScene* current = SuperScene::instance())
            current->showWaittingDialog(texts().common_waitingdialog_loading());
        if (const auto& c = GameApplication::connection()) c->send(CommerceSends::cashOut, chosen.value, chosen.type);
        KWOFBEvent::log(KWOFBEvent::LumoCashOutConfirm);
    };
    scene->showDialog(info);
}
