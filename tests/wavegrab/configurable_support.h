// Calling the configurable acquisition's exports in the tests, and reading
// back what they did: the caller's array against the documented waveform,
// and the reads in the stand-in's trace.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/wavegrab/simulated_driver.h"

namespace wavegrab_test {

// No sample of any range can take this value.
inline constexpr double kGuard = -1234.5;

struct AcquireSettings {
  std::string channels = "Dev1/ai0";
  std::int32_t terminal_config = -1;
  double min_volts = -5.0;
  double max_volts = 5.0;
  double rate = 1000.0;
  std::int32_t samples_per_channel = 100;
  double timeout_seconds = -1.0;
};

struct Acquired {
  std::int32_t status = 1;  // no status of the driver's or the kit's has this value
  std::int32_t samples = -1;
  std::string text;
  std::vector<double> data;  // `capacity` values, guard-filled before the call
};

// A run without end as the settings table sets it up (±5 V).
struct RunWithoutEnd {
  std::string channels = "Dev1/ai0";
  double rate = 1000;
  double duration = std::numeric_limits<double>::infinity();
  const char* on_overrun = "stop";
  double timeout = std::nan("");  // the default
};

// A new handle set to `run` and started; 0 (and the test failed) when the
// start fails.
std::intptr_t started(const RunWithoutEnd& run);

// A number setting of `handle`; fails the test when the get does.
double number(std::intptr_t handle, const char* name);

// WavegrabAcquire on `handle` (0: none) with an array of `capacity` values.
Acquired acquire(std::intptr_t handle, const AcquireSettings& settings, std::int32_t capacity);

// A new handle; fails the test when there is none.
std::intptr_t new_handle();

// A new handle opened for the piece form (±5 V, the driver's terminal
// configuration); fails the test when the open does.
std::intptr_t opened(const char* channels, double rate, std::int32_t samples_per_channel);

struct Piece {
  std::int32_t status = 1;
  std::int32_t scans = -1;
  std::int32_t finished = -1;
  std::string text;
  std::vector<double> data;  // `room` values, guard-filled before the call
};

// WavegrabRead into a piece of `room` values, of which the call is told
// `capacity` (the whole room when negative).
Piece read_piece(std::intptr_t handle, double wait_seconds, std::int32_t room,
                 std::int32_t capacity = -1);

// Where channel `c`'s sample `i` belongs, by channel or by scan.
enum class Layout { kByChannel, kByScan };

// `count` samples of each of `channels` (their numbers, in acquisition
// order) in place in `data` as the documented waveform has them, `stride`
// samples per channel apart (by channel) or interleaved; every other value
// the guard. An empty string when so, else the first difference.
std::string samples_in_place(const std::vector<double>& data, const std::vector<int>& channels,
                             Layout layout, std::int32_t stride, std::int32_t count, double rate,
                             double range);

// The calls in order, consecutive reads written once as "DAQmxReadAnalogF64...".
std::vector<std::string> steps_of(const std::vector<TraceCall>& calls);

// The reads: the samples per channel each asked for and delivered, its
// array size and fill mode, as traced.
struct TracedRead {
  long long asked = 0;
  long long delivered = 0;  // 0 when the trace gives no count
  long long array_size = 0;
  long long fill_mode = 0;
};
std::vector<TracedRead> reads_of(const std::vector<TraceCall>& calls);

}  // namespace wavegrab_test
