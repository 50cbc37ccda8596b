#include "shared/caller_text.h"

#include <cstring>

#include "shared/platform/character_bytes.h"

namespace kit {

// From the start: in a double-byte code page a trail byte may look like a
// lead byte, so only a walk from a known boundary finds the next one.
std::size_t whole_characters(const char* text, std::size_t room) {
  std::size_t end = 0;
  while (end < room && text[end] != '\0') {
    std::size_t next = end + character_bytes(static_cast<unsigned char>(text[end]));
    for (std::size_t i = end + 1; i < next; ++i) {
      if (text[i] == '\0') return end;
    }
    if (next > room) break;
    end = next;
  }
  return end;
}

void write_caller_text(const char* text, char* buffer, std::int32_t size) {
  if (buffer == nullptr || size <= 0) return;
  const std::size_t room = static_cast<std::size_t>(size) - 1;
  const std::size_t length = std::strlen(text);
  const std::size_t kept = length <= room ? length : whole_characters(text, room);
  std::memcpy(buffer, text, kept);
  buffer[kept] = '\0';
}

}  // namespace kit
