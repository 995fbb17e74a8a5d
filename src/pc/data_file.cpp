#include "pc/data_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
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
  problem_.clear();
  if (!IsPlainFileName(name)) return false;
  for (const std::string& directory : DataFileDirectories()) {
    std::string path = directory + "/" + std::string(name);
    std::string problem;
    if (TryOpen(path, problem)) {
      problem_.clear();
      return true;
    }
    // The first place that has something by that name is the one to tell about.
    if (problem_.empty()) problem_ = std::move(problem);
  }
  return false;
}

bool DataFile::TryOpen(const std::string& path, std::string& problem) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    struct stat link {};
    if (errno == ELOOP) {
      problem = path + " is a loop of symbolic links";
    } else if (errno == EACCES) {
      problem = path + " cannot be reached: permission denied";
    } else if (lstat(path.c_str(), &link) == 0) {
      problem = path + " is a symbolic link to nothing";
    }  // else: nothing there
    return false;
  }
  // Regular files only: opening a FIFO of that name would wait for a writer for ever.
  if (!S_ISREG(st.st_mode)) {
    problem = path + " is not a regular file (" +
              (S_ISDIR(st.st_mode)    ? "a directory"
               : S_ISFIFO(st.st_mode) ? "a FIFO"
                                      : "a device") +
              ")";
    return false;
  }
  // Sizes beyond 4 GiB cannot be addressed by a 32-bit offset; such a file is not ours.
  if (static_cast<std::uintmax_t>(st.st_size) > 0xFFFFFFFFu) {
    problem = path + " is larger than 4 GiB";
    return false;
  }
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rbe"));
  if (!file) {
    problem = path + " cannot be read: " +
              (errno == EACCES ? std::string("permission denied") : std::strerror(errno));
    return false;
  }
  file_ = std::move(file);
  path_ = path;
  size_ = static_cast<std::uint32_t>(st.st_size);
  position_ = 0;
  return true;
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
