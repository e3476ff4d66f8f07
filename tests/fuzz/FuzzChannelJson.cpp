// The JSON reader of channel messages, web replies and local files. What it reads comes back whole through the
// standard JSON writer, and the channel writer takes any tree it made.
#include "FuzzSupport.h"
#include "json/JSONNode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JSONParseResult parsed = JSONNode::parse(fuzz::text(data, size));
    if (!parsed) {
        fuzz::check(!parsed.error().empty() && parsed.errorOffset() <= size + 3, "a failure without its reason");
        return 0;
    }
    const JSONNode& tree = parsed.node();
    (void)tree.toChannelText();
    const std::string standard = tree.toStandardJson();
    JSONParseResult again = JSONNode::parse(standard);
    fuzz::check(again.ok(), "standard JSON the writer made does not parse");
    fuzz::check(again.node() == tree, "a tree changed through the standard JSON writer");
    fuzz::check(again.node().toStandardJson() == standard, "the standard JSON of a tree is not stable");
    return 0;
}
