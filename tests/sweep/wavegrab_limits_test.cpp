// The exported VoltBurst at the counts where sizes run out: around 2^32
// bytes (2^29 values), around the largest object a process may have, at the
// largest signed count, and just below and just above the largest array
// this very process can hold at the moment, under a memory limit of its own
// (natively), in its 32-bit address space (wine) or in the address space
// wine64's runner gives it.
//
// Whatever the count, the output is never smaller than the read is told:
// the timing and every read get the count itself, or, when the output array
// cannot be had, no read happens and the report names the kit's own error.
// A count past the largest object, past the largest array or, under wine64,
// past the address space must end so (a 64-bit size cut to 32 bits would
// make 2^29 values an array of none); one below the largest array must be
// read. The caller's array gets at most `len` of the samples delivered and
// nothing beyond.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "shared/pinned.h"
#include "shared/texts.h"
#include "standins/nicaiu/simulated_waveform.h"
#include "tests/sweep/largest_array.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"
#include "wavegrab/procedure/kit_codes.h"

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#endif

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's allocator reserves far more address space than a limit
// would leave, so it caps each allocation itself, and a refused one comes
// back as null instead of ending the process. Visible: the run-time looks it
// up among the program's dynamic symbols.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=256";
}
#endif

namespace {

using wavegrab_test::TraceCall;

constexpr double kRate = 1000.0;
// Reads deliver this much at most, so that a huge output is never filled.
constexpr int kDelivered = 10;
constexpr int kLen = 16;
constexpr int kSlack = 8;
constexpr double kGuard = -1234.5;
// Memory the process may obtain beyond what it holds when a limited case starts.
constexpr std::size_t kRoom = std::size_t{256} << 20;

enum class Need { kEither, kRefused, kRead };

// The bytes of address space wine64's runner gives the process
// (cmake/KitTesting.cmake); 0 where it is not set.
std::uint64_t wine_address_space() {
  const char* const bytes = std::getenv("KIT_WINE_ADDRESS_SPACE");
  return bytes == nullptr ? 0 : std::strtoull(bytes, nullptr, 10);
}

struct LimitCase {
  const char* name;
  std::int64_t count;  // fixed, or the offset from the largest array
  bool from_largest;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
const LimitCase kCases[] = {
    {"largest_object_on_32_bit", (std::int64_t{1} << 28) - 1, false},
    {"past_largest_object_on_32_bit", std::int64_t{1} << 28, false},
    {"bytes_just_below_2_32", (std::int64_t{1} << 29) - 1, false},
    {"bytes_2_32", std::int64_t{1} << 29, false},
    {"bytes_just_above_2_32", (std::int64_t{1} << 29) + 1, false},
    {"largest_int32", kInt32Max, false},
    {"just_below_largest_array", -1, true},
    {"just_above_largest_array", +1, true},
};

// Natively, an address-space limit for the life of a case: what the process
// has mapped now plus kRoom. Only the soft limit is lowered, so it can be
// raised again.
class MemoryLimit : kit::Pinned {
 public:
  MemoryLimit() {
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
    getrlimit(RLIMIT_AS, &before_);
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limited = before_;
    limited.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + kRoom;
    setrlimit(RLIMIT_AS, &limited);
#endif
  }
  ~MemoryLimit() {
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
    setrlimit(RLIMIT_AS, &before_);
#endif
  }

 private:
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
  rlimit before_{};
#endif
};

// Standard error without the sanitizer's notes on the allocations it refused.
std::string without_allocator_notes(const std::string& errors) {
  static const std::regex kNote(
      R"(==\d+==WARNING: AddressSanitizer failed to allocate 0x[0-9a-f]+ bytes\r?\n)");
  return std::regex_replace(errors, kNote, "");
}

class WavegrabLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(WavegrabLimits, NeverReadsIntoLessThanItSays) {
  const LimitCase& c = GetParam();
  wavegrab_test::SimulatedAcquisitionDriver driver(
      wavegrab_test::Variables{{"NISIM_SHORT_READ", std::to_string(kDelivered).c_str()}});
  std::vector<double> array(kLen + kSlack, kGuard);

  // The library binds the driver at its first call; that takes address
  // space too, so it happens before anything is measured.
  ASSERT_EQ(LVDLLStatus(nullptr, 0, nullptr), 0);

  std::int64_t count = c.count;
  const std::uint64_t space = wine_address_space();
  const bool beyond_space =
      !c.from_largest && space != 0 && static_cast<std::uint64_t>(count) * sizeof(double) > space;
  Need need = count > static_cast<std::int64_t>(sweep::kLargestObjectCount) || beyond_space
                  ? Need::kRefused
                  : Need::kEither;
  std::string errors;
  {
    std::optional<MemoryLimit> limit;
    if (c.from_largest) {
      limit.emplace();
      // An eighth of the largest array off it: beyond what the calls of the
      // acquisition take meanwhile.
      const auto largest = static_cast<std::int64_t>(sweep::largest_array());
      count = largest + c.count * (largest / 8);
      need = c.count < 0 ? Need::kRead : Need::kRefused;
      ASSERT_LE(count, kInt32Max) << "the largest array exceeds every count";
    }
    ::testing::internal::CaptureStderr();
    VoltBurst(kRate, static_cast<std::int32_t>(count), array.data(), kLen);
    errors = without_allocator_notes(::testing::internal::GetCapturedStderr());
  }
  SCOPED_TRACE("count " + std::to_string(count));

  const std::vector<TraceCall> calls = driver.calls();
  EXPECT_TRUE(wavegrab_test::every_task_cleared_once(calls));
  int reads = 0;
  int delivered = 0;
  for (const TraceCall& call : calls) {
    if (call.function == "DAQmxCfgSampClkTiming") {
      ASSERT_EQ(call.args.size(), 6u);
      EXPECT_EQ(call.args[5], std::to_string(count));
    } else if (call.function == "DAQmxReadAnalogF64") {
      ++reads;
      ASSERT_EQ(call.args.size(), 8u);
      EXPECT_EQ(call.args[5], std::to_string(count));
      delivered = std::atoi(test_support::output_of(call, "read").c_str());
    }
  }
  EXPECT_LE(reads, 1);
  RecordProperty("count", std::to_string(count));
  RecordProperty("outcome", reads == 0 ? "refused" : "read");
  if (need == Need::kRead) {
    EXPECT_EQ(reads, 1) << errors;
  }
  if (reads == 0) {
    // Refused before the read: the report names the kit's own error.
    const std::string heading =
        kit::text::kAcquisitionErrorHeading + std::to_string(wavegrab::kOutOfMemory) + "\n";
    EXPECT_EQ(errors.rfind(heading, 0), 0u) << errors;
  } else {
    EXPECT_NE(need, Need::kRefused) << "the output of a count it cannot hold was read into";
  }

  const int copied = std::min(delivered, kLen);
  for (std::size_t k = 0; k < array.size(); ++k) {
    const double value =
        static_cast<int>(k) < copied ? nisim::simulated_sample(0, k, kRate, -5.0, 5.0) : kGuard;
    ASSERT_EQ(array[k], value) << "element " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, WavegrabLimits, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
