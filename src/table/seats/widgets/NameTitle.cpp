/*
 * Writes the shared name into the "Text" child of title, taking its own node when title is unset.
 */
#include "table/seats/widgets/NameTitle.h"

#include "engine/Node.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"

void NameTitle::start() {
    if (!title) title = node();
    if (engine::Node* label = title->findChild("Text"))
        if (auto* text = label->get<engine::Text>()) text->setText(engine::Markup::escape(name));
}
