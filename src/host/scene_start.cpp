/*
 * Resolves a scene's number or name to its zero-based index, and holds frames back until a chosen
 * scene begins. The gate's state is the running scene and the awaited one, both atomic: a scene's
 * beginning updates the first and clears the second on a match, and the frame methods decide from
 * them.
 */
#include "host/scene_start.h"

#include <cctype>
#include <string>

#include "shell/scene_sequence.h"

namespace host {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::size_t> FindScene(std::string_view name_or_number) {
  if (name_or_number.size() <= 2 && !name_or_number.empty() &&
      name_or_number.find_first_not_of("0123456789") == std::string_view::npos) {
    // At most two digits get here, so the conversion cannot overflow; 0 and numbers past the last
    // scene find nothing.
    const std::size_t number = std::stoul(std::string(name_or_number));
    if (number >= 1 && number <= SceneSequence.size()) return number - 1;
    return std::nullopt;
  }
  constexpr std::string_view kSuffix = "Scene";
  for (std::size_t i = 0; i < SceneSequence.size(); ++i) {
    const std::string_view name = SceneSequence[i].name;
    if (SameLetters(name_or_number, name) ||
        SameLetters(name_or_number, name.substr(0, name.size() - kSuffix.size()))) {
      return i;
    }
  }
  return std::nullopt;
}

SceneGate::SceneGate(pc::FrameSink* next, std::optional<std::size_t> start, bool start_up_passes)
    : next_(next), start_up_passes_(start_up_passes), target_(start ? *start : kNoScene) {}

bool SceneGate::Passes() const {
  return target_.load() == kNoScene || (start_up_passes_.load() && scene_.load() == kNoScene);
}

void SceneGate::SceneBegins(std::size_t scene) {
  scene_.store(scene);
  std::size_t expected = scene;
  // Opens the gate only if this scene is the awaited one: with target 5, the start of scene 3
  // leaves 5 in place.
  target_.compare_exchange_strong(expected, kNoScene);
}

void SceneGate::SubmitFrame(const pc::Frame& frame) {
  if (Passes()) next_->SubmitFrame(frame);
}

bool SceneGate::WantsPixels(std::uint64_t number) const {
  // The start scene's first frame may have begun its scan-out before the scene began, so the
  // scene before it is scanned out too; those before that are not.
  const std::size_t target = target_.load();
  const std::size_t scene = scene_.load();
  // With target 5, scene 4 is scanned out and scene 3 is not. Target 0 has no scene before it, so
  // the start-up takes that part.
  const bool wanted = Passes() || (scene == kNoScene ? target == 0 : scene + 1 == target);
  return wanted && next_->WantsPixels(number);
}

void SceneGate::SkipTo(std::size_t scene) { target_.store(scene); }

void SceneGate::Reset(std::optional<std::size_t> start) {
  start_up_passes_.store(false);
  target_.store(start ? *start : kNoScene);
  scene_.store(kNoScene);
}

}  // namespace host
