/*
 * Ties a panel to the modal layer that holds it: openPanel pushes the layer, takes the panel from
 * the first child of its root and hands it back hidden, and setShown and isShown then work through
 * that root.
 */
#include "app/dialogs/ModalPanel.h"

#include "base/Debug.h"
#include "engine/Node.h"

bool ModalPanel::isShown() const {
    if (!node().activeSelf()) return false;
    engine::Node* root = layer_.node();
    return !layer_.isOpen() || (root && root->activeSelf());
}

void ModalPanel::setShown(bool shown) {
    if (engine::Node* root = layer_.node()) {
        root->setActive(shown);
        if (shown) node().setActive(true);
        return;
    }
    node().setActive(shown);
}

void ModalPanel::bringToFront() {
    if (layer_.isOpen()) ui::ModalStack::current().raise(layer_);
    node().setAsLastSibling();
}

ModalPanel* ModalPanel::openPanel(const std::string& path, const ui::ModalKind& kind, ui::ModalOptions options) {
    ui::Modal layer = ui::ModalStack::current().push(kind, path, std::move(options));
    engine::Node* root = layer.node();
    if (!root) return nullptr;
    ModalPanel* panel = root->childCount() ? root->childAt(0).get<ModalPanel>() : nullptr;
    if (!panel) {
        Debug::LogError("template \"" + path + "\" holds no panel of the shell");
        layer.close();
        return nullptr;
    }
    // Attached before the hiding: without its layer, setShown would switch off the panel's own
    // node instead.
    panel->attachLayer(layer);
    panel->setShown(false);
    return panel;
}
