/*
 * Shows a text over its node and counts the time since; each show() starts the count again from
 * zero. Once it passes LIMIT, fixedUpdate() hides the node and shows the network error as a toast,
 * if there is a scene.
 */
#include "lobby/rooms/ListWaiting.h"

#include "app/scene/SuperScene.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Text.h"
#include "texts/Strings.h"

void ListWaiting::show(const std::string& text) {
    if (content) content->setText(text);
    shownFor = 0;
    node().setActive(true);
}

void ListWaiting::dismiss() {
    node().setActive(false);
}

bool ListWaiting::isShown() const {
    return node().activeSelf();
}

void ListWaiting::fixedUpdate() {
    shownFor += engine::Time::fixedDeltaTime();
    if (shownFor <= LIMIT) return;
    dismiss();
    if (SuperScene* scene = SuperScene::instance()) scene->showToast(Strings::instance()->common_network_error());
}
