// The call trace (NISIM_TRACE): one line per call,
//   Function(arg, arg, ...) -> status key=value key=value
// appended to the file in one write once the call has ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sim_functions.h"

namespace nisim {

class TraceLine {
 public:
  explicit TraceLine(Function f);

  TraceLine& text(const char* s);          // "quoted", or NULL
  TraceLine& pointer(const void* p);       // &, or NULL
  TraceLine& task(const void* handle);     // Tn, 0, or 0x... (sim_handles.h)
  TraceLine& number(double value);         // shortest round-trip form
  TraceLine& integer(std::int64_t value);  // decimal
  TraceLine& unsigned_integer(std::uint64_t value);

  // After the arguments: the status, then the outputs.
  TraceLine& status(std::int32_t code);
  TraceLine& output(std::string_view key, std::string_view value);

  std::string line() const;  // with its "\n"

 private:
  void argument(std::string_view value);

  std::string text_;
  bool first_ = true;
};

// Appends the line to the file at path; nothing when path is empty.
void write_trace(const std::string& path, const TraceLine& line);

}  // namespace nisim
