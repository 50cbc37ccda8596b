/*
 * Routes the command line: the first argument picks help, the version or a command, and the rest
 * goes to that command's parser. command_help doubles as the list of known commands, so a name is
 * looked up there before it is dispatched. A run returns its own exit status, a printed text
 * success or failure, and a fault the usage status.
 */
#include "cli/cli.h"

#include <string_view>

#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/help_texts.h"
#include "cli/output_file.h"
#include "cli/text_parts.h"
#include "voltkit_version.h"
#include "wavegrab.h"

namespace cli {

namespace {

int show(std::string_view text, TextSink& errors) {
  OutputFile out("");
  out.write_text(text);
  // The outcome is judged at close(), so a failed write ends in a message and a failure status.
  if (out.close()) return kExitSuccess;
  report(errors, out.problem());
  return kExitFailure;
}

int usage_fault(const std::string& fault, std::string_view command, TextSink& errors) {
  errors.write(usage_fault_text(fault, command));
  return kExitUsage;
}

std::string version_text() {
  // Zeroed, so it reads as an empty string if the call writes nothing.
  char wavegrab[32] = {};
  WavegrabVersion(wavegrab, sizeof wavegrab);
  return "voltkit " VOLTKIT_VERSION_STRING "\nWavegrab " + std::string(wavegrab) + "\n";
}

// kRun returns inside its branch, so only help and faults reach the end. The last branch takes
// whatever the others do not name: a new command needs its own branch before it.
int run_command(std::string_view command, const std::vector<std::string>& args, TextSink& errors) {
  std::string fault;
  Parse parse = Parse::kFault;
  if (command == "devices") {
    parse = parse_devices(args, fault);
    if (parse == Parse::kRun) return run_devices(errors);
  } else if (command == "acquire") {
    AcquireSettings settings;
    parse = parse_acquire(args, settings, fault);
    if (parse == Parse::kRun) return run_acquire(settings, errors);
  } else if (command == "watch") {
    AcquireSettings settings;
    parse = parse_watch(args, settings, fault);
    if (parse == Parse::kRun) return run_watch(settings, errors);
  } else {
    PointSettings settings;
    parse = parse_point(args, settings, fault);
    if (parse == Parse::kRun) return run_point(settings, errors);
  }
  if (parse == Parse::kHelp) return show(command_help(command), errors);
  return usage_fault(fault, command, errors);
}

}  // namespace

int run_command_line(const std::vector<std::string>& args, TextSink& errors) {
  // Must come first, since front() of an empty vector is undefined.
  if (args.empty()) return usage_fault("a command is missing", "", errors);
  const std::string& first = args.front();
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (first == "--help" || first == "-h") return show(kToolHelp, errors);
  if (first == "--version" || first == "-V") return show(version_text(), errors);
  if (first == "help") {
    if (rest.empty()) return show(kToolHelp, errors);
    if (rest.size() == 1 && command_help(rest.front()) != nullptr) {
      return show(command_help(rest.front()), errors);
    }
    return usage_fault("no help for '" + rest.front() + "'", "", errors);
  }
  if (command_help(first) != nullptr) return run_command(first, rest, errors);
  // A lone "-" is too short for an option and ends up as an unknown command.
  if (first.size() > 1 && first[0] == '-') {
    return usage_fault("unknown option '" + first + "'", "", errors);
  }
  return usage_fault("unknown command '" + first + "'", "", errors);
}

}  // namespace cli
