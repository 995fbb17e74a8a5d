#pragma once
// Where an installed program finds its data: first relative to its own directory, so that a
// prefix chosen only at install time still holds (PREFIX/bin/quorbel finds
// PREFIX/share/quorbel), then in the XDG data directories.
#include <string>
#include <vector>

namespace host {

// `executable_directory` is empty when it is not known; `xdg_data_dirs` is the value of
// XDG_DATA_DIRS, or null when it is not set.
std::vector<std::string> InstalledDataDirectories(const std::string& executable_directory,
                                                  const char* xdg_data_dirs);

}  // namespace host
