/*
 * Passes the test's card list and failure setting to the simulated driver through its variables.
 * The constructor sets those two and calls restart, which publishes a fresh trace path for
 * trace_lines to read back.
 */
#include "tests/pointread/simulated_driver.h"

#include <filesystem>

#include "tests/support/process_environment.h"

SimulatedCardDriver::SimulatedCardDriver(const std::string& fail,
                                         const std::optional<std::string>& cards) {
  test_support::set_variable("D2KSIM_CARDS", cards ? cards->c_str() : nullptr);
  test_support::set_variable("D2KSIM_FAIL", fail.c_str());
  restart();
}

SimulatedCardDriver::~SimulatedCardDriver() {
  test_support::set_variable("D2KSIM_CARDS", nullptr);
  test_support::set_variable("D2KSIM_FAIL", nullptr);
  test_support::set_variable("D2KSIM_TRACE", nullptr);
  std::error_code ignored;
  std::filesystem::remove(trace_, ignored);
}

void SimulatedCardDriver::restart() {
  // Empty on the call from the constructor; later calls delete the old trace before its path is
  // lost.
  if (!trace_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(trace_, ignored);
  }
  trace_ = test_support::fresh_temp_path("d2ksim");
  test_support::set_variable("D2KSIM_TRACE", trace_.string().c_str());
}

std::vector<std::string> SimulatedCardDriver::trace_lines() const {
  return test_support::file_lines(trace_.string());
}

// Code 0 gives -10 V and 4095 gives +10 V, so one step is about 4.9 mV.
double volts_of_code(int code) { return code * 20.0 / 4095.0 - 10.0; }
