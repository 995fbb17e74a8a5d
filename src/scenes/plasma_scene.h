#pragma once
#include <cstdint>
#include <vector>

// Sine of i degrees times 80, truncated, as signed bytes; repeats every 360 entries, but for
// 39 or 40 at some of the entries where the product is exactly 40.
extern std::vector<std::int8_t> PlasmaSine;
extern std::uint16_t PlasmaTime;

void BuildPlasmaSine();
void DrawPlasmaFrame();
void PlasmaScene();
