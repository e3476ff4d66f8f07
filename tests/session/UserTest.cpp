/*
 * Checks which name a user goes by, with the account name as the fallback, and when the
 * unread-mail badges show, which depends on static counters that outlive each badge.
 */
#include "session/User.h"

#include <gtest/gtest.h>

#include "session/cmsg.h"

namespace {

TEST(UserTest, NamesFallBackToTheAccountName) {
    User user;
    user.name = "an123";
    user.setDisplayName("Someone else");
    EXPECT_EQ(user.displayName(), "an123");
    EXPECT_EQ(user.inGameName(), "an123");
    user.setInGameName("An");
    EXPECT_EQ(user.inGameName(), "An");
    user.setInGameName("");
    EXPECT_EQ(user.inGameName(), "an123");
    user.updateData(7, 1000, "bob", 3);
    EXPECT_EQ(user.id, 7);
    EXPECT_EQ(user.ag, 1000);
    EXPECT_EQ(user.name, "bob");
    EXPECT_EQ(user.ov, 3);
    EXPECT_EQ(user.loginInfo, LoginInfo());
}

TEST(MailBadgeTest, EachBadgeCountsItsOwnMailsAndResetClearsAll) {
    cmsg::unreadmail = 3;
    cmsg::unreadbankmail = 0;
    // Both badges are built alike; isbanknotifier alone picks the counter, so 3 ordinary mails
    // show the plain badge while 0 bank mails hide the other.
    cmsg bank, plain;
    bank.isbanknotifier = true;
    EXPECT_FALSE(bank.visible());
    EXPECT_TRUE(plain.visible());
    EXPECT_EQ(plain.count(), 3);
    cmsg::hasShowMail = cmsg::hasShowBankMail = true;
    cmsg::reset();
    EXPECT_EQ(cmsg::unreadmail, 0);
    EXPECT_FALSE(cmsg::hasShowMail || cmsg::hasShowBankMail);
    EXPECT_FALSE(plain.visible());
}

}  // namespace
