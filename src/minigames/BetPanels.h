#pragma once
// What the football and lottery panels build alike: a list view over a record, a heading row of column
// captions, texts in a row by child name, and the translucent band behind every other row.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Gold.h"
#include "engine/Math.h"
#include "ui/Build.h"
#include "ui/ListView.h"

namespace engine {
class Node;
}

namespace BetPanels {

// A column of a row or heading: its left edge from the row's left and its width.
struct Column {
    float x = 0, width = 0;
    // The place of a child that fills this column of a row `height` high.
    ui::Place place(float height) const;
};

// A scrolling list under `parent` at `place`, rows `rowHeight` high made by `build`.
ui::ListView& list(engine::Node& parent, const std::string& name, const ui::Place& place, float rowHeight,
                   ui::ListView::RowBuilder build);
// The heading of a list: the captions over their columns, on the palette's heading band.
engine::Node& heading(engine::Node& parent, const ui::Place& place,
                      const std::vector<std::pair<std::string, Column>>& captions);

// The text of the child `name` of `row` (a text on the child itself, or inside a button the child "Text").
void setText(engine::Node& row, std::string_view name, std::string text);
std::string textOf(const engine::Node& row, std::string_view name);
// A text from the web services, shown as written: every text widget reads colour markup, so it is escaped.
void setOutsideText(engine::Node& row, std::string_view name, const std::string& text);

// The row's background: black at `alpha` (of 255), or clear at 0.
void band(engine::Node& row, int alpha);

// An amount of gold in full with the currency word: "2,500,000 Gold".
std::string goldText(Gold::Amount ag);

// The waiting overlay's text, shown behind a request or a bet.
void showWaiting();

// A GET of `url` through the current scene, behind the waiting overlay; `done` gets the reply, and a failure
// shows the network toast. Nothing happens without a scene or an address.
void fetch(const std::string& url, std::function<void(const std::string&)> done);

}  // namespace BetPanels
