/*
 * Turns manifest JSON into a map from bundle name to hash, size and dependencies, writes it back,
 * and answers lookups on it. Parsing is all or nothing: the first bad entry refuses the whole
 * manifest. Lookups of an unlisted name give an empty or zero value, which callers must treat as
 * unknown. The map is sorted by name, so listings and the JSON built from it follow name order and
 * not the order of adding.
 */
#include "engine/services/BundleManifest.h"

#include <fmt/format.h>

#include <set>

#include "json/JSONNode.h"
#include "json/JSONNumberText.h"

namespace engine {

std::optional<BundleManifest> BundleManifest::parse(const std::string& json, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<BundleManifest> {
        if (error) *error = "manifest not readable: " + why;
        return std::nullopt;
    };
    JSONParseResult parsed = JSONNode::parse(json);
    if (!parsed) return fail("not JSON: " + parsed.error());
    const JSONNode& doc = parsed.node();
    if (!doc.isObject()) return fail("not a JSON object");
    const JSONNode* format = doc.find("format");
    if (!format || !format->isNumber() || JSONNumberText::toInt32(format->text()) != FORMAT) {
        return fail("unknown format");
    }
    const JSONNode* list = doc.getObject("bundles");
    if (!list) return fail("no bundle list");
    // Checked before any entry is copied, so an oversized list costs no more than its parsing.
    if (list->size() > MAX_BUNDLES) {
        return fail(fmt::format("{} bundles listed, more than the {} a manifest may name", list->size(), MAX_BUNDLES));
    }
    BundleManifest manifest;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string& name = list->keys()[i];
        const JSONNode& entry = list->items()[i];
        // An entry that is not an object ends up with a null hash and is refused by the same test
        // as a missing one, so the lookups below can rely on an object.
        const JSONNode* hash = entry.isObject() ? entry.find("hash") : nullptr;
        if (!hash || !hash->isString()) return fail(fmt::format("bundle {} has no hash", name));
        Bundle bundle;
        bundle.hash = hash->text();
        if (const JSONNode* size = entry.find("size")) {
            const std::optional<std::int64_t> bytes = JSONNumberText::toInt64(size->text());
            // Zero is refused because a size of 0 stands for "not told" in Bundle; the test for a
            // positive count also makes the cast to unsigned below exact.
            if (!size->isNumber() || !bytes || *bytes <= 0)
                return fail(fmt::format("bundle {}: size not a count of bytes", name));
            bundle.size = static_cast<std::uint64_t>(*bytes);
        }
        if (const JSONNode* dependencies = entry.find("dependencies")) {
            if (!dependencies->isArray()) return fail(fmt::format("bundle {}: dependencies not a list", name));
            for (const JSONNode& d : dependencies->items()) {
                if (!d.isString()) return fail(fmt::format("bundle {}: a dependency is not a name", name));
                bundle.dependencies.push_back(d.text());
            }
        }
        manifest.bundles_[name] = std::move(bundle);
    }
    return manifest;
}

std::string BundleManifest::toJson() const {
    JSONNode list = JSONNode::object();
    for (const auto& [name, bundle] : bundles_) {
        JSONNode dependencies = JSONNode::array();
        for (const auto& d : bundle.dependencies) dependencies.append(d);
        JSONNode entry = JSONNode::object().add("hash", bundle.hash);
        // Left out when unknown: parse() refuses a size of 0, so writing it would make a manifest
        // that cannot be read back.
        if (bundle.size > 0) entry.add("size", bundle.size);
        list.add(name, std::move(entry).add("dependencies", std::move(dependencies)));
    }
    return JSONNode::object().add("format", FORMAT).add("bundles", std::move(list)).toStandardJson();
}

std::vector<std::string> BundleManifest::allBundles() const {
    std::vector<std::string> out;
    for (const auto& [name, bundle] : bundles_) out.push_back(name);
    return out;
}

std::vector<std::string> BundleManifest::allBundlesWithVariant() const {
    std::vector<std::string> out;
    for (const auto& [name, bundle] : bundles_) {
        if (name.find('.') != std::string::npos) out.push_back(name);
    }
    return out;
}

std::string BundleManifest::hash(const std::string& name) const {
    auto it = bundles_.find(name);
    return it == bundles_.end() ? std::string() : it->second.hash;
}

std::uint64_t BundleManifest::size(const std::string& name) const {
    auto it = bundles_.find(name);
    return it == bundles_.end() ? 0 : it->second.size;
}

std::vector<std::string> BundleManifest::directDependencies(const std::string& name) const {
    auto it = bundles_.find(name);
    return it == bundles_.end() ? std::vector<std::string>() : it->second.dependencies;
}

// Example: A needs B and C, and B needs C. The walk goes A, B, C; C finishes first, then B, and
// A's own link to C is skipped as visited, which gives C, B. If B needed A instead, that link
// would be skipped as well, since the starting name counts as visited from the outset.
std::vector<std::string> BundleManifest::allDependencies(const std::string& name) const {
    // Depth first on a stack of its own: a manifest comes from the content host, and a chain of bundles as long
    // as it likes must not take the call stack with it.
    static const std::vector<std::string> NONE;
    auto dependenciesOf = [&](const std::string& bundle) -> const std::vector<std::string>& {
        auto it = bundles_.find(bundle);
        // An unlisted dependency counts as having none but still enters the order; its hash() is
        // empty, so BundleSource refuses it by name instead of it going unnoticed.
        return it == bundles_.end() ? NONE : it->second.dependencies;
    };
    // One bundle on the current path, with the index of the dependency to look at next. The
    // pointers refer to strings and lists in the map, to the caller's name or to NONE, none of
    // which change during the walk.
    struct Step {
        const std::string* bundle;
        const std::vector<std::string>* dependencies;
        std::size_t next;
    };
    std::vector<std::string> order;
    std::set<std::string> visited{name};
    std::vector<Step> path{{&name, &dependenciesOf(name), 0}};
    while (!path.empty()) {
        Step& top = path.back();
        if (top.next < top.dependencies->size()) {
            // The index moves on before the push below, which may reallocate `path` and leave
            // `top` dangling. `d` refers to the manifest's own string, so it survives that.
            const std::string& d = (*top.dependencies)[top.next++];
            if (visited.insert(d).second) path.push_back({&d, &dependenciesOf(d), 0});
            continue;
        }
        const std::string* done = top.bundle;
        path.pop_back();
        // The path is empty only once the starting bundle itself is popped, which keeps it out of
        // its own dependency list.
        if (!path.empty()) order.push_back(*done);
    }
    return order;
}

}  // namespace engine
