#include "host/output_paths.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

// The same file: one existing file under two names, or one path that does not exist yet
// spelled two ways (resolved through the links of the part that exists).
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path ra = fs::weakly_canonical(fs::absolute(a, ec), ec);
  if (ec) return false;
  const fs::path rb = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return !ec && ra.lexically_normal() == rb.lexically_normal();
}

}  // namespace

std::string OutputPathClash(const Options& options, const std::string& archive) {
  const std::pair<const char*, const std::string*> named[] = {
      {"--frames", &options.frames_dir},
      {"--video", &options.video_file},
      {"--wav", &options.wav_file},
      {"--opl", &options.opl_file},
  };
  std::vector<std::pair<const char*, const std::string*>> outputs;
  for (const auto& output : named) {
    if (!output.second->empty()) outputs.push_back(output);
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const auto& [option, path] = outputs[i];
    if (!archive.empty() && SameFile(*path, archive)) {
      return std::string(option) + " names the picture archive the run reads (" + *path + ")";
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (SameFile(*outputs[j].second, *path)) {
        return std::string(outputs[j].first) + " and " + option + " name the same file (" + *path +
               ")";
      }
    }
  }
  return {};
}

}  // namespace host
