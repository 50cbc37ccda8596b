#include "cli/split_name.h"

namespace cli {

std::string split_name(const std::string& name, std::int64_t number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  // The extension is in the file's own name, not in a folder's.
  const std::size_t folder_end = name.find_last_of("/\\");
  const std::size_t base = folder_end == std::string::npos ? 0 : folder_end + 1;
  const std::size_t dot = name.rfind('.');
  const bool extension = dot != std::string::npos && dot > base;
  const std::size_t at = extension ? dot : name.size();
  return name.substr(0, at) + "-" + digits + name.substr(at);
}

}  // namespace cli
