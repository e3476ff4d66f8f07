/*
 * Lists prizes and answers a press with a message; no exchange request is sent from here. start()
 * fetches the catalogue into an empty list, itemsOf() turns the reply into items, and addItem()
 * pushes them to the list, whose binder fills each row and may start a picture fetch. A press
 * hands the row's item with the user's gold and VIP level to answerFor(), which picks the wording.
 */
#include "commerce/cashout/CashoutVatPham.h"

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "base/GoldRead.h"
#include "commerce/DocumentPicture.h"
#include "commerce/cashout/CashoutRows.h"
#include "engine/Node.h"
#include "engine/services/SpriteImage.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "json/JSONNode.h"
#include "session/User.h"
#include "texts/Strings.h"
#include "ui/Build.h"

CashoutVatPham& CashoutVatPham::make(engine::Node& panel) {
    auto& self = panel.add<CashoutVatPham>();
    engine::Node& grid = ui::node(panel, "gridView", ui::Place::fill(10));
    auto& list = grid.add<ui::ListOf<Item>>();
    list.setRowBuilder([&self, &list](engine::Node& row) {
        CashoutRows::buildCatalogueRow(row);
        self.own(CashoutRows::button(row).onClick([&list, &row] {
            const Item* item = list.valueOf(row);
            SuperScene* scene = SuperScene::instance();
            if (!item || !scene) return;
            // Gold and VIP level are read at the press, so the answer follows the balance of that
            // moment and not the one at loading.
            const User& user = GameApplication::user();
            scene->showInfoDialog(engine::Markup::escape(answerFor(*item, user.ag, user.vip)));
        }));
    });
    list.setRowSize({0, CashoutRows::CATALOGUE_ROW.y}).setLanes(4).setSpacing(14, 18).setPadding(8, 8);
    list.setRowBinder([&self](engine::Node& row, const Item& item) {
        CashoutRows::text(row, "vnd", item.name);
        CashoutRows::text(row, "gold", BaseUtils::formatCurrency(item.cost) + " " + GameApplication::COIN);
        // Set before the fetch starts, so a prize with no picture, or one whose fetch brings none,
        // still shows the gift.
        CashoutRows::logo(row, "cashout_gift");
        // The prize's own picture replaces the gift when it arrives (only over http or https, within limits).
        engine::Ref<engine::Image> logo(row.findChild("logo") ? row.findChild("logo")->get<engine::Image>() : nullptr);
        if (SuperScene* scene = SuperScene::instance(); scene && !item.picture.empty())
            scene->startRoutine(DocumentPicture::fetch(item.picture, [logo](auto picture) {
                if (picture && logo) logo->setSprite(picture->name);
            }));
    });
    self.gridView = &list;
    return self;
}

void CashoutVatPham::start() {
    // Built once: a panel already filled is not fetched again.
    if (gridView && gridView->count() > 0) return;
    getData();
}

void CashoutVatPham::getData() {
    SuperScene* scene = SuperScene::instance();
    if (!scene) return;
    // Tested in the callback, since the panel may be destroyed before the reply comes.
    engine::Ref<CashoutVatPham> self(this);
    scene->doHTTPRequest(
        GameApplication::url_cashout_vatpham(),
        [self](const std::string& reply) {
            if (!self) return;
            // The temporary vector lives until the loop ends, so its items can be moved out one by
            // one.
            for (Item& item : itemsOf(reply)) self->addItem(std::move(item));
        },
        [] {
            if (SuperScene* current = SuperScene::instance())
                current->showToast(Strings::instance()->common_network_error());
        },
        true);
}

std::vector<CashoutVatPham::Item> CashoutVatPham::itemsOf(const std::string& reply) {
    std::vector<Item> items;
    JSONParseResult parsed = JSONNode::parse(reply);
    if (!parsed || !parsed.node().isArray()) return items;
    for (const JSONNode& e : parsed.node().items()) {
        // One malformed entry is passed over and the others are still listed.
        if (!e.isObject()) continue;
        items.push_back({e.getString("name"), e.getString("type"), Gold::amount(e, "cost"), Gold::amount(e, "minag"),
                         Gold::clamp(Gold::amount(e, "minvip")), e.getString("ok"), e.getString("false"),
                         e.getString("false2")});
    }
    return items;
}

void CashoutVatPham::addItem(Item item) {
    if (gridView) gridView->push(std::move(item));
}

// The VIP level is tested first, so a user short of both hears only about the level. The gold test
// is on what remains after paying: with a cost of 50000 and a minag of 10000, a balance of 60000
// passes and 59999 does not.
std::string CashoutVatPham::answerFor(const Item& item, std::int64_t gold, int vip) {
    if (vip < item.minvip) return Utils::getlocalstring(item.vipTooLow) + std::to_string(item.minvip);
    // In 64 bits: a large price or a negative balance cannot wrap round into a pass.
    if (Gold::sum(gold, -item.cost) >= item.minag)
        return Utils::replaceAll(Utils::getlocalstring(item.ok), "%mobile%", GameApplication::HOTLINE);
    // The amount goes in as plain digits, 10000 for instance, without the formatting the row's
    // price has.
    std::string text =
        Utils::replaceAll(Utils::getlocalstring(item.notEnoughGold), "%minag%", std::to_string(item.minag));
    return Utils::replaceAll(text, "%GOLD%", GameApplication::COIN);
}
