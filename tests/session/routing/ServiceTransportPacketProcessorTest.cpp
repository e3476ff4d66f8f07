// The service router: one log line per message with its secrets taken out, one row per message chosen by "evt"
// and state, one more line for a message no row runs for, and a failing handler that stops nothing else.
#include "session/routing/ServiceTransportPacketProcessor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Text.h"
#include "protocol/packets/SessionPackets.h"
#include "session/SessionTestSupport.h"

using session_test::LogLines;

namespace {

// Each state is a bit of its own, so a row can allow several with "|". State 0 is the bit 0x1,
// which is how the log prints it.
constexpr RouteStates SIGNED_OUT = routeState(0);
constexpr RouteStates SIGNED_IN = routeState(1);
constexpr RouteStates AT_TABLE = routeState(2);

using Calls = std::vector<std::string>;

class ServiceRouterTest : public ::testing::Test {
  protected:
    // The state the provider answers.
    RouteStates current = SIGNED_IN;
    // Declared after the state it reads, so it is destroyed first and the provider never answers
    // from a member that is gone.
    engine::Subscription provider = ServiceTransportPacketProcessor::setStateProvider([this] { return current; });
    Calls calls;
};

TEST_F(ServiceRouterTest, EachMessageRunsItsRowOrLogsOneLineWhy) {
    // The first two rows name the states they run in; "boom" names none and so runs in any.
    engine::Subscription rows = ServiceTransportPacketProcessor::rows({
        {"changepass", [&](JSONNode& m) { calls.push_back("changepass " + std::to_string(m.getInt("error"))); },
         SIGNED_IN},
        {"uag", [&](JSONNode& m) { calls.push_back("uag " + std::to_string(m.getInt("ag"))); }, SIGNED_IN | AT_TABLE},
        {"boom", [&](const JSONNode&) { throw std::runtime_error("no balance"); }},
    });
    struct Case {
        std::string text;
        RouteStates state;
        Calls called;
        std::string note;  // the one line after the message's own; empty: none
    };
    // A refused password change is in the list because its line is logged although no row runs, so
    // the secrets must be taken out before routing and not by the handler.
    const std::vector<Case> cases = {
        {R"({"evt":"uag","ag":1500})", SIGNED_IN, {"uag 1500"}, ""},
        {R"({"evt":"uag","ag":7})", AT_TABLE, {"uag 7"}, ""},
        {R"({"evt":"changepass","error":1,"OP":"old-pw-1","NP":"new-pw-2"})",
         SIGNED_OUT,
         {},
         R"(ServiceTransportPacket: evt "changepass" not allowed in state 0x1)"},
        {R"({"evt":"changepass","error":1,"OP":"old-pw-1","NP":"new-pw-2"})", SIGNED_IN, {"changepass 1"}, ""},
        {R"({"evt":"nosuch","ag":1})", SIGNED_IN, {}, R"(ServiceTransportPacket: no row for evt "nosuch")"},
        {R"({"ag":1})", SIGNED_IN, {}, R"(ServiceTransportPacket: no row for evt "")"},
        {R"({"evt":"uag",)", SIGNED_IN, {}, "ServiceTransportPacket: not JSON ("},
        {R"(["uag"])", SIGNED_IN, {}, "ServiceTransportPacket: not a JSON object"},
        {R"({"evt":"boom"})", SIGNED_IN, {}, R"(ServiceTransportPacket: evt "boom" failed: no balance)"},
        // After a failure the next message routes as usual.
        {R"({"evt":"uag","ag":3})", SIGNED_IN, {"uag 3"}, ""},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so that the line count below covers this one message
        // only.
        LogLines log;
        calls.clear();
        current = c.state;
        ServiceTransportPacketProcessor::inject(c.text);
        EXPECT_EQ(calls, c.called) << c.text;
        const auto lines = log.all();
        // One line for a message that ran, two for one that did not or that failed. This has to be
        // an ASSERT, because the checks below index into the lines.
        ASSERT_EQ(lines.size(), c.note.empty() ? 1u : 2u) << c.text;
        EXPECT_NE(lines[0].find("ServiceTransportPacket: "), std::string::npos) << lines[0];
        if (!c.note.empty()) {
            EXPECT_NE(lines[1].find(c.note), std::string::npos) << lines[1];
        }
        // The password change's old and new password never reach the log.
        EXPECT_FALSE(log.contains("old-pw-1") || log.contains("new-pw-2")) << c.text;
    }
}

TEST_F(ServiceRouterTest, TheNewestTableAllowedInTheStateDecidesAndOnlyOneRowRuns) {
    // The name is captured by value, since each handler outlives the call that made it; the list
    // is reached by reference.
    auto record = [&](std::string who) { return [&, who](const JSONNode&) { calls.push_back(who); }; };
    // Two rows for the same "evt" in one table: the first one listed runs and the second is never
    // reached, so "application again" must not appear in the calls.
    engine::Subscription application =
        ServiceTransportPacketProcessor::rows({{"ca", record("application")}, {"ca", record("application again")}});
    // Registered later, so it is asked before the application's table, but it only answers at a
    // table.
    engine::Subscription screen = ServiceTransportPacketProcessor::rows({{"ca", record("screen"), AT_TABLE}});

    current = AT_TABLE;
    ServiceTransportPacketProcessor::inject(R"({"evt":"ca","data":"Bob"})");
    current = SIGNED_IN;  // the screen's row does not run here: the next table's does
    ServiceTransportPacketProcessor::inject(R"({"evt":"ca","data":"Bob"})");
    current = AT_TABLE;
    // The state is the one in which the screen's row ran before. With its table dropped, the same
    // message now falls through to the application's row.
    screen.reset();
    ServiceTransportPacketProcessor::inject(R"({"evt":"ca","data":"Bob"})");
    EXPECT_EQ(calls, (Calls{"screen", "application", "application"}));
}

TEST_F(ServiceRouterTest, TheServersPacketTextAndABuiltMessageReachTheSameRow) {
    // The row's key is text, yet it must also match the number 16 that the built message carries
    // under "evt".
    engine::Subscription rows = ServiceTransportPacketProcessor::rows(
        {{"16", [&](JSONNode& m) { calls.push_back(m.getString("N") + ": " + m.getString("M")); }}});
    const std::string text = R"({"evt":"16","N":"Bob","M":"xin chào"})";
    LogLines log;

    // The packet carries the JSON as raw bytes; its other fields play no part in choosing the row
    // here.
    game::io::protocol::ServiceTransportPacket packet(0, 0, "", 0, std::vector<uint8_t>(text.begin(), text.end()));
    ServiceTransportPacketProcessor::handleServiceTransportPacket(packet);
    ServiceTransportPacketProcessor::inject(text);
    ServiceTransportPacketProcessor::injectMessage(
        JSONNode::object().add("evt", 16).add("N", "Bob").add("M", "xin chào"));

    EXPECT_EQ(calls, (Calls{"Bob: xin chào", "Bob: xin chào", "Bob: xin chào"}));
    // The packet and the injected text are logged as they came, which makes 2 equal lines. The
    // built message has no source text, so its line is written from the node: 16 without quotes
    // and a space after each comma.
    EXPECT_EQ(log.count(R"(ServiceTransportPacket: {"evt":"16","N":"Bob","M":"xin chào"})"), 2);
    EXPECT_EQ(log.count(R"(ServiceTransportPacket: {"evt":16, "N":"Bob", "M":"xin chào"})"), 1);
}

// A screen that owns its rows and writes a label it bound at start.
struct MailBadge : engine::Behaviour {
    // Not owned: the test sets it right after adding the behaviour, before a message can reach the
    // row that writes through it.
    Calls* calls = nullptr;
    engine::Ref<engine::Text> count;
    void start() override {
        count = bind<engine::Text>("Count");
        // Handing the subscription to the behaviour ties the rows to its lifetime. The handler
        // captures this, so a row that outlived the screen would call into a destroyed object.
        own(ServiceTransportPacketProcessor::rows({{"15", [this](JSONNode& m) {
                                                        // Goes through a checked reference: once the label
                                                        // is destroyed this throws, so the push below is not
                                                        // reached and the router logs the failure.
                                                        count->setText(m.getString("N"));
                                                        calls->push_back("badge " + count->text());
                                                    }}}));
    }
};

TEST_F(ServiceRouterTest, RowsGoWithTheScreenThatOwnsThemAndADeadLabelIsLoggedOnce) {
    engine::Engine engine;
    auto& node = engine::Node::create("Badge");
    node.child("Count").add<engine::Text>();
    node.add<MailBadge>().calls = &calls;
    // One frame lets start() run, which binds the label and registers the row; the messages below
    // depend on both.
    engine.frames(1);

    ServiceTransportPacketProcessor::inject(R"({"evt":"15","N":"3"})");
    EXPECT_EQ(calls, Calls{"badge 3"});

    // The label goes first: the row still runs, stops at the label, and says so once.
    LogLines log;
    // Only the label is destroyed, so the screen keeps its row. Messages 4 and 5 both fail in it,
    // yet the same failure is logged a single time.
    node.findChild("Count")->destroy();
    ServiceTransportPacketProcessor::inject(R"({"evt":"15","N":"4"})");
    ServiceTransportPacketProcessor::inject(R"({"evt":"15","N":"5"})");
    EXPECT_EQ(calls, Calls{"badge 3"});
    EXPECT_EQ(log.count(R"(ServiceTransportPacket: evt "15" failed: use of a destroyed engine::Text)"), 1);

    // Then the screen: its rows are gone with it.
    node.destroy();
    // Now the message ends in "no row" and not in a failed handler, which shows that the row
    // itself is gone and not just its label.
    ServiceTransportPacketProcessor::inject(R"({"evt":"15","N":"6"})");
    EXPECT_EQ(calls, Calls{"badge 3"});
    EXPECT_TRUE(log.contains(R"(ServiceTransportPacket: no row for evt "15")"));
}

TEST_F(ServiceRouterTest, WithoutAProviderEveryStateIsCurrent) {
    engine::Subscription rows =
        ServiceTransportPacketProcessor::rows({{"uvip", [&](const JSONNode&) { calls.push_back("uvip"); }, AT_TABLE}});
    // The row is for AT_TABLE only, so the first message is refused. Dropping the provider lifts
    // the state check, and the same message then runs: the single call in the list comes from the
    // second one.
    current = SIGNED_OUT;
    ServiceTransportPacketProcessor::inject(R"({"evt":"uvip","AG":5})");
    provider.reset();
    ServiceTransportPacketProcessor::inject(R"({"evt":"uvip","AG":5})");
    EXPECT_EQ(calls, Calls{"uvip"});
}

}  // namespace
