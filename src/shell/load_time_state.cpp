/*
 * Puts the sound, music, random, projection, glyph and credits globals back to fixed starting
 * values, which RunQuorbel does before any other start-up step.
 */
#include "shell/load_time_state.h"

#include "math3d/projection.h"
#include "music/music_player.h"
#include "scenes/credits_scroll.h"
#include "shell/program_entry.h"
#include "vga/font.h"
#include "vga/random.h"

void RestoreLoadTimeState() {
  SoundEnabled = false;
  MusicPlayer = MusicPlayerState{};
  RandomSeed = 0;
  ScreenCenterX = 159;
  ScreenCenterY = 99;
  // Release comes first, while the entries still hold their images; the fill then overwrites them.
  for (PlanarImage& glyph : FontGlyphs) FreeImage(glyph);
  FontGlyphs.fill(PlanarImage{});
  CreditsTextPos = 1;
  CreditsSlice = 0;
}
