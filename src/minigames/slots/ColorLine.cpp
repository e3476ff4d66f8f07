/*
 * Looks up a payline's colour in a fixed table and remembers it in `color`, so that a call with an
 * unknown number repeats the last answer.
 */
#include "minigames/slots/ColorLine.h"

#include <array>

ColorLine::Rgba ColorLine::getColorLine(int line) {
    static constexpr std::array<Rgba, 10> COLOURS{{{221, 221, 0, 255},
                                                   {255, 136, 216, 255},
                                                   {136, 0, 255, 255},
                                                   {181, 100, 214, 255},
                                                   {204, 51, 170, 255},
                                                   {24, 221, 68, 255},
                                                   {34, 201, 17, 255},
                                                   {221, 221, 54, 255},
                                                   {51, 221, 204, 255},
                                                   {15, 124, 226, 255}}};
    if (line >= 1 && line <= 10) color = COLOURS[static_cast<std::size_t>(line - 1)];
    return color;
}
