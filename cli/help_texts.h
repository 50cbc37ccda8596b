// What --help shows for the tool and for each command, and the usage hint
// after a bad option. Plain ASCII English, "\n" for each line end.
#pragma once

#include <string>
#include <string_view>

namespace cli {

extern const char kToolHelp[];
// A command's option lines come from its rows (command_options.h).
extern const char* const kDevicesHelp;
extern const char* const kAcquireHelp;
extern const char* const kPointHelp;
extern const char* const kWatchHelp;

// The help of `command` ("devices", "acquire", "watch", "point"); null for another.
const char* command_help(std::string_view command);

// "Try 'voltkit acquire --help' for more information.\n"; without a
// command, the tool's own.
std::string usage_hint(std::string_view command);

// What a bad option or value is told by: "voltkit: <fault>", a line end and
// the usage hint.
std::string usage_fault_text(const std::string& fault, std::string_view command);

}  // namespace cli
