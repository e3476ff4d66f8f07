/*
 * Builds the shared context and the fallback user on first use.
 */
#include "session/SessionContext.h"

#include "session/User.h"

SessionContext& SessionContext::current() {
    static SessionContext context;
    return context;
}

User& SessionContext::signedInUser() {
    auto& context = current();
    // Calling an empty std::function would throw.
    if (context.user) return context.user();
    static User standalone;
    return standalone;
}
