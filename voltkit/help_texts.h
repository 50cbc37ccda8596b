// What --help shows for the tool and for each command, and the usage hint
// after a bad option. Plain ASCII English, "\n" for each line end.
#pragma once

#include <string>
#include <string_view>

namespace voltkit {

extern const char kToolHelp[];
extern const char kDevicesHelp[];
extern const char kAcquireHelp[];
extern const char kPointHelp[];

// The help of `command` ("devices", "acquire", "point"); null for another.
const char* command_help(std::string_view command);

// "Try 'voltkit acquire --help' for more information.\n"; without a
// command, the tool's own.
std::string usage_hint(std::string_view command);

}  // namespace voltkit
