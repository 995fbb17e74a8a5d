#pragma once
// The demo's own thread: runs the program against the attached machine and reports how it
// ended. The attached machine belongs to this thread until Join returns. A failure has already
// shown its message on the text screen for the viewer to read before it reaches here.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "pc/machine.h"

namespace host {

struct DemoOutcome {
  enum class Kind { kFinished, kHalted, kFailed };
  Kind kind = Kind::kFinished;
  int status = 0;
  std::string message;  // for kHalted and kFailed
};

class DemoThread {
 public:
  // `on_exit` runs on the demo thread when the program has ended, however it ended.
  DemoThread(std::function<int()> program, std::function<void()> on_exit);
  ~DemoThread();
  DemoThread(const DemoThread&) = delete;
  DemoThread& operator=(const DemoThread&) = delete;

  bool Finished() const { return finished_.load(); }
  DemoOutcome Join();

 private:
  void Run();

  std::function<int()> program_;
  std::function<void()> on_exit_;
  DemoOutcome outcome_;
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace host
