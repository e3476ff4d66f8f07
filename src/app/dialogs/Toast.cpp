#include "app/dialogs/Toast.h"

#include "engine/widgets/Text.h"

void Toast::awake() {
    text = bind<engine::Text>("Text");
}

void Toast::setText(const std::string& content) {
    if (text) text->setText(content);
}
