#pragma once
// The table's packet gate: hold(seconds) stops the connection from taking table messages for that long (a result
// on show, a deal being laid out), then opens it again. What arrives meanwhile waits in the connection's queue.
// The reopening belongs to the connection, not to a scene or a model: a scene that goes away, a model replaced or
// every tween cancelled in the meantime cannot leave the gate closed.
class TableGate {
  public:
    static void hold(float seconds);
};
