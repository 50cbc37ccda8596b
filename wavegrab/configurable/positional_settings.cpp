#include "wavegrab/configurable/positional_settings.h"

#include <cmath>
#include <string>

#include "wavegrab/configurable/channel_expression.h"
#include "wavegrab/configurable/setting_values.h"
#include "wavegrab/configurable/settings_table.h"
#include "wavegrab/procedure/kit_codes.h"

namespace wavegrab {

namespace {

// The positional exports name only rows the table has.
const SettingRow& row(const char* name) { return *find_setting(name); }

}  // namespace

bool put_positional(const PositionalSettings& given, RunSettings& settings, ErrorRecord& record) {
  if (given.channels == nullptr) {
    fill(record, kInvalidArgument, "Wavegrab", "no channel expression (NULL)");
    return false;
  }
  if (given.samples_per_channel < 1) {
    const std::string description =
        "samplesPerChannel " + std::to_string(given.samples_per_channel) + " is below 1";
    fill(record, kInvalidArgument, "Wavegrab", description.c_str());
    return false;
  }
  const std::string problem = expand_channels(given.channels).problem;
  if (!problem.empty()) {
    fill(record, kBadChannels, "Wavegrab", ("channel expression: " + problem).c_str());
    return false;
  }
  put_text(settings, row("channels"), given.channels);
  put_number(settings, row("terminal"), given.terminal_config);
  put_number(settings, row("min_volts"), given.min_volts);
  put_number(settings, row("max_volts"), given.max_volts);
  put_number(settings, row("rate"), given.rate);
  put_number(settings, row("samples"), given.samples_per_channel);
  return true;
}

bool put_positional_timeout(float64 timeout_seconds, RunSettings& settings, ErrorRecord& record) {
  if (std::isnan(timeout_seconds)) {
    fill(record, kInvalidArgument, "Wavegrab", "the time-out is not a number");
    return false;
  }
  put_number(settings, row("timeout"), timeout_seconds);
  return true;
}

}  // namespace wavegrab
