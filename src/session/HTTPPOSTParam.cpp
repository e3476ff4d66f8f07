#include "session/HTTPPOSTParam.h"

#include "app/GameApplication.h"
#include "session/json/JSONNode.h"

JSONNode HTTPPOSTParam::createParam(const std::string& param, const std::string& value) {
    return JSONNode::object().add("param", param).add("value", value);
}

JSONNode HTTPPOSTParam::createParam(const std::string& param, const char* value) {
    return createParam(param, std::string(value));
}

JSONNode HTTPPOSTParam::createParam(const std::string& param, int value) {
    return JSONNode::object().add("param", param).add("value", value);
}

JSONNode HTTPPOSTParam::createParam(const std::string& param, bool value) {
    return JSONNode::object().add("param", param).add("value", value);
}

JSONNode HTTPPOSTParam::defaultParameters() {
    return JSONNode::array()
        .append(createParam("bundleID", GameApplication::bundleID()))
        .append(createParam("version", GameApplication::versionname))
        .append(createParam("operatorID", std::to_string(GameApplication::operatorID)))
        .append(createParam("publisher", GameApplication::referrer()))
        .append(createParam("os", "lumo_android"))
        .append(createParam("encode", GameApplication::ENCODE));
}
