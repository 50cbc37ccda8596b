/*
 * Passes its arguments unchanged to the kit's shared writer.
 */
#include "status_text.h"

#include "caller_text.h"

namespace wavegrab {

void write_status_text(const char* text, char* buffer, std::int32_t size) {
  kit::write_caller_text(text, buffer, size);
}

}  // namespace wavegrab
