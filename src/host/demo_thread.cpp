#include "host/demo_thread.h"

#include <exception>
#include <utility>

namespace host {

DemoThread::DemoThread(pc::Machine& machine, std::function<int()> program, DemoSettings settings,
                       std::function<void()> on_exit)
    : machine_(machine),
      program_(std::move(program)),
      settings_(settings),
      on_exit_(std::move(on_exit)),
      thread_([this] { Run(); }) {}

DemoThread::~DemoThread() {
  if (thread_.joinable()) thread_.join();
}

DemoOutcome DemoThread::Join() {
  if (thread_.joinable()) thread_.join();
  return outcome_;
}

void DemoThread::Run() {
  try {
    outcome_.status = program_();
    outcome_.kind = DemoOutcome::Kind::kFinished;
  } catch (const pc::MachineHalt& halt) {
    outcome_ = {DemoOutcome::Kind::kHalted, 0, halt.what()};
  } catch (const pc::DemoFailure& failure) {
    outcome_ = {DemoOutcome::Kind::kFailed, failure.exit_status, failure.what()};
    ShowFailure();
  } catch (const std::exception& error) {
    outcome_ = {DemoOutcome::Kind::kFailed, 1, error.what()};
  }
  finished_.store(true);
  if (on_exit_) on_exit_();
}

void DemoThread::ShowFailure() {
  if (settings_.show_failure_ms == 0) return;
  // Keys typed before the failure are no answer to it.
  machine_.Keyboard().Clear();
  constexpr std::uint32_t kStepMs = 10;
  try {
    for (std::uint32_t waited = 0; waited < settings_.show_failure_ms; waited += kStepMs) {
      if (machine_.KeyPressed()) break;
      machine_.DelayMs(kStepMs);
    }
  } catch (const pc::MachineHalt&) {
    // The window was closed: the failure still decides the exit status.
  }
}

}  // namespace host
