// The configurable exports' handles and arguments: a foreign or closed
// handle refused by every export that takes one, with no driver call; at
// most 65,536 open at once, and no value handed out twice; a handle serving
// one acquisition; NULL arguments refused before any driver call; no handle
// at all for an acquisition nobody watches; and the exports' quiet: nothing
// on standard error, and VoltBurstResult's thread result left as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/documented_waveform.h"
#include "tests/wavegrab/configurable_support.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using namespace wavegrab_test;

// The text shared by handles never given out and handles already closed. An open handle that was
// not opened for reading has a text of its own, checked in OneAcquisitionEach.
constexpr char kNotOpen[] = "Wavegrab: not an open acquisition of this library";

// One export called with a handle: its status and text.
struct Outcome {
  std::int32_t status;
  std::string text;
};
using HandleCall = std::function<Outcome(std::intptr_t)>;

// `has_text` is false for WavegrabProgress and WavegrabCancel, which take no text buffer; their
// wrappers return an empty text that must not be compared with kNotOpen.
struct ExportCall {
  const char* name;
  HandleCall call;
  bool has_text;
};

// Used where the call must be refused, so it also checks that the sample count is 0 and the array
// untouched.
Outcome call_acquire(std::intptr_t handle) {
  const Acquired got = acquire(handle, {}, 100);
  EXPECT_EQ(got.samples, 0);
  // With no channels and a count of 0 no value belongs to a sample, so the whole array must still
  // be the guard.
  EXPECT_EQ(samples_in_place(got.data, {}, Layout::kByChannel, 0, 0, 1000, 5), "");
  return {got.status, got.text};
}

Outcome call_open(std::intptr_t handle) {
  char text[256];
  // The elements of a braced list are evaluated from left to right, so the export has filled
  // `text` before the string is made from it. call_close relies on the same order.
  return {WavegrabOpen(handle, "Dev1/ai0", -1, -5, 5, 1000, 100, text, sizeof text), text};
}

// For refused reads: both counts must come back as 0 and the 16 values must keep the guard.
Outcome call_read(std::intptr_t handle) {
  const Piece piece = read_piece(handle, 1.0, 16);
  EXPECT_EQ(piece.scans, 0);
  EXPECT_EQ(piece.finished, 0);
  EXPECT_EQ(piece.data, std::vector<double>(16, kGuard));
  return {piece.status, piece.text};
}

Outcome call_progress(std::intptr_t handle) {
  // A value the call must leave alone: unlike the counts of a refused read, the progress is not
  // set to 0.
  std::int32_t progress = -7;
  const std::int32_t status = WavegrabProgress(handle, &progress);
  EXPECT_EQ(progress, -7);
  return {status, ""};
}

Outcome call_cancel(std::intptr_t handle) { return {WavegrabCancel(handle), ""}; }

Outcome call_close(std::intptr_t handle) {
  char text[256];
  return {WavegrabClose(handle, text, sizeof text), text};
}

const ExportCall kHandleExports[] = {
    {"WavegrabAcquire", call_acquire, true}, {"WavegrabOpen", call_open, true},
    {"WavegrabRead", call_read, true},       {"WavegrabProgress", call_progress, false},
    {"WavegrabCancel", call_cancel, false},  {"WavegrabClose", call_close, true},
};

void PrintTo(const ExportCall& c, std::ostream* os) { *os << c.name; }

// Its address is a readable pointer that is no handle, unlike the arbitrary number beside it in
// the list.
int g_some_variable = 0;

// Handles the library never gave out, or took back.
std::vector<std::pair<const char*, std::intptr_t>> refused_handles() {
  const std::intptr_t closed = new_handle();
  EXPECT_EQ(WavegrabClose(closed, nullptr, 0), 0);
  // This one has run an acquisition before it is closed, while `closed` never had one; both must
  // be refused in the same way.
  const std::intptr_t used = new_handle();
  EXPECT_EQ(acquire(used, {}, 100).status, 0);
  EXPECT_EQ(WavegrabClose(used, nullptr, 0), 0);
  return {{"a number", 0x5EED1234},
          {"an address", reinterpret_cast<std::intptr_t>(&g_some_variable)},
          {"minus one", -1},
          {"closed", closed},
          {"closed after an acquisition", used}};
}

class RefusedHandle : public ::testing::TestWithParam<ExportCall> {};

