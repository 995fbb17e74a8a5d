#pragma once
// A fresh machine per test, attached for the demo's free functions, with the display library
// initialised. Frames produced while the test runs are counted and the last one kept.
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/ports.h"
#include "vga/display.h"

class CountingSink : public pc::FrameSink {
 public:
  void SubmitFrame(const pc::Frame& frame) override {
    ++frames;
    last = frame;
  }
  int frames = 0;
  pc::Frame last;
};

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::AttachMachine(&machine);
    machine.SetFrameSink(&sink);
    InitDisplayLibrary();
  }
  void TearDown() override { pc::AttachMachine(nullptr); }

  // Pixel (x, y) of page p straight from the planes.
  std::uint8_t PagePixel(int page, int x, int y) const {
    return machine.Memory().Plane(x % 4, static_cast<std::uint16_t>(page * 16000 + y * 80 + x / 4));
  }

  pc::Machine machine;
  CountingSink sink;
};
