// An error report that keeps the records it is shown, for tests.
#pragma once

#include <vector>

#include "wavegrab/procedure/error_report.h"

namespace wavegrab_test {

class CapturedReport final : public wavegrab::ErrorReport {
 public:
  void show(const wavegrab::ErrorRecord& record) override { records.push_back(record); }
  std::vector<wavegrab::ErrorRecord> records;
};

}  // namespace wavegrab_test
