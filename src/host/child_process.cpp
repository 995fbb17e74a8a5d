#include "host/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace host {

bool ChildProcess::Start(const std::vector<std::string>& argv, int extra_pipes,
                         std::string& error) {
  std::vector<std::array<int, 2>> pipes;
  auto close_all = [&pipes] {
    for (auto& p : pipes) {
      close(p[0]);
      close(p[1]);
    }
  };
  for (int i = 0; i <= extra_pipes; ++i) {
    std::array<int, 2> p{};
    if (pipe2(p.data(), O_CLOEXEC) != 0) {
      error = std::strerror(errno);
      close_all();
      return false;
    }
    // Read ends above the descriptors the child gets, so no dup2 below overwrites another's
    // source, and each dup2 really copies (clearing close-on-exec).
    const int high = fcntl(p[0], F_DUPFD_CLOEXEC, 10);
    if (high < 0) {
      error = std::strerror(errno);
      close(p[0]);
      close(p[1]);
      close_all();
      return false;
    }
    close(p[0]);
    p[0] = high;
    pipes.push_back(p);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read ends become the child's 0, 3, 4, ...; dup2 clears close-on-exec on the copies.
  for (int i = 0; i <= extra_pipes; ++i) {
    posix_spawn_file_actions_adddup2(&actions, pipes[i][0], i == 0 ? 0 : 2 + i);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // A process group of its own: Ctrl+C in the terminal is ours to handle, and a recording
  // stopped that way is still closed properly when we end its input.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  const int rc = posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    error = argv[0] + ": " + std::strerror(rc);
    pid_ = -1;
    close_all();
    return false;
  }
  for (auto& p : pipes) {
    close(p[0]);
    fds_.push_back(p[1]);
  }
  return true;
}

ChildProcess::~ChildProcess() { Finish(); }

bool ChildProcess::Write(int pipe, const void* data, std::size_t size) {
  if (pipe < 0 || static_cast<std::size_t>(pipe) >= fds_.size() || fds_[pipe] < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fds_[pipe], bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;  // EPIPE: the child has gone (SIGPIPE is ignored while recording)
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

int ChildProcess::Finish() {
  for (int& fd : fds_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  if (pid_ < 0) return -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace host
