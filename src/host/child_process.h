#pragma once
// A helper program (ffmpeg) started without a shell: the arguments go to it as they are, so no
// file name can turn into a command. We write to its standard input and, optionally, to more
// pipes it sees as file descriptors 3, 4, ...
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace host {

class ChildProcess {
 public:
  // Searches PATH for argv[0]; at most 6 extra pipes. False (and `error` set) when it cannot be
  // started.
  bool Start(const std::vector<std::string>& argv, int extra_pipes, std::string& error);
  ~ChildProcess();

  // Writes all of `data` to standard input (pipe 0) or extra pipe n (n = 1, 2, ...): false once
  // the child has stopped reading.
  bool Write(int pipe, const void* data, std::size_t size);
  // Closes every pipe and waits; the child's exit status, or -1 when it did not exit normally.
  int Finish();

 private:
  pid_t pid_ = -1;
  std::vector<int> fds_;
};

}  // namespace host
