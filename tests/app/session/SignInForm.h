#pragma once
// The sign-in form as a person fills it, for the tests that walk the client from its login scene.
#include <gtest/gtest.h>

#include <string>

#include "app/session/FlowRig.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/InputField.h"
#include "lobby/login/LoginScene.h"

namespace flowtest {

// On the login scene: waits for the boot documents, then types the account into the form and submits it with
// Enter in the password field. The caller waits for what follows.
inline void submitSignIn(FlowRig& rig, const test_support::DevServer& server, const std::string& account,
                         const std::string& password) {
    auto* login = dynamic_cast<LoginScene*>(SuperScene::instance());
    ASSERT_TRUE(login);
    ASSERT_TRUE(rig.runUntil([&] { return !server.httpRecordLines().empty() && !FlowRig::overlayShown(); }));
    engine::testing::typeText(login->text_acc->node(), account, false);
    engine::testing::typeText(login->text_pass->node(), password, true);
}

}  // namespace flowtest
