// The names of a run's files one after another: run.csv gives run-0001.csv,
// run-0002.csv, ... in the same folder, at least four digits.
#pragma once

#include <cstdint>
#include <string>

namespace cli {

// `name`'s file number `number` (1 and up): the number before the
// extension, or at the end where the file's name has none.
std::string split_name(const std::string& name, std::int64_t number);

}  // namespace cli
