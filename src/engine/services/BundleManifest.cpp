#include "engine/services/BundleManifest.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>
#include <set>

namespace engine {

std::optional<BundleManifest> BundleManifest::parse(const std::string& json, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<BundleManifest> {
        if (error) *error = "manifest not readable: " + why;
        return std::nullopt;
    };
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) return fail("not a JSON object");
    if (!doc.HasMember("format") || !doc["format"].IsInt() || doc["format"].GetInt() != FORMAT) {
        return fail("unknown format");
    }
    if (!doc.HasMember("bundles") || !doc["bundles"].IsObject()) return fail("no bundle list");
    BundleManifest manifest;
    for (auto it = doc["bundles"].MemberBegin(); it != doc["bundles"].MemberEnd(); ++it) {
        std::string name(it->name.GetString(), it->name.GetStringLength());
        const auto& v = it->value;
        if (!v.IsObject() || !v.HasMember("hash") || !v["hash"].IsString()) {
            return fail(fmt::format("bundle {} has no hash", name));
        }
        Bundle bundle;
        bundle.hash = v["hash"].GetString();
        if (v.HasMember("dependencies")) {
            if (!v["dependencies"].IsArray()) return fail(fmt::format("bundle {}: dependencies not a list", name));
            for (const auto& d : v["dependencies"].GetArray()) {
                if (!d.IsString()) return fail(fmt::format("bundle {}: a dependency is not a name", name));
                bundle.dependencies.emplace_back(d.GetString(), d.GetStringLength());
            }
        }
        manifest.bundles_[name] = std::move(bundle);
    }
    return manifest;
}

std::string BundleManifest::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("format");
    w.Int(FORMAT);
    w.Key("bundles");
    w.StartObject();
    for (const auto& [name, bundle] : bundles_) {
        w.Key(name.c_str());
        w.StartObject();
        w.Key("hash");
        w.String(bundle.hash.c_str());
        w.Key("dependencies");
        w.StartArray();
        for (const auto& d : bundle.dependencies) w.String(d.c_str());
        w.EndArray();
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    return buffer.GetString();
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

std::vector<std::string> BundleManifest::directDependencies(const std::string& name) const {
    auto it = bundles_.find(name);
    return it == bundles_.end() ? std::vector<std::string>() : it->second.dependencies;
}

std::vector<std::string> BundleManifest::allDependencies(const std::string& name) const {
    std::vector<std::string> order;
    std::set<std::string> visited{name};
    std::function<void(const std::string&)> visit = [&](const std::string& bundle) {
        for (const auto& d : directDependencies(bundle)) {
            if (!visited.insert(d).second) continue;
            visit(d);
            order.push_back(d);
        }
    };
    visit(name);
    return order;
}

}  // namespace engine
