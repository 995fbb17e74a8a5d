#include "host/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace host {

bool ChildProcess::Start(const std::vector<std::string>& argv, std::string& error) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  // A frame or more in the pipe at once (the default holds 64 KiB): far fewer switches between
  // us and the child. Where the system allows less, the default stays.
  fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
  // The read end above the standard descriptors, so that the dup2 below really copies it
  // (clearing close-on-exec) even when our own standard input is closed.
  const int read_end = fcntl(ends[0], F_DUPFD_CLOEXEC, 10);
  const int dup_error = errno;
  close(ends[0]);
  if (read_end < 0) {
    error = std::strerror(dup_error);
    close(ends[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, read_end, 0);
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
  close(read_end);
  if (rc != 0) {
    error = argv[0] + ": " + std::strerror(rc);
    pid_ = -1;
    close(ends[1]);
    return false;
  }
  input_ = ends[1];
  return true;
}

ChildProcess::~ChildProcess() { Finish(); }

bool ChildProcess::Write(const void* data, std::size_t size) {
  if (input_ < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(input_, bytes, size);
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
  if (input_ >= 0) close(input_);
  input_ = -1;
  if (pid_ < 0) return -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill() {
  if (pid_ >= 0) kill(pid_, SIGKILL);
  Finish();
}

}  // namespace host
