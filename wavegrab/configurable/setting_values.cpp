/*
 * Sets, reads and lists an acquisition's settings by looking a name up in the table and calling
 * the hooks of the row found. A caller's set passes settable, then the row's own check, and only
 * then put_number or put_text, which store the value and mark the row in RunSettings::given. A get
 * passes gettable and then reads through the row. The marks are what let a get and ready_to_start
 * tell a required setting left alone from one that was set.
 */
#include "wavegrab/configurable/setting_values.h"

#include <cmath>
#include <cstdint>

#include "shared/number_text.h"
#include "wavegrab/configurable/export_results.h"
#include "wavegrab/procedure/kit_codes.h"

namespace wavegrab {

namespace {

constexpr char kNumberTwins[] = "a number setting (WavegrabSetNumber, WavegrabGetNumber)";
constexpr char kTextTwins[] = "a text setting (WavegrabSetText, WavegrabGetText)";

ErrorRecord refusal(int32 status, const std::string& description) {
  return own_record(status, description.c_str());
}

std::uint32_t bit_of(const SettingRow& row) {
  // The row's index in the table, a pointer difference, is the bit's place: channels, the first
  // row, has 1 and rate, the fifth, has 16. So `row` must be an element of the table itself, not a
  // copy of one.
  return std::uint32_t{1} << (&row - setting_rows().begin());
}

bool given(const RunSettings& settings, const SettingRow& row) {
  return (settings.given & bit_of(row)) != 0;
}

// The row `name` names, if it is of `type`; else null with the refusal.
const SettingRow* row_of(const char* name, SettingType type, ErrorRecord& record) {
  const SettingRow* row = find_setting(name);
  if (row == nullptr) {
    record = refusal(kUnknownSetting, "no setting is named \"" + std::string(name) + "\"");
  } else if (row->type != type) {
    // The message names the type the row has, not the one asked for: rate asked for as text gives
    // "rate is a number setting" and the calls for numbers.
    record =
        refusal(kSettingType, std::string(name) + " is " +
                                  (row->type == SettingType::kNumber ? kNumberTwins : kTextTwins));
    row = nullptr;
  }
  return row;
}

// The row, if the acquisition takes a set of it now; else null with the refusal.
const SettingRow* settable(const TrackedAcquisition& acquisition, const char* name,
                           SettingType type, ErrorRecord& record) {
  const SettingRow* row = row_of(name, type, record);
  if (row == nullptr) return nullptr;
  // Read-only rows have no store hook, so they must be turned away here, before a setter calls it.
  // Coming before the stage check, this reason is also the one given after the start.
  if (row->access == SettingAccess::kReadOnly) {
    record = refusal(kSettingLocked, std::string(name) + " is read-only");
    return nullptr;
  }
  if (acquisition.stage != TrackedAcquisition::Stage::kNew) {
    record =
        refusal(kSettingLocked, std::string(name) + " cannot change: the acquisition has started");
    return nullptr;
  }
  return row;
}

std::string missing(const SettingRow& row) {
  return std::string(row.name) + " is required and not set";
}

// The row, if the acquisition has a value for it; else null with the refusal.
const SettingRow* gettable(const TrackedAcquisition& acquisition, const char* name,
                           SettingType type, ErrorRecord& record) {
  const SettingRow* row = row_of(name, type, record);
  // Only a required row is refused for not being set; an optional one gives its initial value,
  // such as -10 for min_volts.
  if (row != nullptr && row->required && !given(acquisition.settings, *row)) {
    record = refusal(kInvalidArgument, missing(*row));
    return nullptr;
  }
  return row;
}

double number_of(const SettingRow& row, const TrackedAcquisition& acquisition) {
  return row.number.watched != nullptr ? row.number.watched(acquisition.watch)
                                       : row.number.value_of(acquisition);
}

// A fresh acquisition's value, NaN for a number that is worked out at the run.
std::string default_of(const SettingRow& row, const TrackedAcquisition& fresh) {
  if (row.type == SettingType::kText) return row.text.value_of(fresh);
  const double value = number_of(row, fresh);
  // The timeout starts as NaN and is listed as "auto"; min_volts is listed by its number.
  return std::isnan(value) ? "auto" : kit::shortest_text(value);
}

}  // namespace

ErrorRecord set_number(TrackedAcquisition& acquisition, const char* name, double value) {
  ErrorRecord record;
  const SettingRow* row = settable(acquisition, name, SettingType::kNumber, record);
  if (row == nullptr) return record;
  // A row without a check, such as timeout, takes any double, NaN included. A row with one needs
  // its `takes` words too, since the refusal appends them.
  if (row->number.accepts != nullptr && !row->number.accepts(value)) {
    return refusal(kSettingRange, std::string(name) + " takes " + row->number.takes + ", not " +
                                      kit::shortest_text(value));
  }
  put_number(acquisition.settings, *row, value);
  return record;
}

ErrorRecord set_text(TrackedAcquisition& acquisition, const char* name, const char* value) {
  ErrorRecord record;
  const SettingRow* row = settable(acquisition, name, SettingType::kText, record);
  if (row == nullptr) return record;
  // `value` must not be null: the rows' checks read it as a C string. WavegrabSetText refuses null
  // before it comes here.
  const std::string problem = row->text.problem(value);
  if (!problem.empty()) return refusal(kSettingRange, std::string(name) + ": " + problem);
  put_text(acquisition.settings, *row, value);
  return record;
}

ErrorRecord get_number(const TrackedAcquisition& acquisition, const char* name, double& value) {
  ErrorRecord record;
  const SettingRow* row = gettable(acquisition, name, SettingType::kNumber, record);
  // On a refusal `value` keeps what the caller put in it.
  if (row != nullptr) value = number_of(*row, acquisition);
  return record;
}

ErrorRecord get_text(const TrackedAcquisition& acquisition, const char* name, std::string& value) {
  ErrorRecord record;
  const SettingRow* row = gettable(acquisition, name, SettingType::kText, record);
  if (row != nullptr) value = row->text.value_of(acquisition);
  return record;
}

void put_number(RunSettings& settings, const SettingRow& row, double value) {
  row.number.store(settings, value);
  settings.given |= bit_of(row);
}

void put_text(RunSettings& settings, const SettingRow& row, const char* value) {
  // The row is marked only after the store: if storing the channels runs out of memory and throws,
  // the setting does not count as set.
  row.text.store(settings, value);
  settings.given |= bit_of(row);
}

const SettingRow* watched_row(const char* name) {
  const SettingRow* row = find_setting(name);
  // No check of the type is needed: a text row has number hooks as well, all null, so it is never
  // taken for a watched one.
  return row != nullptr && row->number.watched != nullptr ? row : nullptr;
}

bool ready_to_start(const RunSettings& settings, ErrorRecord& record) {
  // Rows are tried in table order, so with nothing set the refusal names channels, and once that
  // is set, rate and then samples.
  for (const SettingRow& row : setting_rows()) {
    if (row.required && !given(settings, row)) {
      record = refusal(kInvalidArgument, missing(row));
      return false;
    }
  }
  return duration_fits(settings, record);
}

std::string settings_list() {
  // The defaults are read from a new acquisition through the same hooks as a get, so a changed
  // initial value in RunSettings shows up in the list by itself.
  const TrackedAcquisition fresh;
  std::string list;
  for (const SettingRow& row : setting_rows()) {
    list += row.name;
    list += row.type == SettingType::kNumber ? "\tnumber\t" : "\ttext\t";
    // A required row leaves its default field empty but keeps both tabs, as in
    // "rate\tnumber\t\trw", so each line has four fields.
    if (!row.required) list += default_of(row, fresh);
    list += row.access == SettingAccess::kReadWrite ? "\trw\n" : "\tro\n";
  }
  return list;
}

}  // namespace wavegrab
