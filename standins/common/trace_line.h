// One line of a stand-in's call trace,
//   Function(arg, arg, ...) -> status key=value key=value
// built while the call runs and appended once it has ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace standin {

class TraceLine {
 public:
  explicit TraceLine(std::string_view function);

  TraceLine& text(const char* s);          // "quoted", or NULL
  TraceLine& pointer(const void* p);       // &, or NULL
  TraceLine& number(double value);         // shortest round-trip form
  TraceLine& integer(std::int64_t value);  // decimal
  TraceLine& unsigned_integer(std::uint64_t value);
  TraceLine& written(std::string_view value);  // as the stand-in writes it (a handle's name)

  // After the arguments: the status, then the outputs.
  TraceLine& status(std::int32_t code);
  TraceLine& output(std::string_view key, std::string_view value);

  // Appends the line, with its "\n", to the file at `path`; nothing when
  // `path` is empty.
  void append_to(const std::string& path) const;

 private:
  std::string text_;
  bool first_ = true;
};

}  // namespace standin
