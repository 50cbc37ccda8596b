// What voltkit_settings.py holds against each other, one line each: the
// settings Wavegrab lists ("library", then the list's own line) and the
// library settings that each option of voltkit acquire reaches ("option",
// its long name, the setting, its type).
#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/command_options.h"
#include "wavegrab.h"

int main() {
  char error[256] = {};
  const std::int32_t size = WavegrabListSettings(nullptr, 0, error, sizeof error);
  if (size <= 0) {
    std::fprintf(stderr, "WavegrabListSettings: status %d: %s\n", static_cast<int>(size), error);
    return 1;
  }
  std::string list(static_cast<std::size_t>(size), '\0');
  const std::int32_t status = WavegrabListSettings(&list[0], size, error, sizeof error);
  if (status != 0) {
    std::fprintf(stderr, "WavegrabListSettings: status %d: %s\n", static_cast<int>(status), error);
    return 1;
  }
  list.resize(list.find('\0'));
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = list.find('\n', start);
    std::printf("library\t%s\n", list.substr(start, end - start).c_str());
    start = end == std::string::npos ? list.size() : end + 1;
  }
  for (const cli::OptionRow<cli::AcquireSettings>& row : cli::acquire_rows()) {
    for (const cli::LibrarySetting<cli::AcquireSettings>& setting : row.reaches) {
      std::printf("option\t--%s\t%s\t%s\n", std::string(row.rule.long_name).c_str(), setting.name,
                  setting.number != nullptr ? "number" : "text");
    }
  }
  return 0;
}
