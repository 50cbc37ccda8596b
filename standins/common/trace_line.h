// One line of a stand-in's call trace,
//   Function(arg, arg, ...) -> status key=value key=value
// built while the call runs and appended once it has ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace standin {

class TraceLine {
 public:
  explicit TraceLine(std::string_view function);

  // The call's arguments as received, each as its type shows it: a text
  // (const char*) "quoted" or NULL, any other pointer & or NULL, a
  // floating-point number in shortest round-trip form, an integer in decimal,
  // and a string as the stand-in writes it (a handle's name).
  template <class... Arguments>
  TraceLine& arguments(const Arguments&... values) {
    (argument(values), ...);
    return *this;
  }

  // After the arguments: the status, then the outputs.
  TraceLine& status(std::int32_t code);
  TraceLine& output(std::string_view key, std::string_view value);

  // Appends the line, with its "\n", to the file at `path`; nothing when
  // `path` is empty.
  void append_to(const std::string& path) const;

 private:
  void argument(const char* s);
  void argument(std::string_view written);
  template <class T>
  void argument(T* p) {
    pointer(p);
  }
  template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
  void argument(T value) {
    if constexpr (std::is_floating_point_v<T>) {
      number(value);
    } else if constexpr (std::is_signed_v<T>) {
      integer(value);
    } else {
      unsigned_integer(value);
    }
  }
  void pointer(const void* p);
  void number(double value);
  void integer(std::int64_t value);
  void unsigned_integer(std::uint64_t value);

  std::string text_;
  bool first_ = true;
};

}  // namespace standin
