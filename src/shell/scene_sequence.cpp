/*
 * Holds the running order as a table of name and function pairs and walks it front to back, one
 * blocking call per scene. An optional listener, kept in a file-local variable, hears the index
 * before each call and kScenesOver after the last one returns.
 */
#include "shell/scene_sequence.h"

#include <utility>

#include "scenes/credits_scene.h"
#include "scenes/cube_scene.h"
#include "scenes/greetings_scene.h"
#include "scenes/logo_scene.h"
#include "scenes/plasma_scene.h"
#include "scenes/rings_scene.h"
#include "scenes/shaded_object_scene.h"
#include "scenes/starfield_scene.h"
#include "scenes/texture_map_scene.h"
#include "scenes/textured_cube_scene.h"
#include "scenes/title_scene.h"
#include "scenes/voxel_scene.h"

const std::array<SceneEntry, 12> SceneSequence = {{
    {"LogoScene", LogoScene},
    {"TitleScene", TitleScene},
    {"VoxelScene", VoxelScene},
    {"StarfieldScene", StarfieldScene},
    {"GreetingsScene", GreetingsScene},
    {"RingsScene", RingsScene},
    {"PlasmaScene", PlasmaScene},
    {"TextureMapScene", TextureMapScene},
    {"CubeScene", CubeScene},
    {"ShadedObjectScene", ShadedObjectScene},
    {"TexturedCubeScene", TexturedCubeScene},
    {"CreditsScene", CreditsScene},
}};

namespace {
SceneStartListener scene_start_listener;
}

void SetSceneStartListener(SceneStartListener listener) {
  scene_start_listener = std::move(listener);
}

void RunScenes() {
  for (std::size_t i = 0; i < SceneSequence.size(); ++i) {
    // Calling an empty std::function throws, so this test is what lets the demo run with no
    // listener set.
    if (scene_start_listener) scene_start_listener(i);
    SceneSequence[i].run();
  }
  if (scene_start_listener) scene_start_listener(kScenesOver);
}
