/*
 * Runs the program on its own thread and turns its return or exception into outcome_. That member
 * has no lock of its own, so callers get it only through Join, once the thread has ended.
 */
#include "host/demo_thread.h"

#include <exception>
#include <utility>

namespace host {

// thread_ is declared last, so the members Run uses are built before it starts.
DemoThread::DemoThread(std::function<int()> program, std::function<void()> on_exit)
    : program_(std::move(program)), on_exit_(std::move(on_exit)), thread_([this] { Run(); }) {}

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
  } catch (const std::exception& error) {
    outcome_ = {DemoOutcome::Kind::kFailed, 1, error.what()};
  }
  finished_.store(true);
  if (on_exit_) on_exit_();
}

}  // namespace host
