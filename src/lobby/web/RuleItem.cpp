/*
 * Keeps a rules page's title and completed link, sharing the scheme rule with the news entries,
 * and escapes the title when writing it into a row.
 */
#include "lobby/web/RuleItem.h"

#include "engine/Node.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "lobby/web/News.h"

RuleItem::RuleItem(std::string title, std::string link)
    : title(std::move(title)), link(NewsItem::withScheme(std::move(link))) {}

void RuleItem::setView(engine::Node& row) const {
    if (engine::Node* text = row.findChild("title"))
        if (auto* label = text->get<engine::Text>()) label->setText(engine::Markup::escape(title));
}
