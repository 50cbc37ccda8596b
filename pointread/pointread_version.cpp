#include "pointread.h"
#include "shared/caller_text.h"

// The header's version, which tests hold to the project's.
int32_t POINTREAD_CDECL PointreadVersion(char* text, int32_t textSize) {
  kit::write_caller_text(POINTREAD_VERSION_STRING, text, textSize);
  return POINTREAD_VERSION_MAJOR * 10000 + POINTREAD_VERSION_MINOR * 100 + POINTREAD_VERSION_PATCH;
}
