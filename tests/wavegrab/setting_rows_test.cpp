// The settings table's rows against the stand-in: each row a caller sets
// reaches the driver call it names. Set alone to another value it takes, a
// setting changes that call first of all the calls of a run (a finite one in
// one call, or, for the settings of a run without end, one read piece by
// piece); a read-only row names none.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab/configurable/acquisition_watch.h"
#include "wavegrab/configurable/piece_form.h"
#include "wavegrab/configurable/run_settings.h"
#include "wavegrab/configurable/setting_values.h"
#include "wavegrab/configurable/settings_run.h"
#include "wavegrab/configurable/settings_table.h"
#include "wavegrab/configurable/tracked_acquisition.h"

namespace {

using wavegrab::RunSettings;
using wavegrab::SettingAccess;
using wavegrab::SettingRow;
using wavegrab::SettingType;
using wavegrab_test::SimulatedAcquisitionDriver;
using wavegrab_test::Variables;

// For each setting a caller sets: a value it takes other than the base run's,
// whether that is the base run without end, and the stand-in's variables.
struct OtherValue {
  const char* name;
  double number;
  const char* text;
  bool without_end = false;
  Variables variables = {};
};

// A run without end meets an overrun at its second read.
const Variables kOverrun = {{"NISIM_FAIL", "DAQmxReadAnalogF64=-200279@2"}};

const OtherValue kOtherValues[] = {
    {"channels", 0, "Dev1/ai1"},
    {"terminal", 10083, nullptr},
    {"min_volts", -5, nullptr},
    {"max_volts", 5, nullptr},
    {"rate", 2000, nullptr},
    {"samples", 200, nullptr},
    {"timeout", 30, nullptr},
    {"duration", 0.3, nullptr, true},
    {"on_overrun", 0, "continue", true, kOverrun},
};

const OtherValue* other_value_of(const std::string& name) {
  for (const OtherValue& other : kOtherValues) {
    if (name == other.name) return &other;
  }
  return nullptr;
}

const SettingRow& row(const char* name) {
  const SettingRow* found = wavegrab::find_setting(name);
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

// One channel at 1000 per second for 100 samples, the rest the defaults.
RunSettings base_run() {
  RunSettings settings;
  wavegrab::put_text(settings, row("channels"), "Dev1/ai0");
  wavegrab::put_number(settings, row("rate"), 1000);
  wavegrab::put_number(settings, row("samples"), 100);
  return settings;
}

// One channel at 1000 per second without end, for 0.25 s.
RunSettings base_run_without_end() {
  RunSettings settings = base_run();
  wavegrab::put_number(settings, row("samples"), 0);
  wavegrab::put_number(settings, row("duration"), 0.25);
  return settings;
}

// The calls as the trace has them: function and arguments, the error texts
// fetched aside (an ended run's status fetches one, a run that goes on none).
std::vector<std::string> traced_calls(const SimulatedAcquisitionDriver& driver) {
  std::vector<std::string> calls;
  for (const wavegrab_test::TraceCall& call : driver.calls()) {
    if (call.function == wavegrab_test::procedure_calls::kErrorText) continue;
    std::string line = call.function;
    for (const std::string& arg : call.args) line += " " + wavegrab_test::without_task_numbers(arg);
    calls.push_back(line);
  }
  return calls;
}

// The calls of a run without end by `settings`, read piece by piece until it
// ends, and closed.
std::vector<std::string> calls_of_pieces(const RunSettings& settings, const Variables& variables) {
  const SimulatedAcquisitionDriver driver(variables);
  wavegrab::TrackedAcquisition acquisition;
  acquisition.settings = settings;
  wavegrab::ErrorRecord record;
  wavegrab::open_by_settings(acquisition, record);
  EXPECT_FALSE(record.status) << record.source;
  std::vector<double> piece(1000);
  for (int reads = 0; !acquisition.finished; ++reads) {
    if (reads == 100) {
      ADD_FAILURE() << "the run does not end";
      break;
    }
    wavegrab::read_next_piece(acquisition, -1, piece.data(),
                              static_cast<std::int32_t>(piece.size()));
  }
  wavegrab::close_pieces(acquisition);
  return traced_calls(driver);
}

// The calls of a run in one call by `settings`: function and arguments.
std::vector<std::string> calls_of_run(const RunSettings& settings) {
  const SimulatedAcquisitionDriver driver;
  std::vector<double> data(1000);
  wavegrab::AcquisitionWatch watch;
  std::int32_t samples = 0;
  wavegrab::ErrorRecord record;
  wavegrab::run_by_settings(settings, data.data(), static_cast<std::int32_t>(data.size()), watch,
                            nullptr, samples, record);
  EXPECT_FALSE(record.status) << record.source;
  return traced_calls(driver);
}

// The function of the first call that differs; "" when none does.
std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) return a[i].substr(0, a[i].find(' '));
  }
  return "";
}

TEST(WavegrabSettingRows, EachReachesTheCallItNames) {
  const std::vector<std::string> base = calls_of_run(base_run());
  ASSERT_FALSE(base.empty());
  for (const SettingRow& r : wavegrab::setting_rows()) {
    if (r.access == SettingAccess::kReadOnly) {
      EXPECT_STREQ(r.reaches, "") << r.name;
      continue;
    }
    const OtherValue* other = other_value_of(r.name);
    ASSERT_NE(other, nullptr) << r.name << " has no other value here";
    RunSettings changed = other->without_end ? base_run_without_end() : base_run();
    if (r.type == SettingType::kText) {
      wavegrab::put_text(changed, r, other->text);
    } else {
      wavegrab::put_number(changed, r, other->number);
    }
    const std::vector<std::string> calls =
        other->without_end ? calls_of_pieces(changed, other->variables) : calls_of_run(changed);
    const std::vector<std::string> unchanged =
        other->without_end ? calls_of_pieces(base_run_without_end(), other->variables) : base;
    ASSERT_FALSE(unchanged.empty()) << r.name;
    EXPECT_EQ(first_difference(calls, unchanged), r.reaches) << r.name;
  }
}

}  // namespace
