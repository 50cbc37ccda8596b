// Sets up the simulated card driver for one test through its D2KSIM_
// variables, with a trace file of its own (a new file name is a change of the
// variables, so each test starts on a freshly reset driver), and unsets them
// afterwards.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/pinned.h"

class SimulatedCardDriver : kit::Pinned {
 public:
  // `fail` as D2KSIM_FAIL; `cards` as D2KSIM_CARDS (unset: the default card 0).
  explicit SimulatedCardDriver(const std::string& fail = "",
                               const std::optional<std::string>& cards = std::nullopt);
  ~SimulatedCardDriver();

  // Starts the driver afresh with a new, empty trace file.
  void restart();
  std::vector<std::string> trace_lines() const;

 private:
  std::filesystem::path trace_;
};

// The voltage of a 12-bit code over ±10 V, as the simulated converter gives it.
double volts_of_code(int code);
