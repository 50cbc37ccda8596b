/*
 * Keeps the help texts of the tool and its commands, and words the message for a bad option. A
 * command's text is put together from a written introduction, the option lines made from its rows,
 * and a closing part that ends with the exit statuses. It is built once, in a static string inside
 * its own function; command_help and constants such as kPointHelp both point into that string. The
 * tool's own help is a plain literal instead.
 */
#include "cli/help_texts.h"

#include "cli/command_options.h"

// Every help ends with the exit statuses.
#define KIT_EXIT_STATUS_LINES                                          \
  "Exit status:\n"                                                     \
  "  0    success\n"                                                   \
  "  1    a driver call, a library or an output file failed\n"         \
  "  2    a bad option or value (nothing was asked of a driver)\n"     \
  "  3    acquire --continuous lost samples (gaps in the file)\n"      \
  "  129  SIGHUP stopped the acquisition\n"                            \
  "  130  Ctrl-C stopped the acquisition\n"                            \
  "  143  SIGTERM, or on Windows the console's close, a logoff or a\n" \
  "       shutdown, stopped the acquisition\n"                         \
  "When several apply: 2, then 1, then 3, then the stop that came first, then 0.\n"

namespace cli {

// Needs no building at run time, as the exit-status lines are joined on as neighbouring literals.
// The command list is written by hand: a new command needs a line here as well as a branch in
// command_help.
const char kToolHelp[] =
    "Usage: voltkit COMMAND [OPTION]...\n"
    "Reads voltages through the kit's libraries: Wavegrab (NI-DAQmx) and\n"
    "Pointread (ADLINK D2K-DASK).\n"
    "\n"
    "Commands:\n"
    "  devices          list the acquisition driver's devices\n"
    "  acquire          run one finite acquisition and write it as CSV\n"
    "  watch            show the channels' values live, until Ctrl-C\n"
    "  point            take one reading from an ADLINK card\n"
    "  help [COMMAND]   show the help of the tool or of a command\n"
    "\n"
    "  -h, --help       show this help and end\n"
    "  -V, --version    show the versions of the tool and of Wavegrab and end\n"
    "\n"
    "'voltkit COMMAND --help' shows the options of a command.\n"
    "\n" KIT_EXIT_STATUS_LINES;

namespace {

// A command's help: what it does, its rows' option lines, and what follows.
std::string command_text(const char* intro, const std::string& options, const char* outro) {
  // The line end between the options and the outro is added here, so an outro does not begin with
  // one.
  return std::string(intro) + options + "\n" + outro;
}

// The string is static so that pointers from c_str() stay valid after the return. The rows come
// through a function too, so this works even while globals are still being initialised.
const std::string& devices_help() {
  static const std::string text = command_text(
      "Usage: voltkit devices\n"
      "Lists the devices the acquisition driver knows, one line each: name,\n"
      "product type, analog-input channels and largest single-channel rate.\n"
      "\n",
      option_help(devices_rows(), 19), KIT_EXIT_STATUS_LINES);
  return text;
}

// Only the option lines follow acquire_rows(); the usage lines and the prose name --samples,
// --continuous and --duration by hand and must be kept in step with the rows.
const std::string& acquire_help() {
  static const std::string text = command_text(
      "Usage: voltkit acquire --channels LIST --rate R --samples N [OPTION]...\n"
      "  or:  voltkit acquire --channels LIST --rate R --continuous [OPTION]...\n"
      "Runs one finite acquisition and writes it as CSV while it arrives: a header\n"
      "time_s,<channel>,... and one row per scan, the time i / R in seconds and\n"
      "each channel's value in volts, every number in the shortest form that\n"
      "reads back as the same value.\n"
      "With --continuous the run has no end of its own: it goes on until\n"
      "--duration has passed or a stop comes.\n"
      "\n",
      option_help(acquire_rows(), 23),
      "On a terminal, standard error shows the progress (not while the rows go\n"
      "to a terminal). Ctrl-C, SIGTERM or SIGHUP (on Windows also the console's\n"
      "close, a logoff or a shutdown) stops the run: the rows read so far stay\n"
      "written, the picture shows them, and the tool ends with status 130, 143\n"
      "or 129. A pipe on standard output that takes no more rows does not hold\n"
      "the stop up: the last line says how many rows it did not get.\n"
      "\n" KIT_EXIT_STATUS_LINES);
  return text;
}

// Takes its option lines from watch_rows(), not acquire_rows(), so the help lists what watch
// itself accepts.
const std::string& watch_help() {
  static const std::string text = command_text(
      "Usage: voltkit watch --channels LIST --rate R [OPTION]...\n"
      "Runs an acquisition without end and shows, for each channel, the last\n"
      "value and the lowest, highest and mean value over the last second and\n"
      "since the start, with the samples read and lost and the time elapsed on\n"
      "the sample clock. No file is written.\n"
      "\n",
      option_help(watch_rows(), 23),
      "On a terminal the view is redrawn in place, at most ten times a second.\n"
      "On a pipe or a file, one CSV line per second of the sample clock\n"
      "instead, under the header\n"
      "elapsed_s,samples,lost,<channel>_last,<channel>_min,<channel>_max,\n"
      "<channel>_mean,... (the counts since the start, the figures of that\n"
      "second; a field is empty where no value was read). Samples the driver\n"
      "overwrites before they are read are counted as lost and the run goes\n"
      "on. Ctrl-C, SIGTERM or SIGHUP (on Windows also the console's close, a\n"
      "logoff or a shutdown) ends it with status 130, 143 or 129.\n"
      "\n" KIT_EXIT_STATUS_LINES);
  return text;
}

const std::string& point_help() {
  static const std::string text = command_text(
      "Usage: voltkit point --card C --channel K\n"
      "Takes one reading from analog-input channel K of ADLINK card C (range\n"
      "-10 V to +10 V) through Pointread and writes it in volts; when a step\n"
      "fails, names the driver's function and its status.\n"
      "\n",
      option_help(point_rows(), 23), KIT_EXIT_STATUS_LINES);
  return text;
}

}  // namespace

// These are set during static initialisation: an initialiser in another file may still find them
// null, while command_help does not depend on that order.
const char* const kDevicesHelp = devices_help().c_str();
const char* const kAcquireHelp = acquire_help().c_str();
const char* const kPointHelp = point_help().c_str();
const char* const kWatchHelp = watch_help().c_str();

const char* command_help(std::string_view command) {
  if (command == "devices") return devices_help().c_str();
  if (command == "acquire") return acquire_help().c_str();
  if (command == "watch") return watch_help().c_str();
  if (command == "point") return point_help().c_str();
  // Reached for an empty name or one in capitals as well, so a caller has to check the result
  // before printing it.
  return nullptr;
}

std::string usage_hint(std::string_view command) {
  // The copy into a std::string is needed because + does not join a literal and a string_view.
  const std::string help =
      command.empty() ? "voltkit --help" : "voltkit " + std::string(command) + " --help";
  return "Try '" + help + "' for more information.\n";
}

// With the fault "unknown option '--foo'" and the command "acquire" this gives "voltkit: unknown
// option '--foo'" and, on the next line, "Try 'voltkit acquire --help' for more information." The
// text already ends with a line end.
std::string usage_fault_text(const std::string& fault, std::string_view command) {
  return "voltkit: " + fault + "\n" + usage_hint(command);
}

}  // namespace cli
