#pragma once
// What the session reads of the application, which sits above it: the identity fields of web requests and of the
// sign-in, the device id, the signed-in user, the connection's game id, the debug switch and the coin word, and
// what a received packet or a user action tells the application. The application fills it once (its start-up
// code installs the live values); until then the defaults serve the session on its own, as in its tests.
#include <functional>
#include <string>

class User;

struct SessionContext {
    std::function<std::string()> bundleID = [] { return std::string("com.ferro.club"); };
    std::function<std::string()> versionName = [] { return std::string("2.2"); };
    std::function<int()> operatorID = [] { return 502; };
    // The "publisher" field of web requests.
    std::function<std::string()> publisher = [] { return std::string(); };
    std::function<int()> encode = [] { return 1; };
    std::function<std::string()> coin = [] { return std::string(); };
    std::function<bool()> debugOn = [] { return false; };
    // Read on the main thread only.
    std::function<std::string()> deviceId = [] { return std::string(); };
    std::function<User&()> user;
    // The game id of the application's connection, 0 when there is none.
    std::function<int()> connectionGameId = [] { return 0; };
    // The state of the open table (the value of the table model's state), -1 when none is open: a declared table
    // message goes out only in the states it names.
    std::function<int()> tableState = [] { return -1; };
    // Any received packet ends the sign-in click of the application.
    std::function<void()> packetReceived = [] {};
    // A user action of note (an app event of the social network).
    std::function<void(const std::string&)> appEvent = [](const std::string&) {};

    static SessionContext& current();
    // The signed-in user: the application's once installed, else one kept here.
    static User& signedInUser();
};
