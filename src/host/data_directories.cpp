#include "host/data_directories.h"

#include <filesystem>
#include <string_view>

namespace host {
namespace {

// The XDG base directory default for an unset or empty XDG_DATA_DIRS.
constexpr std::string_view kDefaultDataDirs = "/usr/local/share/:/usr/share/";

// Written the way a reader would: no "..", no doubled or trailing separators.
std::string Tidy(const std::filesystem::path& path) {
  std::string tidy = path.lexically_normal().string();
  if (tidy.size() > 1 && tidy.back() == '/') tidy.pop_back();
  return tidy;
}

}  // namespace

std::vector<std::string> InstalledDataDirectories(const std::string& executable_directory,
                                                  const char* xdg_data_dirs) {
  std::vector<std::string> directories;
  if (!executable_directory.empty()) {
    directories.push_back(
        Tidy(std::filesystem::path(executable_directory) / QUORBEL_DATA_DIR_FROM_BIN));
  }
  std::string_view list = xdg_data_dirs != nullptr && *xdg_data_dirs != '\0'
                              ? std::string_view(xdg_data_dirs)
                              : kDefaultDataDirs;
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    // Relative entries are invalid by the XDG rules and are ignored, as are empty ones.
    if (entry.empty() || entry.front() != '/') continue;
    directories.push_back(Tidy(std::filesystem::path(entry) / "quorbel"));
  }
  return directories;
}

}  // namespace host
