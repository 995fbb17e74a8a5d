#pragma once
// Starfield: 512 stars streaming out of a centre that travels an ellipse touching the four
// screen edges. Draws with whatever palette the DAC holds (the landscape's, in the sequence).
#include <array>
#include <cstdint>
#include <vector>

struct Star {
  std::int16_t x, y, z;  // screen-plane position from the centre, and depth toward the eye
  std::uint8_t colour;
};

inline constexpr std::int16_t StarEyeZ = 500;
extern std::int16_t StarEyeX, StarEyeY;
// 160 sin and 100 cos of i degrees, rounded: an ellipse with half-axes 160 and 100.
extern std::array<std::int16_t, 360> StarPathX, StarPathY;
extern std::vector<Star> Stars;

// (C - floor((z - 500) / 32)) mod 256: far stars get higher indices.
std::uint8_t StarColour(std::uint8_t base, std::int16_t z);
void BuildStarPaths();
// Projects, respawns a star that left the screen, plots.
void UpdateStar(Star& star);
void MoveStars(std::int16_t speed);
void InitStarfield();
void RunStarfield();
void EndStarfield();
void StarfieldScene();
