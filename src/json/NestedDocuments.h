#pragma once
// Documents that travel as JSON text inside a text member of a message (a table message's "data"), parsed once
// per routed message. The log line's redaction must parse such a document to find its secrets; it leaves the
// parse here, and the row that reads the member takes it instead of parsing the text again.
//
//   NestedDocuments::Scope routed;                      // the router, around one message's log line and rows
//   NestedDocuments::keep(text, std::move(document));   // the redaction, after reading it
//   JSONParseResult data = NestedDocuments::parse(message.getString("data"));  // a row: taken, or parsed now
//
// Kept documents are matched by their whole text, so a row that changed the member gets the parse of its own
// text. Each is handed out once (the taker may change it): a second reader of the same text parses it anew.
// Outside a scope nothing is kept; a scope drops what no row took, and keeps at most KEPT of them. Each thread
// has its own scopes; an inner scope (a row routing another message) hides the outer one's documents while it
// lasts.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/JSONNode.h"

class NestedDocuments {
  public:
    static constexpr std::size_t KEPT = 4;

    class Scope {
      public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        friend class NestedDocuments;
        std::vector<std::pair<std::string, JSONNode>> kept_;
        Scope* outer_;
    };

    // Whether a scope is open on this thread (a parse given to keep() would be kept).
    static bool keeping();
    // Keeps the parse of `text` for the innermost scope; nothing outside a scope or past KEPT.
    static void keep(std::string_view text, JSONNode document);
    // The kept parse of exactly this text, handed out once; none when nothing kept it.
    static std::optional<JSONNode> take(std::string_view text);
    // The kept parse of the text, or the text parsed now.
    static JSONParseResult parse(std::string_view text);
};
