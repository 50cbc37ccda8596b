// What the stand-in's tests share: setting the NISIM_* variables in this
// process (the stand-in reads them again when they change), a fixture that
// starts every case from the defaults in virtual time, tasks that are cleared
// however a case ends, and a reader for the error text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drivers/nicaiu.h"
#include "shared/pinned.h"
#include "tests/support/process_environment.h"

namespace nicaiu_test {

// Sets variables for its lifetime and restores their earlier values (or their
// absence) when it ends. A null value unsets. Portable: on Windows through
// SetEnvironmentVariableA, the process's environment the stand-in reads.
class ScopedEnv : kit::Pinned {
 public:
  ScopedEnv() = default;
  ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values);
  ~ScopedEnv();

  void set(const char* name, const char* value);

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Every NISIM_* variable unset except NISIM_VIRTUAL_TIME=1, and one call made
// so the stand-in has seen that state: a case that sets a variable is then
// always a change, which resets the call counters.
class DriverTest : public ::testing::Test {
 protected:
  DriverTest();
  ScopedEnv env_;
};

// A task created on construction and cleared on destruction.
class Task : kit::Pinned {
 public:
  Task();
  explicit Task(const char* name);
  ~Task();

  TaskHandle handle() const { return handle_; }
  int32 status() const { return status_; }

  // A task ready for a finite acquisition: channel(s), range and timing.
  int32 voltage(const char* channels, double min = -10.0, double max = 10.0);
  int32 timing(double rate, uInt64 samples);
  // Both in one step, +-10 V: the first status that is not 0.
  int32 ready(double rate = 1000.0, uInt64 samples = 100, const char* channels = "Dev1/ai0");
  // A continuous acquisition, +-10 V, whose timing call gives `samples`.
  int32 continuous(double rate = 1000.0, const char* channels = "Dev1/ai0", uInt64 samples = 1000);

 private:
  TaskHandle handle_ = nullptr;
  int32 status_ = 0;
};

// What a read leaves in the values it did not write.
constexpr double kUnwritten = -7.0;

// One DAQmxReadAnalogF64 into `size` values that start as kUnwritten.
struct Read {
  int32 status = 0;
  int32 samples = -1;  // per channel, as the driver reported them
  std::vector<double> values;
};
Read read_samples(TaskHandle task, uInt32 size, double timeout = 10.0,
                  bool32 fill = DAQmx_Val_GroupByChannel, int32 per_channel = DAQmx_Val_Auto);

// A running task's counts per channel, from DAQmxGetReadAvailSampPerChan
// and DAQmxGetReadTotalSampPerChanAcquired (each expected to succeed).
uInt32 available(TaskHandle task);
uInt64 acquired(TaskHandle task);

// One channel's simulated signal: channel aiC at `rate` on a channel of range
// +-range (which clips it).
struct Signal {
  int channel = 0;
  double rate = 1000.0;
  double range = 10.0;
  std::uint64_t first = 0;  // the sample number of the first value
};

// Whether values[0], values[stride], ... hold the signal's `count` samples
// from its first bit for bit, as the stand-in's reference documents them
// (tests/support/documented_waveform.h); names the first that differs.
::testing::AssertionResult holds_signal(const double* values, std::uint64_t count,
                                        const Signal& signal, std::size_t stride = 1);

// The signal as the stand-in's reference describes it, written apart from
// its code: channel aiC's sample k is a 10 Hz wave of amplitude 1 + 0.5 * C
// volts, clipped to +-range, within kNoiseVolts.
double modelled_sample(int channel, std::uint64_t k, double rate, double range);
inline constexpr double kNoiseVolts = 1e-3 + 1e-12;

// What a text getter of the device queries left in a buffer of `size` bytes
// that started as 'x' (a size of 0 passes a null buffer).
struct TextAnswer {
  int32 status = 0;
  std::string bytes;  // the whole buffer

  std::string text() const { return bytes.substr(0, bytes.find('\0')); }
  bool untouched() const { return bytes.find_first_not_of('x') == std::string::npos; }
};
template <class Getter>
TextAnswer text_answer(Getter getter, uInt32 size) {
  TextAnswer answer;
  answer.bytes.assign(size, 'x');
  answer.status = getter(size == 0 ? nullptr : answer.bytes.data(), size);
  return answer;
}

// DAQmxGetExtendedErrorInfo into a 2048-byte buffer.
std::string error_text();

// The bits of a double, for bit-exact comparisons.
std::uint64_t bits(double value);

}  // namespace nicaiu_test
