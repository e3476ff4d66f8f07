/*
 * Chains the open scopes of a thread through outer_, with innermost as the head that keep() and
 * take() work on.
 */
#include "json/NestedDocuments.h"

#include <algorithm>

namespace {

thread_local NestedDocuments::Scope* innermost = nullptr;

}  // namespace

NestedDocuments::Scope::Scope() : outer_(innermost) {
    innermost = this;
}

// Scopes must close in the reverse order of opening, or innermost would point at one already gone.
NestedDocuments::Scope::~Scope() {
    innermost = outer_;
}

bool NestedDocuments::keeping() {
    return innermost != nullptr;
}

void NestedDocuments::keep(std::string_view text, JSONNode document) {
    if (!innermost || innermost->kept_.size() >= KEPT) return;
    innermost->kept_.emplace_back(std::string(text), std::move(document));
}

std::optional<JSONNode> NestedDocuments::take(std::string_view text) {
    if (!innermost) return std::nullopt;
    auto& kept = innermost->kept_;
    auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) { return entry.first == text; });
    if (it == kept.end()) return std::nullopt;
    // The document is moved out before erase() destroys its entry.
    std::optional<JSONNode> document(std::move(it->second));
    kept.erase(it);
    return document;
}

JSONParseResult NestedDocuments::parse(std::string_view text) {
    if (auto document = take(text)) return JSONParseResult::success(std::move(*document));
    return JSONNode::parse(text);
}
