#pragma once
// Developer scenes of the ball path recorder, seen through the table's camera on the wheel: "record-roulette"
// waits for a press of the button "Click" across the top of the screen (a second press lets gravity act on the
// ball); "preview-roulette-recorder-run" presses it itself, and again 100 steps later, for a picture of a run under
// way. The line under the button tells what has been recorded so far.
namespace Roulette {

class RecorderScene {
  public:
    static void registerScenes();
};

}  // namespace Roulette
