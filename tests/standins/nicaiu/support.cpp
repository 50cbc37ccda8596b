/*
 * Gives each driver case a known environment and short wrappers that return raw status codes, so
 * the case itself decides what counts as a failure. The fixture first clears the variables through
 * its ScopedEnv, then turns on virtual time, and only then makes its one driver call. Tasks own
 * their handle from construction to destruction, and the read and count helpers work on that
 * handle. Expected samples come from two sources: a bit-exact comparison and a separately computed
 * wave.
 */
#include "tests/standins/nicaiu/support.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tests/support/documented_waveform.h"
#include "tests/support/nisim_variables.h"

namespace nicaiu_test {

ScopedEnv::ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
  for (const auto& [name, value] : values) set(name, value);
}

ScopedEnv::~ScopedEnv() {
  // Backwards, because a name set twice is saved twice. After setting NISIM_SHORT_READ to "3" and
  // then unsetting it, the last entry holds "3"; replayed forwards, that "3" would stay set.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    test_support::set_variable(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
  }
}

void ScopedEnv::set(const char* name, const char* value) {
  saved_.emplace_back(name, test_support::get_variable(name));
  test_support::set_variable(name, value);
}

DriverTest::DriverTest() {
  for (const char* name : test_support::kNisimVariables) env_.set(name, nullptr);
  env_.set("NISIM_VIRTUAL_TIME", "1");
  DAQmxGetExtendedErrorInfo(nullptr, 0);
}

Task::Task() : Task("") {}

Task::Task(const char* name) { status_ = DAQmxCreateTask(name, &handle_); }

Task::~Task() {
  if (handle_ != nullptr) DAQmxClearTask(handle_);
}

int32 Task::voltage(const char* channels, double min, double max) {
  return DAQmxCreateAIVoltageChan(handle_, channels, "", DAQmx_Val_Cfg_Default, min, max,
                                  DAQmx_Val_Volts, nullptr);
}

int32 Task::timing(double rate, uInt64 samples) {
  return DAQmxCfgSampClkTiming(handle_, "", rate, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps, samples);
}

int32 Task::ready(double rate, uInt64 samples, const char* channels) {
  const int32 status = voltage(channels);
  return status != 0 ? status : timing(rate, samples);
}

int32 Task::continuous(double rate, const char* channels, uInt64 samples) {
  const int32 status = voltage(channels);
  return status != 0 ? status
                     : DAQmxCfgSampClkTiming(handle_, "", rate, DAQmx_Val_Rising,
                                             DAQmx_Val_ContSamps, samples);
}

Read read_samples(TaskHandle task, uInt32 size, double timeout, bool32 fill, int32 per_channel) {
  Read result;
  result.values.assign(size, kUnwritten);
  // `size` counts values over all channels, while per_channel and result.samples count per
  // channel: 200 values hold 100 samples of each of two channels.
  result.status = DAQmxReadAnalogF64(task, per_channel, timeout, fill, result.values.data(), size,
                                     &result.samples, nullptr);
  return result;
}

uInt32 available(TaskHandle task) {
  uInt32 n = 0xdeadbeef;
  EXPECT_EQ(DAQmxGetReadAvailSampPerChan(task, &n), 0);
  return n;
}

uInt64 acquired(TaskHandle task) {
  uInt64 n = 0xdeadbeef;
  EXPECT_EQ(DAQmxGetReadTotalSampPerChanAcquired(task, &n), 0);
  return n;
}

::testing::AssertionResult holds_signal(const double* values, std::uint64_t count,
                                        const Signal& signal, std::size_t stride) {
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t k = signal.first + i;
    const double want =
        test_support::documented_sample(signal.channel, k, signal.rate, signal.range);
    const double got = values[i * stride];
    // Comparing bits also tells 0.0 from -0.0, which == would not.
    if (bits(got) != bits(want)) {
      return ::testing::AssertionFailure() << "channel " << signal.channel << " sample " << k
                                           << ": " << got << " instead of " << want;
    }
  }
  return ::testing::AssertionSuccess();
}

double modelled_sample(int channel, std::uint64_t k, double rate, double range) {
  // With k = 25 at 1000 S/s this is 0.25 periods, so arch is 4 * 0.5 * 0.5 = 1 and channel 1 gives
  // 1.5 V; k = 75 gives -1.5 V.
  const double periods = static_cast<double>(k) / rate * 10.0;
  const double phase = periods - std::floor(periods);
  // Two parabolic arches per period: up over the first half, down over the second.
  const double arch =
      phase < 0.5 ? 4.0 * (2 * phase) * (1 - 2 * phase) : -4.0 * (2 * phase - 1) * (2 - 2 * phase);
  return std::clamp((1.0 + 0.5 * channel) * arch, -range, range);
}

std::string error_text() {
  char text[2048];
  // The fill makes a missing NUL show up as trailing 'x's, and strnlen keeps the read inside the
  // buffer even then.
  std::memset(text, 'x', sizeof text);
  DAQmxGetExtendedErrorInfo(text, sizeof text);
  return std::string(text, strnlen(text, sizeof text));
}

std::uint64_t bits(double value) {
  std::uint64_t b = 0;
  std::memcpy(&b, &value, sizeof b);
  return b;
}

}  // namespace nicaiu_test
