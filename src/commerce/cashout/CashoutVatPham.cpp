#include "commerce/cashout/CashoutVatPham.h"

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "commerce/DocumentPicture.h"
#include "commerce/cashout/CashoutRows.h"
#include "engine/Node.h"
#include "ui/Build.h"
#include "engine/widgets/Button.h"
#include "engine/services/SpriteImage.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "json/JSONNode.h"
#include "session/User.h"
#include "texts/Strings.h"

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
            const User& user = GameApplication::user();
            scene->showInfoDialog(engine::Markup::escape(answerFor(*item, user.ag, user.vip)));
        }));
    });
    list.setRowSize({0, CashoutRows::CATALOGUE_ROW.y}).setLanes(4).setSpacing(14, 18).setPadding(8, 8);
    list.setRowBinder([&self](engine::Node& row, const Item& item) {
        CashoutRows::text(row, "vnd", item.name);
        CashoutRows::text(row, "gold", BaseUtils::formatCurrency(item.cost) + " " + GameApplication::COIN);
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
    engine::Ref<CashoutVatPham> self(this);
    scene->doHTTPRequest(
        GameApplication::url_cashout_vatpham(),
        [self](const std::string& reply) {
            JSONParseResult parsed = JSONNode::parse(reply);
            if (!self || !parsed || !parsed.node().isArray()) return;
            for (const JSONNode& e : parsed.node().items()) {
                if (!e.isObject()) continue;
                self->addItem({e.getString("name"), e.getString("type"), CashoutRows::number(e, "cost"), CashoutRows::number(e, "minag"),
                               CashoutRows::number(e, "minvip"), e.getString("ok"), e.getString("false"), e.getString("false2")});
            }
        },
        [] {
            if (SuperScene* current = SuperScene::instance())
                current->showToast(Strings::instance()->common_network_error());
        },
        true);
}

void CashoutVatPham::addItem(Item item) {
    if (gridView) gridView->push(std::move(item));
}

std::string CashoutVatPham::answerFor(const Item& item, std::int64_t gold, int vip) {
    if (vip < item.minvip) return Utils::getlocalstring(item.vipTooLow) + std::to_string(item.minvip);
    // In 64 bits: a large price or a negative balance cannot wrap round into a pass.
    if (gold - static_cast<std::int64_t>(item.cost) >= item.minag)
        return Utils::replaceAll(Utils::getlocalstring(item.ok), "%mobile%", GameApplication::HOTLINE);
    std::string text = Utils::replaceAll(Utils::getlocalstring(item.notEnoughGold), "%minag%", std::to_string(item.minag));
    return Utils::replaceAll(text, "%GOLD%", GameApplication::COIN);
}
