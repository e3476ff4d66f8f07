#pragma once
// A seat's chat bubble ("prefabs/PlayersChat"): its lines stack from the top, each made from the line template
// ("prefabs/PlayersChatItem", with PlayersItemChatAutoDismiss), and the bubble grows with them. Each line goes
// SHOW_SECONDS after it came; the bubble hides SHOW_SECONDS after its last line came, and shows again with the next.
// A line wraps inside the bubble, up to MAX_ROWS rows.
// The times run on the fixed step.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

class PlayersChatAutoDismiss : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "prefabs/PlayersChat";
    static constexpr const char* ITEM_TEMPLATE = "prefabs/PlayersChatItem";
    static constexpr float SHOW_SECONDS = 5;
    static constexpr float WIDTH = 236;
    static constexpr float PADDING = 12;
    // The tail under the bubble.
    static constexpr float TAIL = 10;
    static constexpr float LINE_SPACING = 2;
    // A bubble holds its last MAX_LINES lines (the oldest go first), each of at most MAX_CHARS characters and
    // MAX_ROWS rows: a flood of lines or one of megabytes stays a bubble.
    static constexpr std::size_t MAX_LINES = 4;
    static constexpr std::size_t MAX_CHARS = 200;
    static constexpr std::size_t MAX_ROWS = 4;

    std::string PFPlayersChatItem = ITEM_TEMPLATE;
    float showedTime = 0;

    void start() override { showedTime = 0; }
    void fixedUpdate() override;
    // Lines that went close up.
    void lateUpdate() override { layout(); }

    // One more line (the text is shown literally).
    void addContent(const std::string& content);
    // Lines still in the bubble.
    std::size_t lineCount() const;
    // The anchored place nearest to `wanted` at which the whole bubble (about its pivot) stays on the screen.
    static engine::Vec2 onScreen(const engine::Node& bubble, engine::Vec2 wanted);
    // Stacks the lines and fits the bubble round them.
    void layout();
};
