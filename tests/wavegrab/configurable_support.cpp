/*
 * Wraps the library's C exports so that a test gets status, text and data back in one value, and
 * checks results against the documented waveform or the driver's trace. A handle comes from
 * new_handle, is set up by started or opened, and is then passed to read_piece or number; the test
 * closes it. Arrays are filled with kGuard before a call, which lets samples_in_place notice
 * writes outside the expected elements. steps_of and reads_of work on recorded calls alone and
 * need no handle.
 */
#include "tests/wavegrab/configurable_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "tests/support/documented_waveform.h"
#include "wavegrab.h"

namespace wavegrab_test {

Acquired acquire(std::intptr_t handle, const AcquireSettings& s, std::int32_t capacity) {
  Acquired result;
  result.data.assign(static_cast<std::size_t>(capacity), kGuard);
  char text[4096];
  result.status = WavegrabAcquire(handle, s.channels.c_str(), s.terminal_config, s.min_volts,
                                  s.max_volts, s.rate, s.samples_per_channel, s.timeout_seconds,
                                  result.data.data(), capacity, &result.samples, text, sizeof text);
  result.text = text;
  return result;
}

std::intptr_t started(const RunWithoutEnd& run) {
  const std::intptr_t handle = new_handle();
  char text[512];
  // EXPECT, not ASSERT: gtest's fatal assertions need a void function, and this one returns the
  // handle.
  EXPECT_EQ(WavegrabSetText(handle, "channels", run.channels.c_str(), text, sizeof text), 0)
      << text;
  EXPECT_EQ(WavegrabSetText(handle, "on_overrun", run.on_overrun, text, sizeof text), 0) << text;
  const std::pair<const char*, double> numbers[] = {
      {"min_volts", -5}, {"max_volts", 5},           {"rate", run.rate},
      {"samples", 0},    {"duration", run.duration}, {"timeout", run.timeout}};
  for (const auto& [name, value] : numbers) {
    EXPECT_EQ(WavegrabSetNumber(handle, name, value, text, sizeof text), 0) << name << ": " << text;
  }
  const std::int32_t status = WavegrabStart(handle, text, sizeof text);
  EXPECT_EQ(status, 0) << text;
  if (status == 0) return handle;
  // The caller gets 0 and could not close the handle itself, so it is closed here.
  WavegrabClose(handle, nullptr, 0);
  return 0;
}

double number(std::intptr_t handle, const char* name) {
  // NaN equals nothing, so if the get leaves it unwritten, a caller's equality check fails too.
  double value = std::nan("");
  char text[512];
  EXPECT_EQ(WavegrabGetNumber(handle, name, &value, text, sizeof text), 0) << name << ": " << text;
  return value;
}

std::intptr_t new_handle() {
  std::intptr_t handle = 0;
  EXPECT_EQ(WavegrabNew(&handle), 0);
  EXPECT_NE(handle, 0);
  return handle;
}

std::intptr_t opened(const char* channels, double rate, std::int32_t samples_per_channel) {
  const std::intptr_t handle = new_handle();
  char text[256];
  EXPECT_EQ(WavegrabOpen(handle, channels, -1, -5, 5, rate, samples_per_channel, text, sizeof text),
            0)
      << text;
  // Returned even when the open failed, unlike started, so the caller still has a handle to close.
  return handle;
}

Piece read_piece(std::intptr_t handle, double wait_seconds, std::int32_t room,
                 std::int32_t capacity) {
  Piece piece;
  piece.data.assign(static_cast<std::size_t>(room), kGuard);
  char text[4096];
  piece.status =
      WavegrabRead(handle, wait_seconds, piece.data.data(), capacity < 0 ? room : capacity,
                   &piece.scans, &piece.finished, text, sizeof text);
  piece.text = text;
  return piece;
}

std::string samples_in_place(const std::vector<double>& data, const std::vector<int>& channels,
                             Layout layout, std::int32_t stride, std::int32_t count, double rate,
                             double range) {
  std::vector<double> expected(data.size(), kGuard);
  const std::size_t n = channels.size();
  for (std::size_t c = 0; c < n; ++c) {
    for (std::int32_t i = 0; i < count; ++i) {
      // c is the position in acquisition order, not the channel's number. With two channels and a
      // stride of 100, sample 5 at position 1 is element 105 by channel and 11 by scan.
      const std::size_t at = layout == Layout::kByChannel ? c * static_cast<std::size_t>(stride) + i
                                                          : static_cast<std::size_t>(i) * n + c;
      if (at >= expected.size()) return "element " + std::to_string(at) + " beyond the array";
      expected[at] = test_support::documented_sample(channels[c], i, rate, range);
    }
  }
  for (std::size_t at = 0; at < data.size(); ++at) {
    // Exact comparison: the waveform has to match bit for bit, and a NaN in the data counts as a
    // difference.
    if (data[at] != expected[at]) {
      std::ostringstream difference;
      // 17 significant digits tell any two different doubles apart.
      difference.precision(17);
      difference << "element " << at << ": " << data[at] << ", expected " << expected[at];
      return difference.str();
    }
  }
  return "";
}

std::vector<std::string> steps_of(const std::vector<TraceCall>& calls) {
  std::vector<std::string> steps;
  for (const std::string& function : functions_of(calls)) {
    const std::string step = function == procedure_calls::kRead ? function + "..." : function;
    // Only a read directly after a read is dropped: start, read, read, stop gives three steps,
    // while two stops in a row stay two.
    if (steps.empty() || steps.back() != step || function != procedure_calls::kRead) {
      steps.push_back(step);
    }
  }
  return steps;
}

std::vector<TracedRead> reads_of(const std::vector<TraceCall>& calls) {
  std::vector<TracedRead> reads;
  for (const TraceCall& call : calls) {
    // Index 5 is the highest used below, so a read traced with fewer than six arguments is left
    // out.
    if (call.function != procedure_calls::kRead || call.args.size() < 6) continue;
    TracedRead read;
    read.asked = std::stoll(call.args[1]);
    read.fill_mode = std::stoll(call.args[3]);
    read.array_size = std::stoll(call.args[5]);
    const std::string delivered = test_support::output_of(call, "read");
    read.delivered = delivered.empty() ? 0 : std::stoll(delivered);
    reads.push_back(read);
  }
  return reads;
}

}  // namespace wavegrab_test
