#include "app/dialogs/Toast.h"

#include "engine/Node.h"
#include "engine/widgets/Text.h"

void Toast::awake() {
    text = bind<engine::Text>("Text");
}

void Toast::setText(const std::string& content) {
    if (text) text->setText(content);
}

void Toast::setPlace(Place place) {
    engine::Transform& t = node().transform();
    // The top place stands clear of a table's information plate and its buttons at the top right.
    if (place == Place::Top) {
        t.setAnchor({0.5f, 1});
        t.setAnchoredPosition({0, -TOP_Y});
        t.setSizeDelta({TOP_WIDTH, t.sizeDelta().y});
    } else {
        t.setAnchor({0.5f, 0});
        t.setAnchoredPosition({0, BOTTOM_Y});
        t.setSizeDelta({WIDTH, t.sizeDelta().y});
    }
}
