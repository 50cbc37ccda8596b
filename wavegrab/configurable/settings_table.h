// The settings of a configurable acquisition, one row each: its name, its
// type, whether a caller sets it or only reads it, whether a start needs it,
// the values it takes, where its value goes and the driver call it reaches.
// The exports set, get and list settings by these rows alone, so a setting
// is its row, the driver call that takes it and nothing else. A setting the
// acquisition reports (read-only) reads the acquisition, so that what the
// run finds out (the rate the driver used, the samples read) can be a row
// as well; one that differs per channel will hold one value per channel in
// RunSettings. A read-only row of the run's progress reads the acquisition's
// watch, which any thread may read while a call runs on the handle.
#pragma once

#include <cstddef>
#include <string>

#include "wavegrab/configurable/acquisition_watch.h"
#include "wavegrab/configurable/run_settings.h"
#include "wavegrab/configurable/tracked_acquisition.h"

namespace wavegrab {

enum class SettingType { kNumber, kText };

enum class SettingAccess {
  kReadWrite,  // set by the caller until the start
  kReadOnly,   // reported by the acquisition
};

// A number row's. Its default is the value of a fresh acquisition, NaN
// being the automatic value. A read-only row has only value_of, or only
// watched.
struct NumberHooks {
  // The values it takes, in words, for a refusal.
  const char* takes = nullptr;
  // Null: every value.
  bool (*accepts)(double value) = nullptr;
  void (*store)(RunSettings& settings, double value) = nullptr;
  double (*value_of)(const TrackedAcquisition& acquisition) = nullptr;
  double (*watched)(const AcquisitionWatch& watch) = nullptr;
};

// A text row's. A read-only row has only value_of.
struct TextHooks {
  // Why it refuses `value`; "" when it takes it.
  std::string (*problem)(const char* value) = nullptr;
  void (*store)(RunSettings& settings, const char* value) = nullptr;
  std::string (*value_of)(const TrackedAcquisition& acquisition) = nullptr;
};

struct SettingRow {
  const char* name;
  SettingType type;
  SettingAccess access;
  bool required;        // no default: a start needs it set
  const char* reaches;  // the driver call its value goes to; "" for a read-only row
  NumberHooks number;
  TextHooks text;
};

// The table's rows, in the order the list gives them and a start looks for
// a missing one.
struct SettingRows {
  const SettingRow* first;
  std::size_t count;

  const SettingRow* begin() const { return first; }
  const SettingRow* end() const { return first + count; }
};
SettingRows setting_rows();

// The row named `name`; null for none.
const SettingRow* find_setting(const char* name);

}  // namespace wavegrab
