#pragma once
// Keys typed in advance, in order; once they are used up no key can ever arrive.
#include <deque>

#include "pc/frame.h"

class ScriptedKeys : public pc::KeySource {
 public:
  ScriptedKeys(std::initializer_list<pc::KeyStroke> keys) : keys_(keys) {}
  bool PollKey(pc::KeyStroke& key) override {
    if (keys_.empty()) return false;
    key = keys_.front();
    keys_.pop_front();
    return true;
  }
  bool MoreKeysPossible() const override { return !keys_.empty(); }

 private:
  std::deque<pc::KeyStroke> keys_;
};
