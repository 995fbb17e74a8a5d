#pragma once
#include <array>
#include <cstddef>
#include <functional>

struct SceneEntry {
  const char* name;
  void (*run)();
};

// The twelve scenes in the order they run. Nothing happens between two of them: each finds
// the adapter, video memory and the shared globals as the one before left them.
extern const std::array<SceneEntry, 12> SceneSequence;

// Called on the demo's thread as each scene begins, with its place in SceneSequence, before the
// scene does anything, and once more with kScenesOver when the last scene has ended and the
// shutdown begins: the host and the tests follow the run by it (where output begins, the window
// title, what each scene leaves behind). The demo itself never looks at it. Empty: nobody is
// told.
inline constexpr std::size_t kScenesOver = SceneSequence.size();
using SceneStartListener = std::function<void(std::size_t scene)>;
void SetSceneStartListener(SceneStartListener listener);

// Runs every scene of the sequence once.
void RunScenes();
