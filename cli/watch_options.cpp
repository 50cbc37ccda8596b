// The options of voltkit watch: acquire's rows for what both take.
#include "cli/command_options.h"

namespace cli {

const std::vector<OptionRow<AcquireSettings>>& watch_rows() {
  // Built at the first call and kept, so the returned reference stays valid.
  static const std::vector<OptionRow<AcquireSettings>> rows = [] {
    std::vector<OptionRow<AcquireSettings>> taken;
    // The rows keep acquire's order, not that of the names below; a name acquire lacks adds
    // nothing.
    for (const OptionRow<AcquireSettings>& row : acquire_rows()) {
      for (const char* name : {"channels", "rate", "range", "terminal", "help"}) {
        if (row.rule.long_name == name) taken.push_back(row);
      }
    }
    return taken;
  }();
  return rows;
}

const std::vector<OptionRule>& watch_options() {
  // Derived from watch_rows, so that parse_watch hands parse_rows two lists of the same options.
  static const std::vector<OptionRule> rules = option_rules(watch_rows());
  return rules;
}

Parse parse_watch(const std::vector<std::string>& args, AcquireSettings& settings,
                  std::string& fault) {
  ScannedCommandLine scanned;
  return parse_rows(args, watch_rows(), watch_options(), settings, scanned, fault);
}

}  // namespace cli
