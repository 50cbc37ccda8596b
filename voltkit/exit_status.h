// The tool's exit statuses, as --help and docs/cli.md list them.
#pragma once

namespace voltkit {

enum ExitStatus : int {
  kExitSuccess = 0,
  kExitFailure = 1,        // a driver call, a library load or an output file failed
  kExitUsage = 2,          // a bad option or value; nothing was asked of a driver
  kExitInterrupted = 130,  // Ctrl-C stopped the acquisition (128 + SIGINT, as shells count)
};

}  // namespace voltkit
