/*
 * Fills the banner view in two stages. The call itself resets the counters, hides the buttons and
 * starts the picture loads through the current scene; each button is then sized, placed, labelled
 * and made clickable in the callback of its own picture. The callbacks share one arrival counter,
 * which decides when the close button appears. A click on a banner button hides the whole view.
 */
#include "app/scene/BannerScene.h"

#include <algorithm>

#include "app/GameApplication.h"
#include "app/records/BannerData.h"
#include "app/scene/SuperScene.h"
#include "engine/Node.h"
#include "engine/services/SpriteImage.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

void BannerScene::showBanner(int bannerIndex) {
    index = bannerIndex;
    const auto& list = GameApplication::bannerData;
    // A null entry in the list is refused like a bad index; the view then keeps what it showed,
    // though `index` has already changed.
    if (bannerIndex < 0 || static_cast<std::size_t>(bannerIndex) >= list.size() || !list[bannerIndex]) return;
    const BannerData& banner = *list[bannerIndex];
    // Extra items are ignored: a banner with five gives n = 3.
    const int n = std::min<int>(static_cast<int>(banner.arrValue_type20.size()), MAX_BUTTONS);
    arrived_ = 0;
    expected_ = n;
    SuperScene* scene = SuperScene::instance();
    if (bg && scene)
        scene->loadImage(banner.url, bg.get(), [image = bg](std::shared_ptr<const engine::SpriteImage>) {
            if (image) image->setColour(engine::Colour::white());
        });
    // Every slot is hidden first, labels included, so a banner with fewer buttons or texts shows
    // nothing left from the one before.
    for (auto& button : buttons) {
        if (!button) continue;
        button->node().setActive(false);
        for (const char* part : {"values", "bonus", "cost"})
            if (engine::Node* child = button->node().findChild(part)) child->setActive(false);
    }
    if (close) close->node().setActive(false);
    for (int k = 0; k < n && k < static_cast<int>(buttons.size()); ++k) {
        engine::Ref<engine::Button> button = buttons[k];
        if (!button || !scene) continue;
        // Copied, because the callback uses the item after this call has returned and must not
        // depend on the list still holding it.
        BannerItem item = banner.arrValue_type20[k];
        const bool allowClose = banner.allowClose;
        auto* image = button->node().get<engine::Image>();
        scene->loadImage(item.btn, image,
                         [this, button, item, allowClose](std::shared_ptr<const engine::SpriteImage> p) {
                             // Counted before the button is tested, so a button destroyed
                             // meanwhile still counts; with three expected, the third arrival
                             // shows the close button.
                             if (++arrived_ == expected_ && allowClose && close) close->node().setActive(true);
                             if (!button) return;
                             engine::Node& node = button->node();
                             node.setActive(true);
                             node.transform().setSize({static_cast<float>(p->width), static_cast<float>(p->height)});
                             // x is a fraction of the banner's width and y half the picture's
                             // height: x 0.5 with a picture 120 high gives (468.5, 60).
                             node.transform().setAnchoredPosition({item.pos.x * BANNER_WIDTH, p->height / 2.0f});
                             if (item.showTextButton) {
                                 const std::pair<const char*, const std::string*> parts[] = {
                                     {"values", &item.value}, {"bonus", &item.bonus}, {"cost", &item.cost}};
                                 for (auto [name, text] : parts) {
                                     engine::Node* child = node.findChild(name);
                                     if (!child || text->empty()) continue;
                                     if (auto* label = child->get<engine::Text>()) label->setText(*text);
                                     child->setActive(true);
                                 }
                             }
                             // Clears the handler of an earlier showing, so that handlers do not
                             // pile up on a reused button.
                             button->removeAllListeners();
                             button->own(button->onClick([this] { exitBanner(); }));
                         });
    }
}

void BannerScene::exitBanner() {
    if (node().activeSelf()) node().setActive(false);
}
