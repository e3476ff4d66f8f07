#pragma once
// devserver's own Xoc Dia: four coins flipped at random, the result code of their red faces, the doors that win and
// what each pays. Written for devserver from the game's rules, not taken from the client.
//
//   red faces  0  1  2  3  4          door  1 even  2 odd  3 no red  4 one red  5 three red  6 four red
//   code       3  4  1  5  6          pays  1:1     1:1    1:12      1:3        1:3          1:12
// A winning bet returns its stake and the stake times the door's odds; a losing one is gone.
#include <cstdint>
#include <random>

namespace devserver::xocdia {

inline constexpr int DOORS = 6;
// The ladder of chip values the bots bet from.
inline constexpr std::int64_t CHIPS[] = {100, 200, 500, 1000, 2000, 5000};

// The red faces of four coins flipped with the generator.
int flipCoins(std::mt19937& rng);
// The result code the server sends for a number of red faces (0..4).
int resultCode(int red);
// Whether a door wins with that many red faces.
bool wins(int door, int red);
// What a door pays per unit of stake when it wins (the stake itself comes back besides).
int odds(int door);

}  // namespace devserver::xocdia