TEST_P(RefusedHandle, NeitherDereferencedNorPassedToTheDriver) {
  const ExportCall& e = GetParam();
  // refused_handles() runs an acquisition, which needs a driver of its own.
  const SimulatedAcquisitionDriver setting_up;
  for (const auto& [kind, handle] : refused_handles()) {
    // A driver for each handle, so the trace checked at the end holds the calls of this one export
    // and not those of the setup.
    SimulatedAcquisitionDriver driver;
    ::testing::internal::CaptureStderr();
    const Outcome outcome = e.call(handle);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << kind;
    EXPECT_EQ(outcome.status, WAVEGRAB_E_INVALID_HANDLE) << kind;
    if (e.has_text) {
      EXPECT_EQ(outcome.text, kNotOpen) << kind;
    }
    EXPECT_TRUE(driver.lines().empty()) << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, RefusedHandle, ::testing::ValuesIn(kHandleExports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavegrabHandles, DistinctAndNeverZero) {
  std::set<std::intptr_t> handles;
  // All 50 are open together, and the set would merge equal ones, so its size proves them
  // distinct.
  for (int i = 0; i < 50; ++i) handles.insert(new_handle());
  EXPECT_EQ(handles.size(), 50u);
  // 0 is what callers pass to WavegrabAcquire for no handle, so it cannot be given out.
  EXPECT_EQ(handles.count(0), 0u);
  for (const std::intptr_t handle : handles) EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  EXPECT_EQ(WavegrabNew(nullptr), WAVEGRAB_E_INVALID_ARGUMENT);
  const std::intptr_t handle = new_handle();
  // The handle is open, so the refusal is about the missing pointer.
  EXPECT_EQ(WavegrabProgress(handle, nullptr), WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
}

// The most handles that may be open at once.
constexpr int kMostOpen = 65536;

std::vector<std::intptr_t> new_handles(int count) {
  std::vector<std::intptr_t> handles(static_cast<std::size_t>(count), 0);
  for (std::intptr_t& handle : handles) {
    if (WavegrabNew(&handle) != 0) break;
  }
  return handles;
}

void close_all(const std::vector<std::intptr_t>& handles) {
  int failed = 0;
  for (const std::intptr_t handle : handles) failed += WavegrabClose(handle, nullptr, 0) != 0;
  EXPECT_EQ(failed, 0);
}

TEST(WavegrabHandles, OneBeyondTheMostOpenRefusedUntilOneCloses) {
  const std::vector<std::intptr_t> handles = new_handles(kMostOpen);
  ASSERT_EQ(std::set<std::intptr_t>(handles.begin(), handles.end()).size(), handles.size());
  ASSERT_NE(handles.back(), 0);
  std::intptr_t more = 7;
  EXPECT_EQ(WavegrabNew(&more), WAVEGRAB_E_TOO_MANY_HANDLES);
  EXPECT_EQ(more, 0);
  // Refused, the open ones still serve.
  std::int32_t progress = -1;
  EXPECT_EQ(WavegrabProgress(handles.front(), &progress), 0);
  EXPECT_EQ(progress, 0);
  std::vector<std::intptr_t> open = handles;
  EXPECT_EQ(WavegrabClose(open[kMostOpen / 2], nullptr, 0), 0);
  EXPECT_EQ(WavegrabNew(&open[kMostOpen / 2]), 0);
  EXPECT_NE(open[kMostOpen / 2], 0);
  EXPECT_EQ(WavegrabNew(&more), WAVEGRAB_E_TOO_MANY_HANDLES);
  close_all(open);
}

// A host that keeps all but one open and makes and closes the last again and
// again: each time a value that no handle had, and every closed one refused.
TEST(WavegrabHandles, NoValueAgainWhileTheOthersStayOpen) {
  const std::vector<std::intptr_t> kept = new_handles(kMostOpen - 1);
  ASSERT_NE(kept.back(), 0);
  std::set<std::intptr_t> seen(kept.begin(), kept.end());
  // More turns than a 16-bit generation count, or a slot given back at once,
  // could take without a value coming back.
  constexpr int kTurns = 140000;
  std::vector<std::intptr_t> closed;
  for (int turn = 0; turn < kTurns; ++turn) {
    std::intptr_t handle = 0;
    ASSERT_EQ(WavegrabNew(&handle), 0) << "turn " << turn;
    ASSERT_TRUE(seen.insert(handle).second) << "turn " << turn << " gave " << handle << " again";
    ASSERT_EQ(WavegrabClose(handle, nullptr, 0), 0);
    if (turn % 1000 == 0) closed.push_back(handle);
  }
  EXPECT_EQ(seen.count(0), 0u);
  for (const std::intptr_t handle : closed) {
    std::int32_t progress = -1;
    EXPECT_EQ(WavegrabProgress(handle, &progress), WAVEGRAB_E_INVALID_HANDLE) << handle;
  }
  close_all(kept);
}

// One acquisition per handle, in the form it was started in.
TEST(WavegrabHandles, OneAcquisitionEach) {
  SimulatedAcquisitionDriver driver;
  const std::intptr_t acquired = new_handle();
  ASSERT_EQ(acquire(acquired, {}, 100).status, 0);
  Outcome again = call_acquire(acquired);
  EXPECT_EQ(again.status, WAVEGRAB_E_BUSY) << again.text;
  EXPECT_EQ(call_open(acquired).status, WAVEGRAB_E_BUSY);
  EXPECT_EQ(call_read(acquired).status, WAVEGRAB_E_INVALID_HANDLE);

  const std::intptr_t opened = new_handle();
  ASSERT_EQ(call_open(opened).status, 0);
  EXPECT_EQ(call_acquire(opened).status, WAVEGRAB_E_BUSY);
  EXPECT_EQ(call_open(opened).status, WAVEGRAB_E_BUSY);

  const std::intptr_t fresh = new_handle();
  const Outcome unopened = call_read(fresh);
  EXPECT_EQ(unopened.status, WAVEGRAB_E_INVALID_HANDLE);
  EXPECT_EQ(unopened.text, "Wavegrab: the acquisition was not opened by WavegrabOpen");
  // Refused arguments start nothing: the handle still serves an acquisition.
  AcquireSettings refused;
  refused.samples_per_channel = 0;
  EXPECT_EQ(acquire(fresh, refused, 100).status, WAVEGRAB_E_INVALID_ARGUMENT);
  // (The opened task keeps Dev1/ai0 reserved.)
  EXPECT_EQ(acquire(fresh, {"Dev1/ai1"}, 100).status, 0);

  for (const std::intptr_t handle : {acquired, opened, fresh}) {
    EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  }
  EXPECT_TRUE(every_task_cleared_retrying_once(driver.calls()));
}

TEST(WavegrabHandles, NoHandleForAnAcquisitionNobodyWatches) {
  SimulatedAcquisitionDriver driver;
  const Acquired got = acquire(0, {"Dev1/ai1:0"}, 200);
  EXPECT_EQ(got.status, 0) << got.text;
  EXPECT_EQ(got.samples, 100);
  EXPECT_EQ(samples_in_place(got.data, {1, 0}, Layout::kByChannel, 100, 100, 1000, 5), "");
  EXPECT_TRUE(every_task_cleared_retrying_once(driver.calls()));
}

// NULL where the call needs something: refused before any driver call;
// NULL where it may be: nothing written there.
TEST(WavegrabArguments, NullRefusedOrSkipped) {
  SimulatedAcquisitionDriver driver;
  std::vector<double> data(100, kGuard);
  char text[256] = "unchanged";
  std::int32_t samples = -1;
  EXPECT_EQ(WavegrabAcquire(0, nullptr, -1, -5, 5, 1000, 100, -1, data.data(), 100, &samples, text,
                            sizeof text),
            WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_STREQ(text, "Wavegrab: no channel expression (NULL)");
  // A refused call still sets the count, here from -1 to 0.
  EXPECT_EQ(samples, 0);
  EXPECT_EQ(WavegrabAcquire(0, "Dev1/ai0", -1, -5, 5, 1000, 100, -1, nullptr, 100, &samples, text,
                            sizeof text),
            WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_STREQ(text, "Wavegrab: no array for the samples (NULL)");
  const std::intptr_t handle = new_handle();
  EXPECT_EQ(WavegrabOpen(handle, nullptr, -1, -5, 5, 1000, 100, nullptr, 0),
            WAVEGRAB_E_INVALID_ARGUMENT);
  // Covers the three refusals above and has to precede the next call, which does reach the driver.
  EXPECT_TRUE(driver.lines().empty());

  // Neither a count nor a text is wanted; the 256 given with the null text must not lead to a
  // write.
  EXPECT_EQ(WavegrabAcquire(0, "Dev1/ai0", -1, -5, 5, 1000, 100, -1, data.data(), 100, nullptr,
                            nullptr, 256),
            0);
  EXPECT_EQ(samples_in_place(data, {0}, Layout::kByChannel, 100, 100, 1000, 5), "");
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
}

// Errors and warnings go back through the call alone: standard error stays
// empty, and the thread's VoltBurst result is the one VoltBurst left.
TEST(WavegrabQuiet, NothingReportedAndTheThreadResultKept) {
  char before[4096];
  {
    // No device makes VoltBurst fail, so the thread result is an error with a text, and a later
    // overwrite would show.
    SimulatedAcquisitionDriver driver({{"NISIM_DEVICES", ""}});
    ::testing::internal::CaptureStderr();
    VoltBurst(1000.0, 10, nullptr, 0);
    ::testing::internal::GetCapturedStderr();
  }
  const std::int32_t result = VoltBurstResult(before, sizeof before);
  ASSERT_LT(result, 0);
  // A success, an error and a warning in turn, since each could replace the kept result in its own
  // way.
  for (const Variables& variables :
       {Variables{}, Variables{{"NISIM_FAIL", "DAQmxStartTask=-200077"}},
        Variables{{"NISIM_FAIL", "DAQmxStartTask=200013"}}}) {
    SimulatedAcquisitionDriver driver(variables);
    ::testing::internal::CaptureStderr();
    // The outcome is ignored on purpose: what counts is that standard error and the thread result
    // stay as they were.
    acquire(0, {}, 100);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    char after[4096];
    EXPECT_EQ(VoltBurstResult(after, sizeof after), result);
    EXPECT_STREQ(after, before);
  }
}

}  // namespace
