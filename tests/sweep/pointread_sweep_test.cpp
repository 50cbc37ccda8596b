// Fault sweep over AI_OnePoint: every one of its four card-driver calls in
// turn gets an error and a warning forced on it (D2KSIM_FAIL). Whatever the
// fault, the result follows the driver's results, a registered card is
// released exactly once, nothing is called after a refused registration,
// and only the driver writes the caller's variable, never past it.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pointread.h"
#include "tests/pointread/simulated_driver.h"
#include "tests/support/trace_line.h"
#include "tests/sweep/fault_kinds.h"

namespace {

using sweep::FaultKind;

constexpr std::uint16_t kCard = 0;
constexpr std::uint16_t kChannel = 3;
// The first reading of channel 3 is code 613 (README, the simulated cards).
const double kFirstReading = volts_of_code(613);
// Caller memory around the variable: no reading can take this value.
constexpr double kGuard = -12345.0;
constexpr std::size_t kVariable = 1;  // the variable's place among its guards

// The forced results: an error the driver never gives of its own, and a
// positive result (for the registration: the card ID to register under).
constexpr int kError = -58;
constexpr int kWarning = 7;

// A forced result and what the call must then do: the driver calls, the
// result, and whether the driver did the reading's work (so it stored a
// value).
struct FaultCase {
  std::string function;
  FaultKind kind;
  std::vector<std::string> trace;
  std::int32_t result;
  bool read_done;

  int forced() const { return kind == FaultKind::kError ? kError : kWarning; }
  std::string name() const { return function + "_" + sweep::kind_name(kind); }
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name(); }

const FaultCase kCases[] = {
    {"D2K_Register_Card", FaultKind::kError, {"D2K_Register_Card(5, 0) -> -58"}, 0, false},
    {"D2K_Register_Card",
     FaultKind::kWarning,
     {"D2K_Register_Card(5, 0) -> 7", "D2K_AI_CH_Config(7, 3, 1) -> 0",
      "D2K_AI_VReadChannel(7, 3, &) -> 0", "D2K_Release_Card(7) -> 0"},
     1,
     true},
    {"D2K_AI_CH_Config",
     FaultKind::kError,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> -58",
      "D2K_Release_Card(0) -> 0"},
     0,
     false},
    {"D2K_AI_CH_Config",
     FaultKind::kWarning,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 7",
      "D2K_AI_VReadChannel(0, 3, &) -> 0", "D2K_Release_Card(0) -> 0"},
     1,
     true},
    {"D2K_AI_VReadChannel",
     FaultKind::kError,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 0",
      "D2K_AI_VReadChannel(0, 3, &) -> -58", "D2K_Release_Card(0) -> 0"},
     0,
     false},
    {"D2K_AI_VReadChannel",
     FaultKind::kWarning,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 0",
      "D2K_AI_VReadChannel(0, 3, &) -> 7", "D2K_Release_Card(0) -> 0"},
     0,
     true},
    {"D2K_Release_Card",
     FaultKind::kError,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 0",
      "D2K_AI_VReadChannel(0, 3, &) -> 0", "D2K_Release_Card(0) -> -58"},
     1,
     true},
    {"D2K_Release_Card",
     FaultKind::kWarning,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 0",
      "D2K_AI_VReadChannel(0, 3, &) -> 0", "D2K_Release_Card(0) -> 7"},
     1,
     true},
};

// Every card ID a registration handed out released exactly once, and no
// release of an ID that was not handed out; empty when that holds.
std::vector<std::string> release_faults(const std::vector<std::string>& trace) {
  std::map<int, int> releases;  // card ID -> releases seen
  std::vector<std::string> faults;
  for (const std::string& line : trace) {
    const auto call = test_support::parse_trace_line(line);
    if (!call) {
      faults.push_back("not a driver call: " + line);
    } else if (call->function == "D2K_Register_Card") {
      if (call->status >= 0) releases.emplace(static_cast<int>(call->status), 0);
    } else if (call->function == "D2K_Release_Card" && call->args.size() == 1) {
      const auto registered = releases.find(std::stoi(call->args[0]));
      if (registered == releases.end()) {
        faults.push_back("released but never registered: " + line);
      } else {
        ++registered->second;
      }
    }
  }
  for (const auto& [id, count] : releases) {
    if (count != 1) {
      faults.push_back("card ID " + std::to_string(id) + " released " + std::to_string(count) +
                       " times");
    }
  }
  return faults;
}

class PointreadSweep : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PointreadSweep, FollowsTheDriverAndReleasesTheCard) {
  const FaultCase& c = GetParam();
  const SimulatedCardDriver driver(c.function + "=" + std::to_string(c.forced()));
  std::array<double, 3> memory;
  memory.fill(kGuard);

  EXPECT_EQ(AI_OnePoint(kCard, kChannel, &memory[kVariable]), c.result);

  const std::vector<std::string> trace = driver.trace_lines();
  EXPECT_EQ(trace, c.trace);
  EXPECT_EQ(release_faults(trace), std::vector<std::string>{});
  for (std::size_t i = 0; i < memory.size(); ++i) {
    const bool stored = i == kVariable && c.read_done;
    EXPECT_EQ(memory[i], stored ? kFirstReading : kGuard) << "element " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, PointreadSweep, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
