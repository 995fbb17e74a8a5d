// The browser host's main(): the page passes its URL parameters as command-line options (the
// same parser and messages as the native program), then the demo runs on the page's thread.
#include <charconv>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "browser/page_bridge.h"
#include "browser/page_sink.h"
#include "host/options.h"
#include "pc/fm_music_device.h"
#include "pc/machine.h"
#include "pc/music_port.h"
#include "pc/ports.h"
#include "shell/program_entry.h"

namespace {

// What only the page passes: whether it can play sound, and the test-only stop frame.
struct PageArgs {
  bool audio = true;
  // Empty for a normal, paced run.
  std::optional<std::uint64_t> stop_at;
  std::vector<std::string> rest;  // for the common parser
  std::string error;
};

// Splits the arguments in one pass: "--no-audio --stop-at 120 --sound yes" gives audio false,
// stop_at 120 and "--sound", "yes" in rest, in their order.
PageArgs TakePageArgs(const std::vector<std::string>& args) {
  PageArgs page;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--no-audio") {
      page.audio = false;
    } else if (args[i] == "--stop-at") {
      // A missing value becomes an empty string, which the check below refuses.
      const std::string value = i + 1 < args.size() ? args[++i] : "";
      std::uint64_t frame = 0;
      const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), frame);
      // The whole value must be digits: for "12x" the conversion succeeds but stops at the x, so
      // end falls short and the value is refused.
      if (failure != std::errc() || end != value.data() + value.size() || value.empty()) {
        page.error = "--stop-at takes a frame number, not '" + value + "'";
      }
      // Also set after a refused value, but main looks at error first and then never starts the
      // run.
      page.stop_at = frame;
    } else {
      page.rest.push_back(args[i]);
    }
  }
  return page;
}

int RunPage(const host::Options& options, const PageArgs& page) {
  auto machine = std::make_unique<pc::Machine>();
  machine->SetTimeOfDayBase(options.time_of_day.value_or(0));
  host::KeyQueue& keys = browser::PageKeys();
  host::QueueAnswer(options.sound, keys);
  auto music = std::make_unique<pc::FmMusicDevice>();
  const bool audio = page.audio && options.sound != host::SoundAnswer::kNo;
  // Without audio the device is neither attached nor given to the sink, whose null check then
  // skips all rendering.
  if (audio) pc::AttachMusicDevice(music.get());
  // The sink takes its moment of construction as virtual time 0, so it is built just before the
  // run.
  browser::PageSink sink(*machine, audio ? music.get() : nullptr, page.stop_at);
  machine->SetFrameSink(&sink);
  machine->SetKeySource(&keys);
  pc::AttachMachine(machine.get());
  int status = 0;
  try {
    status = RunQuorbel();
    browser::PageEnded("finished", "");
  } catch (const pc::MachineHalt& halt) {
    // A halt is not an error: status stays 0.
    browser::PageEnded("halted", halt.what());
  } catch (const pc::DemoFailure& failure) {
    browser::PageEnded("failed", failure.what());
    status = failure.exit_status;
  } catch (const std::exception& error) {
    browser::PageEnded("failed", error.what());
    status = 1;
  }
  // Reached after a normal end and after each caught exception, while the machine and the device
  // still exist.
  pc::AttachMachine(nullptr);
  if (audio) pc::DetachMusicDevice(music.get());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const PageArgs page = TakePageArgs(std::vector<std::string>(argv + 1, argv + argc));
  const host::ParseResult parsed = host::ParseOptions(page.rest);
  // An error in the page's own arguments wins over one from the common parser.
  const std::string& error = page.error.empty() ? parsed.error : page.error;
  if (!page.error.empty() || parsed.status != host::ParseStatus::kRun) {
    browser::PageEnded("failed", error.c_str());
    return 2;
  }
  return RunPage(parsed.options, page);
}
