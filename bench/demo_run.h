#pragma once
// The whole demo run in-process, as a headless run answering N to the sound question, its
// frames to `sink`: what the benchmarks that need the real program share.
#include <filesystem>

#include "pc/data_file.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "shell/program_entry.h"

namespace bench {

class AnswerNo : public pc::KeySource {
 public:
  bool PollKey(pc::KeyStroke& key) override {
    if (given_) return false;
    given_ = true;
    key = {'n', 0x31};
    return true;
  }
  bool MoreKeysPossible() const override { return !given_; }

 private:
  bool given_ = false;
};

inline int RunDemo(pc::FrameSink& sink) {
  pc::SetExecutableDirectory(std::filesystem::path(QUORBEL_ARCHIVE_PATH).parent_path().string());
  pc::Machine machine;
  AnswerNo keys;
  machine.SetFrameSink(&sink);
  machine.SetKeySource(&keys);
  pc::AttachMachine(&machine);
  const int status = RunQuorbel();
  pc::AttachMachine(nullptr);
  return status;
}

}  // namespace bench
