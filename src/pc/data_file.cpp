#include "pc/data_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace pc {
namespace {

std::string& ExecutableDirectory() {
  static std::string directory;
  return directory;
}

std::vector<std::string>& InstalledDataDirectories() {
  static std::vector<std::string> directories;
  return directories;
}

bool IsPlainFileName(std::string_view name) {
  // Directory separators, and NUL, which would cut the name short on its way to the C library.
  constexpr std::string_view kRefused("/\\:\0", 4);
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(kRefused) == std::string_view::npos;
}

}  // namespace

void SetExecutableDirectory(std::string directory) { ExecutableDirectory() = std::move(directory); }

void SetInstalledDataDirectories(std::vector<std::string> directories) {
  InstalledDataDirectories() = std::move(directories);
}

std::vector<std::string> DataFileDirectories() {
  std::vector<std::string> directories{"."};
  const auto add = [&directories](const std::string& directory) {
    if (!directory.empty() &&
        std::find(directories.begin(), directories.end(), directory) == directories.end()) {
      directories.push_back(directory);
    }
  };
  add(ExecutableDirectory());
  for (const std::string& directory : InstalledDataDirectories()) add(directory);
  return directories;
}

bool DataFile::Open(std::string_view name) {
  Close();
  if (!IsPlainFileName(name)) return false;
  for (const std::string& directory : DataFileDirectories()) {
    std::string path = directory + "/" + std::string(name);
    // Regular files only: opening a FIFO of that name would wait for a writer for ever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) continue;
    // Sizes beyond 4 GiB cannot be addressed by a 32-bit offset; such a file is not ours.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > 0xFFFFFFFFu) continue;
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) continue;
    file_ = std::move(file);
    path_ = std::move(path);
    size_ = static_cast<std::uint32_t>(size);
    position_ = 0;
    return true;
  }
  return false;
}

bool DataFile::Seek(std::uint32_t offset) {
  if (!file_ || offset > size_) return false;
  if (std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) != 0) return false;
  position_ = offset;
  return true;
}

std::size_t DataFile::Read(std::uint8_t* destination, std::size_t count) {
  if (!file_) return 0;
  const std::size_t got = std::fread(destination, 1, count, file_.get());
  position_ += static_cast<std::uint32_t>(got);
  return got;
}

}  // namespace pc
