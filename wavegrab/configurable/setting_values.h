// Setting, getting and listing an acquisition's settings by the table's rows
// (settings_table.h): each refusal in a record that names the setting and
// says why, and a refused set changes nothing.
#pragma once

#include <string>

#include "wavegrab/configurable/run_settings.h"
#include "wavegrab/configurable/settings_table.h"
#include "wavegrab/configurable/tracked_acquisition.h"
#include "wavegrab/procedure/error_record.h"

namespace wavegrab {

// A caller's set: refused for an unknown name (kUnknownSetting), the other
// type (kSettingType), a read-only setting or an acquisition that has
// started (kSettingLocked), a value the setting does not take
// (kSettingRange).
ErrorRecord set_number(TrackedAcquisition& acquisition, const char* name, double value);
ErrorRecord set_text(TrackedAcquisition& acquisition, const char* name, const char* value);

// A caller's get: refused for an unknown name, the other type, or a
// required setting not set yet (kInvalidArgument).
ErrorRecord get_number(const TrackedAcquisition& acquisition, const char* name, double& value);
ErrorRecord get_text(const TrackedAcquisition& acquisition, const char* name, std::string& value);

// A value into the settings by its row, unchecked: the caller has checked
// it, or keeps a check of its own.
void put_number(RunSettings& settings, const SettingRow& row, double value);
void put_text(RunSettings& settings, const SettingRow& row, const char* value);

// A number row of the run's progress, read from the acquisition's watch;
// null when `name` names none.
const SettingRow* watched_row(const char* name);

// False with kInvalidArgument naming the first required setting not set, or
// for settings that do not go together (duration_fits).
bool ready_to_start(const RunSettings& settings, ErrorRecord& record);

// Every setting, one line each: "name\ttype\tdefault\taccess\n".
std::string settings_list();

}  // namespace wavegrab
