/*
 * Builds the name and value rows of a web-service request, and a standard list of them read from
 * the current session at the moment of the call.
 */
#include "session/HTTPPOSTParam.h"

#include "json/JSONNode.h"
#include "session/SessionContext.h"

JSONNode HTTPPOSTParam::createParam(const std::string& param, const std::string& value) {
    return JSONNode::object().add("param", param).add("value", value);
}

// Without this overload a string literal would pick the bool one, since pointer to bool is a
// built-in conversion and std::string a user-defined one.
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
    const SessionContext& app = SessionContext::current();
    return JSONNode::array()
        .append(createParam("bundleID", app.bundleID()))
        .append(createParam("version", app.versionName()))
        .append(createParam("operatorID", std::to_string(app.operatorID())))
        .append(createParam("publisher", app.publisher()))
        .append(createParam("os", "lumo_android"))
        .append(createParam("encode", app.encode()));
}
