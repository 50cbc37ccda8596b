#include "caller_text.h"

#include <algorithm>
#include <cstring>

namespace kit {

void write_caller_text(const char* text, char* buffer, std::int32_t size) {
  if (buffer == nullptr || size <= 0) return;
  const std::size_t room = static_cast<std::size_t>(size) - 1;
  const std::size_t length = std::min(std::strlen(text), room);
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}

}  // namespace kit
