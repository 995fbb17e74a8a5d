/*
 * Writes each output to a temporary file in the target's own directory and puts it in place with a
 * rename. Classify decides the route: replaceable targets are staged, devices and FIFOs are opened
 * directly, and the rest are refused. An empty temporary_ marks the direct route, so Commit then
 * ends at the close and Discard unlinks nothing. Open, writing to the stream, and Commit go in
 * that order; Discard undoes whatever Commit has not finished.
 */
#include "host/output_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace host {
namespace {

std::string CannotWrite(const std::string& path, int error_number) {
  return "cannot write " + path + ": " + std::strerror(error_number);
}

std::string DirectoryOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

// Opens a new file at `name`, whose last six characters are replaced by random letters until
// the name is one nobody has taken. -1 with errno set on failure.
int CreateNew(std::string& name) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    for (std::size_t i = 0; i < sizeof random; ++i) {
      // Subtracting 1 leaves out the terminating NUL, so there are 62 letters: a byte of 200 gives
      // 200 % 62 = 14, an 'o'.
      name[name.size() - sizeof random + i] = kLetters[random[i] % (sizeof kLetters - 1)];
    }
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a taken name is worth another try; other errors go back with errno as open left it.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// What lies at an output's path now, as far as replacing it goes.
enum class Target { kReplaceable, kDevice, kDirectory, kOther };

Target Classify(const std::string& path) {
  struct stat st {};
  // lstat judges a link itself, not what it points to. A failed lstat counts as replaceable too,
  // which covers a path that does not exist yet.
  if (lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) {
    return Target::kReplaceable;
  }
  if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return Target::kDevice;
  return S_ISDIR(st.st_mode) ? Target::kDirectory : Target::kOther;
}

}  // namespace

std::string ReplaceableProblem(const std::string& path) {
  // A device or FIFO is refused here, although StagedFile::Open writes to one directly.
  switch (Classify(path)) {
    case Target::kReplaceable:
      return {};
    case Target::kDirectory:
      return "is a directory";
    default:
      return "not a regular file";
  }
}

bool MoveIntoPlace(const std::string& from, const std::string& to, std::string& error) {
  struct stat old {};
  // Done before the rename, so the new file never appears at `to` with other permissions. The mask
  // drops the file type and set-id bits: 0100640 becomes 0640.
  if (lstat(to.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    chmod(from.c_str(), old.st_mode & 0777);
  }
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    error = CannotWrite(to, errno);
    return false;
  }
  return true;
}

bool StagedFile::Open(const std::string& path, std::string& error) {
  // Reusing the object drops an earlier output that was not committed.
  Discard();
  path_ = path;
  int fd = -1;
  switch (Classify(path)) {
    case Target::kReplaceable: {
      // Hidden, and named after the output for whoever finds one left by a killed run.
      temporary_ = DirectoryOf(path) + "/." +
                   std::filesystem::path(path).filename().string().substr(0, 200) + ".XXXXXX";
      fd = CreateNew(temporary_);
      // The last name tried may be someone else's file, and Discard must not unlink it.
      if (fd < 0) temporary_.clear();
      break;
    }
    case Target::kDevice:
      fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
      break;
    case Target::kDirectory:
    case Target::kOther:
      error = "cannot write " + path + ": " + ReplaceableProblem(path);
      return false;
  }
  if (fd < 0) {
    error = CannotWrite(path, errno);
    return false;
  }
  stream_ = fdopen(fd, "wb");
  if (stream_ == nullptr) {
    // errno is read first, since close may change it.
    error = CannotWrite(path, errno);
    close(fd);
    Discard();
    return false;
  }
  return true;
}

bool StagedFile::Commit(std::string& error) {
  if (stream_ == nullptr) {
    error = "cannot write " + path_;
    return false;
  }
  int failure = 0;
  // A failure from an earlier write may show only in ferror, with no errno left to explain it; it
  // is then reported as EIO.
  errno = 0;
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) failure = errno != 0 ? errno : EIO;
  // The last buffered bytes reach the file only at the close: a full disk may show here.
  if (std::fclose(stream_) != 0 && failure == 0) failure = errno;
  // fclose ends the stream even when it fails, so Discard must not close it again.
  stream_ = nullptr;
  if (failure != 0) {
    error = CannotWrite(path_, failure);
    Discard();
    return false;
  }
  if (temporary_.empty()) return true;
  const bool placed = MoveIntoPlace(temporary_, path_, error);
  // Discard needs the temporary's name, so the name is cleared only afterwards.
  if (!placed) Discard();
  temporary_.clear();
  return placed;
}

void StagedFile::Discard() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

PrivateDirectory::~PrivateDirectory() { Remove(); }

void PrivateDirectory::Remove() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  path_.clear();
}

bool PrivateDirectory::Make(const std::string& output, std::string& error) {
  std::string pattern = DirectoryOf(output) + "/.quorbel-XXXXXX";
  // mkdtemp replaces the X's in place and creates the directory with mode 0700.
  if (mkdtemp(pattern.data()) == nullptr) {
    error = CannotWrite(output, errno);
    return false;
  }
  path_ = pattern;
  return true;
}

}  // namespace host
