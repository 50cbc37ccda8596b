// Fault sweep over AI_OnePoint: every one of its four card-driver calls in
// turn gets an error and a warning forced on it (D2KSIM_FAIL). Whatever the
// fault, the result follows the driver's results, a registered card is
// released exactly once, nothing is called after a refused registration,
// and only the driver writes the caller's variable, never past it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fault_kinds.h"
#include "pointread.h"
#include "simulated_driver.h"

namespace {

using sweep::FaultKind;

constexpr std::uint16_t kCard = 0;
constexpr std::uint16_t kChannel = 3;
// The first reading of channel 3 is code 613 (README, the simulated cards).
const double kFirstReading = volts_of_code(613);
// Caller memory around the variable: no reading can take this value.
constexpr double kGuard = -12345.0;
constexpr std::size_t kVariable = 1;  // the variable's place among its guards

const char* const kFunctions[] = {"D2K_Register_Card", "D2K_AI_CH_Config", "D2K_AI_VReadChannel",
                                  "D2K_Release_Card"};

// The forced results: an error the driver never gives of its own, and a
// positive result (for the registration: the card ID to register under).
constexpr int kError = -58;
constexpr int kWarning = 7;

struct FaultCase {
  std::string function;
  FaultKind kind;
  int forced() const { return kind == FaultKind::kError ? kError : kWarning; }
  std::string name() const { return function + "_" + sweep::kind_name(kind); }
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name(); }

std::vector<FaultCase> all_cases() {
  std::vector<FaultCase> cases;
  for (const char* function : kFunctions) {
    for (FaultKind kind : sweep::kFaultKinds) cases.push_back({function, kind});
  }
  return cases;
}

// What the driver calls must show, and what the call must give back, from
// the order of the four calls and the tests made on their results.
struct Expected {
  std::vector<std::string> trace;
  std::int32_t result = 0;
  bool read_done = false;  // the driver did the reading's work, so it stored a value
};

Expected expected_for(const FaultCase& c) {
  const auto result_of = [&c](const char* function) -> int {
    return c.function == function ? c.forced() : 0;
  };
  const auto line = [](const std::string& call, int result) {
    return call + " -> " + std::to_string(result);
  };
  Expected e;
  const int card_id = result_of("D2K_Register_Card");
  e.trace.push_back(line("D2K_Register_Card(5, " + std::to_string(kCard) + ")", card_id));
  if (card_id < 0) return e;
  const std::string ids = std::to_string(card_id) + ", " + std::to_string(kChannel);
  const int configured = result_of("D2K_AI_CH_Config");
  e.trace.push_back(line("D2K_AI_CH_Config(" + ids + ", 1)", configured));
  int read = 0;
  if (configured >= 0) {
    read = result_of("D2K_AI_VReadChannel");
    e.trace.push_back(line("D2K_AI_VReadChannel(" + ids + ", &)", read));
    e.read_done = read >= 0;
  }
  e.trace.push_back(
      line("D2K_Release_Card(" + std::to_string(card_id) + ")", result_of("D2K_Release_Card")));
  e.result = configured >= 0 && read == 0 ? 1 : 0;
  return e;
}

// Every card ID a registration handed out released exactly once, and no
// release of an ID that was not handed out; empty when that holds.
std::vector<std::string> release_faults(const std::vector<std::string>& trace) {
  std::map<int, int> releases;  // card ID -> releases seen
  std::vector<std::string> faults;
  for (const std::string& line : trace) {
    int type = 0;
    int number = 0;
    int id = 0;
    if (std::sscanf(line.c_str(), "D2K_Register_Card(%d, %d) -> %d", &type, &number, &id) == 3) {
      if (id >= 0) releases.emplace(id, 0);
    } else if (std::sscanf(line.c_str(), "D2K_Release_Card(%d)", &id) == 1) {
      const auto registered = releases.find(id);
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
  const SimulatedDriver driver(c.function + "=" + std::to_string(c.forced()));
  std::array<double, 3> memory;
  memory.fill(kGuard);

  const Expected expected = expected_for(c);
  EXPECT_EQ(AI_OnePoint(kCard, kChannel, &memory[kVariable]), expected.result);

  const std::vector<std::string> trace = driver.trace_lines();
  EXPECT_EQ(trace, expected.trace);
  EXPECT_EQ(release_faults(trace), std::vector<std::string>{});
  for (std::size_t i = 0; i < memory.size(); ++i) {
    const bool stored = i == kVariable && expected.read_done;
    EXPECT_EQ(memory[i], stored ? kFirstReading : kGuard) << "element " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, PointreadSweep, ::testing::ValuesIn(all_cases()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
