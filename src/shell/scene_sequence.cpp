#include "shell/scene_sequence.h"

// Each scene's header, in the order the scenes run.
#include "scenes/logo_scene.h"
#include "scenes/title_scene.h"
#include "scenes/voxel_scene.h"
#include "scenes/starfield_scene.h"
#include "scenes/greetings_scene.h"
#include "scenes/rings_scene.h"
#include "scenes/plasma_scene.h"
#include "scenes/texture_map_scene.h"
#include "scenes/cube_scene.h"
#include "scenes/shaded_object_scene.h"
#include "scenes/textured_cube_scene.h"
#include "scenes/credits_scene.h"

void RunScenes() {
  // Scenes are added here in their order as they are built.
  LogoScene();
  TitleScene();
  VoxelScene();
  StarfieldScene();
  GreetingsScene();
  RingsScene();
  PlasmaScene();
  TextureMapScene();
  CubeScene();
  ShadedObjectScene();
  TexturedCubeScene();
  CreditsScene();
}
