#pragma once
// Whether a quiet connection still counts as live, judged from what arrived and the server's own pings. The
// server probes the client with pings and the client only answers them; so a connection is silent only relative
// to those probes: once the server has pinged at a steady interval, a silence (nothing at all received) of
// several such intervals means the link is gone. A server that never pings, or has pinged once, is never judged
// silent here, however long it says nothing: the socket's errors and the OS keep-alive end a dead link then.
//
// Main thread, once per fixed step: the arrivals are stamped with the step's time when first seen, so a ping that
// waits behind the closed processing gate still counts from when it came.

#include "session/LinkTraffic.h"

class Liveness {
  public:
    // The counts of the link now and the time in seconds; true when the connection counts as lost (answered once
    // per connection: the caller closes it).
    bool lost(double now, const LinkTraffic& traffic, int intervals);

    // The server's interval between pings as seen so far (0 while unknown), and how long nothing has come.
    double interval() const { return interval_; }
    double silence(double now) const { return now - lastTraffic_; }
    // The time at which, with nothing more arriving, lost() would answer true; infinity while it cannot (no steady
    // pings yet, judged already, or `intervals` 0).
    double deadline(int intervals) const;

  private:
    LinkTraffic seen_;
    bool started_ = false;
    bool judged_ = false;
    double lastTraffic_ = 0;
    double lastPing_ = -1;  // below 0: no ping yet
    double interval_ = 0;
};
