#include "lobby/web/RuleItem.h"

#include "engine/Node.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"

RuleItem::RuleItem(std::string title, std::string link) : title(std::move(title)), link(std::move(link)) {
    // "http://" anywhere keeps the link as it is; so does https, which must not become "http://https://".
    if (this->link.find("http://") == std::string::npos && this->link.find("https://") == std::string::npos)
        this->link = "http://" + this->link;
}

void RuleItem::setView(engine::Node& row) const {
    if (engine::Node* text = row.findChild("title"))
        if (auto* label = text->get<engine::Text>()) label->setText(engine::Markup::escape(title));
}
