// voltkit: lists the acquisition driver's devices, acquires to CSV with
// progress and a picture, and reads one point, through the kit's own
// libraries. docs/cli.md is its reference.
#include "console/console_writer.h"
#include "voltkit/cli.h"
#include "voltkit/program_arguments.h"
#include "voltkit/standard_error.h"

int main(int argc, char** argv) {
  // A reader of the CSV that goes away is a failed write, reported, and the
  // acquisition is stopped and cleared, not cut off by SIGPIPE.
  console::keep_running_without_reader();
  voltkit::StandardError errors;
  return voltkit::run_command_line(voltkit::program_arguments(argc, argv), errors);
}
