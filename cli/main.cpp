// voltkit: lists the acquisition driver's devices, acquires to CSV with
// progress and a picture, and reads one point, through the kit's own
// libraries. docs/cli.md is its reference.
#include "cli/cli.h"
#include "cli/standard_error.h"
#include "console/console_writer.h"
#include "shared/platform/program_arguments.h"

// On Windows the wide entry point (-municode): the C run-time hands over the
// command line in wide characters, and no SHELL32 has to split it. SHELL32
// would load USER32 and GDI32, and from Windows 7 on a process that has
// those gets no logoff or shutdown event in its console handler.
#ifdef _WIN32
#define KIT_MAIN wmain
#else
#define KIT_MAIN main
#endif

int KIT_MAIN(int argc, kit::ArgumentChar** argv) {
  // A reader of the CSV that goes away is a failed write, reported, and the
  // acquisition is stopped and cleared, not cut off by SIGPIPE.
  console::keep_running_without_reader();
  cli::StandardError errors;
  return cli::run_command_line(kit::program_arguments(argc, argv), errors);
}
