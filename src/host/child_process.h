#pragma once
// A helper program (ffmpeg) started without a shell: the arguments go to it as they are, so no
// file name can turn into a command. We write to its standard input.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace host {

class ChildProcess {
 public:
  // Searches PATH for argv[0]. False (and `error` set) when it cannot be started.
  bool Start(const std::vector<std::string>& argv, std::string& error);
  ~ChildProcess();

  // Writes all of `data` to the child's standard input: false once the child has stopped
  // reading.
  bool Write(const void* data, std::size_t size);
  // Closes its standard input and waits; the child's exit status, or -1 when it did not exit
  // normally.
  int Finish();
  // Ends the child at once, for work that is abandoned: it gets no chance to complain about
  // an input cut short.
  void Kill();

 private:
  pid_t pid_ = -1;
  int input_ = -1;  // the write end of the pipe to its standard input
};

}  // namespace host
