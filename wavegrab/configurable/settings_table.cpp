/*
 * Holds the constant table behind the settings, one row for each, and the small functions its rows
 * use to check, store and read a value. find_setting gives a caller the row for a name, and the
 * row's hooks then work on the settings, acquisition or watch passed to them, so the table keeps
 * no state of its own. A row's place matters: it decides the order of the list, which missing
 * setting is named first, and the row's bit in RunSettings::given.
 */
#include "wavegrab/configurable/settings_table.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "wavegrab.h"
#include "wavegrab/configurable/channel_expression.h"

// A caller's terminal configuration reaches the driver as given, so the
// header's names are the driver's values.
static_assert(WAVEGRAB_TERMINAL_DEFAULT == DAQmx_Val_Cfg_Default);
static_assert(WAVEGRAB_TERMINAL_RSE == DAQmx_Val_RSE);
static_assert(WAVEGRAB_TERMINAL_NRSE == DAQmx_Val_NRSE);
static_assert(WAVEGRAB_TERMINAL_DIFF == DAQmx_Val_Diff);
static_assert(WAVEGRAB_TERMINAL_PSEUDODIFF == DAQmx_Val_PseudoDiff);

namespace wavegrab {

namespace {

constexpr char kChannelCall[] = "DAQmxCreateAIVoltageChan";
constexpr char kTimingCall[] = "DAQmxCfgSampClkTiming";
constexpr char kReadCall[] = "DAQmxReadAnalogF64";
// A run without end that goes on past an overrun starts its task again.
constexpr char kRestartCall[] = "DAQmxStartTask";
constexpr char kStop[] = "stop";
constexpr char kContinue[] = "continue";

// The comparison is made in double, before the row's store casts to int32, so 10083.5 is refused
// rather than cut to 10083. NaN equals none of the names and is refused too.
bool terminal_named(double value) {
  return value == WAVEGRAB_TERMINAL_DEFAULT || value == WAVEGRAB_TERMINAL_RSE ||
         value == WAVEGRAB_TERMINAL_NRSE || value == WAVEGRAB_TERMINAL_DIFF ||
         value == WAVEGRAB_TERMINAL_PSEUDODIFF;
}

bool finite(double value) { return std::isfinite(value); }

// Infinity is above 0, so it needs the finite test to be refused; NaN fails both.
bool above_zero(double value) { return std::isfinite(value) && value > 0.0; }

// 0 is a run without end.
bool sample_count(double value) {
  // The bounds make the store's cast to int32 sound: 2147483647 passes and 2147483648 does not.
  // 0.5 differs from its floor and is refused, and NaN fails the first comparison.
  return value >= 0.0 && value <= INT32_MAX && value == std::floor(value);
}

// Infinity passes on purpose, being the duration of a run that goes on until it is ended. 0,
// negative numbers and NaN fail the comparison.
bool some_seconds(double value) { return value > 0.0; }

// The match is exact, so "Stop" is refused. The store relies on this check: it takes any word
// other than continue as stop.
std::string overrun_problem(const char* value) {
  if (std::strcmp(value, kStop) == 0 || std::strcmp(value, kContinue) == 0) return "";
  return std::string("takes stop or continue, not \"") + value + "\"";
}

// Expands the channels only to learn what is wrong with them. The result is thrown away and
// store_channels expands again, so a check never touches the settings.
std::string channels_problem(const char* value) { return expand_channels(value).problem; }

// Expects an expression that channels_problem has accepted, as it does not look at the expansion's
// problem. Whatever may need memory is built in locals first, so the three fields change together
// or not at all.
void store_channels(RunSettings& settings, const char* value) {
  const ChannelExpansion expansion = expand_channels(value);
  std::string expression = value;
  std::string list = join_channels(expansion.names);
  // Moves, which cannot fail: a set that runs out of memory changes nothing.
  settings.channel_expression = std::move(expression);
  settings.channel_list = std::move(list);
  // Taken from the same expansion as the list, so that channel_count and channel_names agree.
  settings.channels = static_cast<int32>(expansion.names.size());
}

// Hooks are filled in by position: for a number the words, check, store, value_of and watched, for
// a text the check, store and value_of. Each row also has the other type's group, left as {},
// whose pointers are then null. A row a caller can set needs a store, and a text row of that kind
// a check too, as set_text calls it without a null test. Names must differ, because find_setting
// stops at the first match.
const SettingRow kRows[] = {
    {"channels",
     SettingType::kText,
     SettingAccess::kReadWrite,
     true,
     kChannelCall,
     {},
     {channels_problem, store_channels,
      [](const TrackedAcquisition& a) { return a.settings.channel_expression; }}},
    {"terminal",
     SettingType::kNumber,
     SettingAccess::kReadWrite,
     false,
     kChannelCall,
     {"one of -1, 10083, 10078, 10106 and 12529 (WAVEGRAB_TERMINAL_*)", terminal_named,
      [](RunSettings& s, double v) { s.terminal_config = static_cast<int32>(v); },
      [](const TrackedAcquisition& a) -> double { return a.settings.terminal_config; }},
     {}},
    {"min_volts",
     SettingType::kNumber,
     SettingAccess::kReadWrite,
     false,
     kChannelCall,
     {"a finite number of volts", finite, [](RunSettings& s, double v) { s.min_volts = v; },
      [](const TrackedAcquisition& a) { return a.settings.min_volts; }},
     {}},
    {"max_volts",
     SettingType::kNumber,
     SettingAccess::kReadWrite,
     false,
     kChannelCall,
     {"a finite number of volts", finite, [](RunSettings& s, double v) { s.max_volts = v; },
      [](const TrackedAcquisition& a) { return a.settings.max_volts; }},
     {}},
    {"rate",
     SettingType::kNumber,
     SettingAccess::kReadWrite,
     true,
     kTimingCall,
     {"a finite number of samples per second above 0", above_zero,
      [](RunSettings& s, double v) { s.rate = v; },
      [](const TrackedAcquisition& a) { return a.settings.rate; }},
     {}},
    {"samples",
     SettingType::kNumber,
     SettingAccess::kReadWrite,
     true,
     kTimingCall,
     {"a whole number of samples per channel from 1 to 2147483647, or 0 for no end", sample_count,
      [](RunSettings& s, double v) { s.samples_per_channel = static_cast<int32>(v); },
      [](const TrackedAcquisition& a) -> double { return a.settings.samples_per_channel; }},
     {}},
    // Seconds from the start (negative: no limit; NaN: the run's length and
    // 10 s more), which the reads' time-outs count down; without end, each
    // wait for data (NaN: 10 s).
    {"timeout",
     SettingType::kNumber,
     SettingAccess::kReadWrite,
     false,
     kReadCall,
     {nullptr, nullptr, [](RunSettings& s, double v) { s.timeout_seconds = v; },
      [](const TrackedAcquisition& a) { return a.settings.timeout_seconds; }},
     {}},
    // Seconds of a run without end, which its reads count down in samples.
    {"duration",
     SettingType::kNumber,
     SettingAccess::kReadWrite,
     false,
     kReadCall,
     {"a number of seconds above 0 (inf: no end)", some_seconds,
      [](RunSettings& s, double v) { s.duration_seconds = v; },
      [](const TrackedAcquisition& a) { return a.settings.duration_seconds; }},
     {}},
    {"on_overrun",
     SettingType::kText,
     SettingAccess::kReadWrite,
     false,
     kRestartCall,
     {},
     {overrun_problem,
      [](RunSettings& s, const char* v) { s.continue_on_overrun = std::strcmp(v, kContinue) == 0; },
      [](const TrackedAcquisition& a) {
        // Turns the flag back into the word a caller would set, so a get gives "stop" until
        // continue has been set.
        return std::string(a.settings.continue_on_overrun ? kContinue : kStop);
      }}},
    {"channel_count",
     SettingType::kNumber,
     SettingAccess::kReadOnly,
     false,
     "",
     {nullptr, nullptr, nullptr,
      [](const TrackedAcquisition& a) -> double { return a.settings.channels; }},
     {}},
    {"channel_names",
     SettingType::kText,
     SettingAccess::kReadOnly,
     false,
     "",
     {},
     {nullptr, nullptr, [](const TrackedAcquisition& a) { return a.settings.channel_list; }}},
    {"samples_read",
     SettingType::kNumber,
     SettingAccess::kReadOnly,
     false,
     "",
     {nullptr, nullptr, nullptr, nullptr, watched_count<&AcquisitionWatch::samples_read>},
     {}},
    {"samples_lost",
     SettingType::kNumber,
     SettingAccess::kReadOnly,
     false,
     "",
     {nullptr, nullptr, nullptr, nullptr, watched_count<&AcquisitionWatch::samples_lost>},
     {}},
    {"gap_count",
     SettingType::kNumber,
     SettingAccess::kReadOnly,
     false,
     "",
     {nullptr, nullptr, nullptr, nullptr, watched_count<&AcquisitionWatch::gap_count>},
     {}},
    {"last_gap_sample",
     SettingType::kNumber,
     SettingAccess::kReadOnly,
     false,
     "",
     {nullptr, nullptr, nullptr, nullptr, watched_count<&AcquisitionWatch::last_gap_sample>},
     {}},
    {"last_gap_lost",
     SettingType::kNumber,
     SettingAccess::kReadOnly,
     false,
     "",
     {nullptr, nullptr, nullptr, nullptr, watched_count<&AcquisitionWatch::last_gap_lost>},
     {}},
    {"last_gap_seconds",
     SettingType::kNumber,
     SettingAccess::kReadOnly,
     false,
     "",
     {nullptr, nullptr, nullptr, nullptr,
      [](const AcquisitionWatch& w) { return w.last_gap_seconds.load(); }},
     {}},
};

// RunSettings::given has a bit for each.
static_assert(sizeof kRows / sizeof kRows[0] <= 32);

}  // namespace

// The count follows from the array, so a new row is found, listed and checked at a start without a
// change here.
SettingRows setting_rows() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

// Compares names exactly and in table order; `name` must not be null, since strcmp reads it. The
// pointer returned is to the row inside kRows, which bit_of depends on, and it stays valid as long
// as the table does.
const SettingRow* find_setting(const char* name) {
  for (const SettingRow& row : setting_rows()) {
    if (std::strcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

}  // namespace wavegrab
