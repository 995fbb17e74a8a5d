/*
 * Builds the scene table by playing the program through twice, answering the sound question with n
 * and then with y. In each run a listener turns the virtual time at which a scene begins into the
 * number of its first completed frame, and the two sets of numbers become the table's columns. If
 * either run does not finish, there is no table.
 */
#include "host/scene_list.h"

#include <array>
#include <cinttypes>
#include <cstdio>

#include "host/demo_thread.h"
#include "host/key_queue.h"
#include "host/scene_start.h"
#include "pc/ports.h"
#include "shell/scene_sequence.h"

namespace host {
namespace {

using FirstFrames = std::array<std::uint64_t, SceneSequence.size()>;

// One run without output, answering the sound question with `answer`.
bool FindFirstFrames(const std::function<int()>& program, const pc::KeyStroke& answer,
                     FirstFrames& first) {
  pc::Machine machine;
  KeyQueue keys;
  keys.Push(answer);
  keys.Close();
  machine.SetKeySource(&keys);
  pc::AttachMachine(&machine);
  first.fill(0);
  SetSceneStartListener([&](std::size_t scene) {
    // An index past the last scene is ignored rather than written outside the array.
    if (scene < first.size()) first[scene] = FirstFrameAfter(machine.Now());
  });
  const DemoOutcome outcome = DemoThread(program, nullptr).Join();
  // The listener refers to this function's locals, so it is removed before they go.
  SetSceneStartListener(nullptr);
  pc::AttachMachine(nullptr);
  if (outcome.kind != DemoOutcome::Kind::kFinished) {
    std::fprintf(stderr, "quorbel: %s\n", outcome.message.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> SceneListText(const std::function<int()>& program) {
  FirstFrames silent{}, with_sound{};
  if (!FindFirstFrames(program, {'n', 0x31}, silent) ||
      !FindFirstFrames(program, {'y', 0x15}, with_sound)) {
    return std::nullopt;
  }
  std::string text = "  #  scene               first frame  with sound\n";
  for (std::size_t i = 0; i < SceneSequence.size(); ++i) {
    char line[80];
    std::snprintf(line, sizeof line, "%3zu  %-18s %12" PRIu64 " %11" PRIu64 "\n", i + 1,
                  SceneSequence[i].name, silent[i], with_sound[i]);
    text += line;
  }
  return text;
}

}  // namespace host
