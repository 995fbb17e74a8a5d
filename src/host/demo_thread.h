#pragma once
// The demo's own thread: runs the program against the attached machine and reports how it
// ended. The machine belongs to this thread until Join returns.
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

struct DemoSettings {
  // After a failure, keep the text screen (with its message) on show this long, or until a key.
  std::uint32_t show_failure_ms = 0;
};

class DemoThread {
 public:
  // `on_exit` runs on the demo thread when the program has ended, however it ended.
  DemoThread(pc::Machine& machine, std::function<int()> program, DemoSettings settings,
             std::function<void()> on_exit);
  ~DemoThread();
  DemoThread(const DemoThread&) = delete;
  DemoThread& operator=(const DemoThread&) = delete;

  bool Finished() const { return finished_.load(); }
  DemoOutcome Join();

 private:
  void Run();
  void ShowFailure();

  pc::Machine& machine_;
  std::function<int()> program_;
  DemoSettings settings_;
  std::function<void()> on_exit_;
  DemoOutcome outcome_;
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace host
