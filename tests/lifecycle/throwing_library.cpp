// A library built like the kit's whose error path throws a C++ exception and
// catches it inside, as a call does when the standard library refuses a text:
// loads and unloads must leave nothing of the exception machinery behind
// (on Windows: the unwinder's lock, the emulated thread-local storage's lock,
// thread key and per-thread data, the emergency exception pool).
#include <cstdint>
#include <stdexcept>
#include <string>

#include "drivers/callconv.h"

// 0 and the number in `text`; -1 when `text` is not one.
extern "C" KIT_EXPORT std::int32_t KIT_CDECL parse_number(const char* text,
                                                          std::int32_t* value) noexcept {
  try {
    *value = std::stoi(text);
    return 0;
  } catch (const std::logic_error&) {
    return -1;
  }
}
