// The collision categories of the games' physics bodies, one bit each. A catching body (a
// character, the cake's band) meets falling ones (letters, ghosts, ingredients); falling
// ones pass through each other. Every body also lists the spare category, which no body of
// the current games has, so a body placed in it would meet them all.
#pragma once

#include <cstdint>

namespace app::collision {

inline constexpr std::uint16_t catching = 1;
inline constexpr std::uint16_t spare = 2;
inline constexpr std::uint16_t falling = 4;

}  // namespace app::collision
