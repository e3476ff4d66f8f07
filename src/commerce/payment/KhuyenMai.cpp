/*
 * Builds the promotion badge and sets its visibility from the discount flag when it awakes.
 */
#include "commerce/payment/KhuyenMai.h"

#include "app/records/PaymentManager.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "ui/Build.h"

KhuyenMai& KhuyenMai::make(engine::Node& owner) {
    engine::Node& badge =
        ui::image(owner, "KhuyenMai", {.anchor = {1, 1}, .position = {-14, -6}, .size = {74, 40}}, "badge_km").node();
    ui::image(badge, "goMask", ui::Place::fill(), "badge_km_shine");
    ui::label(badge, "goText", ui::Place::fill(2), "KM", ui::type::CAPTION.withColour(ui::palette::WHITE).withSize(20));
    return badge.add<KhuyenMai>();
}

// The badge's own node stays active; only its picture is disabled, while the two children are
// switched off as nodes. They are looked up by the names given in make(), so both places must
// agree.
void KhuyenMai::awake() {
    const bool on = PaymentManager::discount;
    Debug::Log(std::string("Check show Khuyen mai: ") + (on ? "True" : "False"));
    if (auto* image = node().get<engine::Image>()) image->setEnabled(on);
    for (const char* child : {"goText", "goMask"})
        if (engine::Node* n = node().findChild(child)) n->setActive(on);
}
