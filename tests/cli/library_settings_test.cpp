// The options of acquire as Wavegrab's settings table takes them: each value
// the rows reach read back from a handle, and a value the library refuses
// told by the option that gave it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "cli/wavegrab_scan_source.h"
#include "wavegrab.h"

namespace {

using cli::AcquireSettings;

// A handle that is closed at the end of the test.
class Handle {
 public:
  Handle() { EXPECT_EQ(WavegrabNew(&handle_), 0); }
  ~Handle() { WavegrabClose(handle_, nullptr, 0); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  std::intptr_t get() const { return handle_; }

  double number(const char* name) const {
    double value = 0.0;
    char text[cli::kWavegrabTextSize] = {};
    EXPECT_EQ(WavegrabGetNumber(handle_, name, &value, text, sizeof text), 0) << text;
    return value;
  }

  std::string text(const char* name) const {
    char value[256] = {};
    char text[cli::kWavegrabTextSize] = {};
    EXPECT_EQ(WavegrabGetText(handle_, name, value, sizeof value, text, sizeof text), 0) << text;
    return value;
  }

 private:
  std::intptr_t handle_ = 0;
};

AcquireSettings parsed(const std::vector<std::string>& args) {
  AcquireSettings settings;
  std::string fault;
  EXPECT_EQ(cli::parse_acquire(args, settings, fault), cli::Parse::kRun) << fault;
  return settings;
}

TEST(LibrarySettingsTest, EachOptionsValueReachesItsSetting) {
  struct Case {
    std::vector<std::string> args;
    const char* channels;
    const char* channel_names;
    double rate, samples, min_volts, max_volts, terminal, duration;
    const char* on_overrun;
  };
  // Values apart from the table's defaults, so that each one read back was set.
  const Case cases[] = {
      {{"-c", "Dev1/ai3:2", "-r", "2.5e3", "-n", "7", "--range", "-0.2,0.5", "--terminal", "nrse"},
       "Dev1/ai3:2",
       "Dev1/ai3, Dev1/ai2",
       2500,
       7,
       -0.2,
       0.5,
       WAVEGRAB_TERMINAL_NRSE,
       HUGE_VAL,
       "stop"},
      {{"-c", "Lab2/ai0, Lab2/ai5", "-r", "0.5", "-n", "2147483647", "--range=-1,5", "--terminal",
        "pseudodiff", "--timeout", "none", "-o", "run.csv"},
       "Lab2/ai0, Lab2/ai5",
       "Lab2/ai0, Lab2/ai5",
       0.5,
       2147483647,
       -1,
       5,
       WAVEGRAB_TERMINAL_PSEUDODIFF,
       HUGE_VAL,
       "stop"},
      // Without end: samples at 0, and its own settings.
      {{"-c", "Dev1/ai1", "-r", "50", "--continuous", "--duration", "1.5m", "--on-overrun",
        "continue"},
       "Dev1/ai1",
       "Dev1/ai1",
       50,
       0,
       -10,
       10,
       WAVEGRAB_TERMINAL_DEFAULT,
       90,
       "continue"},
      {{"-c", "Dev1/ai1", "-r", "50", "--continuous"},
       "Dev1/ai1",
       "Dev1/ai1",
       50,
       0,
       -10,
       10,
       WAVEGRAB_TERMINAL_DEFAULT,
       HUGE_VAL,
       "stop"},
  };
  for (const Case& c : cases) {
    const Handle handle;
    std::string text;
    ASSERT_EQ(cli::set_library_settings(handle.get(), parsed(c.args), text), 0) << text;
    const std::string args = testing::PrintToString(c.args);
    EXPECT_EQ(handle.text("channels"), c.channels) << args;
    EXPECT_EQ(handle.text("channel_names"), c.channel_names) << args;
    EXPECT_EQ(handle.number("rate"), c.rate) << args;
    EXPECT_EQ(handle.number("samples"), c.samples) << args;
    EXPECT_EQ(handle.number("min_volts"), c.min_volts) << args;
    EXPECT_EQ(handle.number("max_volts"), c.max_volts) << args;
    EXPECT_EQ(handle.number("terminal"), c.terminal) << args;
    EXPECT_EQ(handle.number("duration"), c.duration) << args;
    EXPECT_EQ(handle.text("on_overrun"), c.on_overrun) << args;
  }
}

TEST(LibrarySettingsTest, ARefusedValueIsToldByItsOption) {
  struct Case {
    void (*spoil)(AcquireSettings& settings);
    const char* told;  // how the text begins: the option, then the library's reason
  };
  // Values the options never give, so that only the library refuses them.
  const Case cases[] = {
      {[](AcquireSettings& s) { s.channels = "Dev1/aiX"; },
       "--channels refused by Wavegrab: channels"},
      {[](AcquireSettings& s) { s.rate = 0.0; }, "--rate refused by Wavegrab: rate"},
      {[](AcquireSettings& s) { s.samples = -1; }, "--samples refused by Wavegrab: samples"},
      {[](AcquireSettings& s) { s.min_volts = -std::numeric_limits<double>::infinity(); },
       "--range refused by Wavegrab: min_volts"},
      {[](AcquireSettings& s) { s.max_volts = std::nan(""); },
       "--range refused by Wavegrab: max_volts"},
      {[](AcquireSettings& s) { s.terminal = 5; }, "--terminal refused by Wavegrab: terminal"},
      {[](AcquireSettings& s) { s.duration_seconds = 0.0; },
       "--duration refused by Wavegrab: duration"},
      {[](AcquireSettings& s) { s.on_overrun = "ignore"; },
       "--on-overrun refused by Wavegrab: on_overrun"},
  };
  for (const Case& c : cases) {
    AcquireSettings settings = parsed({"-c", "Dev1/ai0", "-r", "100", "-n", "10"});
    c.spoil(settings);
    const Handle handle;
    std::string text;
    const std::int32_t status = cli::set_library_settings(handle.get(), settings, text);
    EXPECT_EQ(status, WAVEGRAB_E_SETTING_RANGE) << c.told;
    EXPECT_TRUE(cli::value_refused(status)) << c.told;
    EXPECT_EQ(text.rfind(c.told, 0), 0u) << text;
  }
}

TEST(LibrarySettingsTest, OnlyARefusedValueIsTheOptionsFault) {
  EXPECT_TRUE(cli::value_refused(WAVEGRAB_E_SETTING_RANGE));
  for (std::int32_t status :
       {0, WAVEGRAB_E_OUT_OF_MEMORY, WAVEGRAB_E_INVALID_HANDLE, WAVEGRAB_E_UNKNOWN_SETTING,
        WAVEGRAB_E_SETTING_TYPE, WAVEGRAB_E_SETTING_LOCKED}) {
    EXPECT_FALSE(cli::value_refused(status)) << status;
  }
}

}  // namespace
