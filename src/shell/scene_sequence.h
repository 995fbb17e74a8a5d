#pragma once
#include <array>

struct SceneEntry {
  const char* name;
  void (*run)();
};

// The twelve scenes in the order they run. Nothing happens between two of them: each finds
// the adapter, video memory and the shared globals as the one before left them.
extern const std::array<SceneEntry, 12> SceneSequence;

// Runs every scene of the sequence once.
void RunScenes();
