// A card driver that lacks D2K_Release_Card, the last function Pointread
// calls: the library must refuse to load, not fail at its first release.
#include "drivers/d2kdask.h"

extern "C" {
KIT_EXPORT I16 KIT_STDCALL D2K_Register_Card(U16, U16) { return -1; }
KIT_EXPORT I16 KIT_STDCALL D2K_AI_CH_Config(U16, U16, U16) { return -1; }
KIT_EXPORT I16 KIT_STDCALL D2K_AI_VReadChannel(U16, U16, F64*) { return -1; }
}
