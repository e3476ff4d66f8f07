#pragma once
// A shared user-interface object of a scene (its dialog, waiting overlay or toast) kept in a layer of its own in
// the modal stack. Showing and hiding it switches that layer on and off, so a hidden one neither draws, blocks the
// pointer nor takes Escape; a panel outside any layer (a template placed by hand) switches its own node.
#include <string>

#include "engine/Behaviour.h"
#include "ui/ModalStack.h"

class ModalPanel : public engine::Behaviour {
  public:
    // Opens the template at `path` in a new layer of `kind`, hidden, and gives its panel of type T; none (and a
    // logged error) for an unknown path or a template without a T on its root.
    template <class T>
    static T* open(const std::string& path, const ui::ModalKind& kind, ui::ModalOptions options = {}) {
        ModalPanel* panel = openPanel(path, kind, std::move(options));
        T* typed = dynamic_cast<T*>(panel);
        if (panel && !typed) panel->layer().close();
        return typed;
    }

    void attachLayer(ui::Modal layer) { layer_ = std::move(layer); }
    const ui::Modal& layer() const { return layer_; }
    bool isShown() const;
    void setShown(bool shown);
    // Puts the layer above the others of its kind.
    void bringToFront();

  private:
    static ModalPanel* openPanel(const std::string& path, const ui::ModalKind& kind, ui::ModalOptions options);

    ui::Modal layer_;
};
