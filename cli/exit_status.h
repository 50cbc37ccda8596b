// The tool's exit statuses, as --help and docs/cli.md list them.
#pragma once

namespace cli {

enum ExitStatus : int {
  kExitSuccess = 0,
  kExitFailure = 1,        // a driver call, a library load or an output file failed
  kExitUsage = 2,          // a bad option or value; nothing was asked of a driver
  kExitSamplesLost = 3,    // a run without end went on over gaps
  kExitHungUp = 129,       // SIGHUP stopped the acquisition (128 + the signal, as shells count)
  kExitInterrupted = 130,  // Ctrl-C stopped it (128 + SIGINT)
  kExitTerminated = 143,   // SIGTERM, or on Windows a console close, logoff or shutdown
};

// Of two statuses that both apply, the one the tool ends with: a bad
// option, then a failure, then samples lost, then a stop (the one that
// came first), then success.
constexpr int prevailing(int first, int then) {
  const auto rank = [](int status) {
    return status == kExitUsage         ? 0
           : status == kExitFailure     ? 1
           : status == kExitSamplesLost ? 2
           : status == kExitSuccess     ? 4
                                        : 3;
  };
  return rank(then) < rank(first) ? then : first;
}

}  // namespace cli
