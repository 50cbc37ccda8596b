// AI_OnePoint called from several threads at once: the library serialises
// nothing, the driver's lock does; every registration is released.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "pointread.h"
#include "tests/pointread/simulated_driver.h"
#include "tests/support/test_thread.h"
#include "tests/support/trace_line.h"

namespace {

constexpr int kThreads = 8;
constexpr int kCallsPerThread = 40;

struct TraceTally {
  int registrations = 0;
  int refused_registrations = 0;
  int readings = 0;
  std::vector<std::string> faults;
};

// Walks the trace in call order: a card ID is handed out only while free and
// released only while registered, and nothing stays registered at the end.
TraceTally tally_of(const std::vector<std::string>& trace) {
  TraceTally tally;
  std::set<int> registered;
  for (const std::string& line : trace) {
    const auto call = test_support::parse_trace_line(line);
    if (!call) {
      tally.faults.push_back("not a driver call: " + line);
      continue;
    }
    const auto result = static_cast<int>(call->status);
    if (call->function == "D2K_Register_Card") {
      if (result < 0) {
        ++tally.refused_registrations;
      } else if (registered.insert(result).second) {
        ++tally.registrations;
      } else {
        tally.faults.push_back("handed out twice: " + line);
      }
    } else if (call->function == "D2K_Release_Card" && call->args.size() == 1) {
      if (registered.erase(std::stoi(call->args[0])) == 0) {
        tally.faults.push_back("not registered: " + line);
      }
    } else if (call->function == "D2K_AI_VReadChannel") {
      tally.readings += result == 0 ? 1 : 0;
    }
  }
  for (const int id : registered) {
    tally.faults.push_back("never released: card ID " + std::to_string(id));
  }
  return tally;
}

// Runs kThreads threads of kCallsPerThread calls; thread t reads channel t of
// card `card_of(t)`. The number of calls that returned 1.
template <typename CardOf>
int call_from_threads(CardOf card_of) {
  std::atomic<int> successes{0};
  std::vector<test_support::Thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&successes, t, card = card_of(t)] {
      for (int i = 0; i < kCallsPerThread; ++i) {
        double voltage = 0.0;
        const std::int32_t result =
            AI_OnePoint(static_cast<std::uint16_t>(card), static_cast<std::uint16_t>(t), &voltage);
        successes += result;
        EXPECT_TRUE(result == 0 || result == 1) << result;
      }
    });
  }
  for (test_support::Thread& thread : threads) {
    thread.join();
  }
  return successes;
}

TEST(PointreadThreads, EachThreadOnItsOwnCardAlwaysSucceeds) {
  const SimulatedCardDriver driver("", "0,1,2,3,4,5,6,7");
  EXPECT_EQ(call_from_threads([](int t) { return t; }), kThreads * kCallsPerThread);
  const TraceTally tally = tally_of(driver.trace_lines());
  EXPECT_EQ(tally.faults, std::vector<std::string>{});
  EXPECT_EQ(tally.registrations, kThreads * kCallsPerThread);
  EXPECT_EQ(tally.refused_registrations, 0);
  EXPECT_EQ(tally.readings, kThreads * kCallsPerThread);
}

// The driver refuses a card that another call holds; such a call fails
// without touching the card, and every call that registered releases.
TEST(PointreadThreads, ThreadsSharingOneCardGetWhatTheDriverDecides) {
  const SimulatedCardDriver driver;
  const int successes = call_from_threads([](int) { return 0; });
  const TraceTally tally = tally_of(driver.trace_lines());
  EXPECT_EQ(tally.faults, std::vector<std::string>{});
  EXPECT_EQ(tally.registrations + tally.refused_registrations, kThreads * kCallsPerThread);
  EXPECT_EQ(tally.registrations, successes);
  EXPECT_EQ(tally.readings, successes);
}

}  // namespace
