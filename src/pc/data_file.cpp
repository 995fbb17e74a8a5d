#include "pc/data_file.h"

#include <utility>

namespace pc {
namespace {

std::string& ExecutableDirectory() {
  static std::string directory;
  return directory;
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string_view::npos;
}

}  // namespace

void SetExecutableDirectory(std::string directory) { ExecutableDirectory() = std::move(directory); }

std::vector<std::string> DataFileDirectories() {
  std::vector<std::string> directories{"."};
  if (!ExecutableDirectory().empty()) directories.push_back(ExecutableDirectory());
  directories.emplace_back(QUORBEL_DATA_DIR);
  return directories;
}

bool DataFile::Open(std::string_view name) {
  Close();
  if (!IsPlainFileName(name)) return false;
  for (const std::string& directory : DataFileDirectories()) {
    std::string path = directory + "/" + std::string(name);
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) continue;
    // Sizes beyond 4 GiB cannot be addressed by a 32-bit offset; such a file is not ours.
    if (std::fseek(file.get(), 0, SEEK_END) != 0) continue;
    const long size = std::ftell(file.get());
    if (size < 0 || static_cast<unsigned long>(size) > 0xFFFFFFFFul) continue;
    if (std::fseek(file.get(), 0, SEEK_SET) != 0) continue;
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
