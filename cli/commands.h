// The tool's commands, each from its checked settings to its exit status;
// messages go to `errors` (standard error), results to standard output.
#pragma once

#include "cli/command_options.h"
#include "cli/text_sink.h"

namespace cli {

int run_devices(TextSink& errors);
int run_acquire(const AcquireSettings& settings, TextSink& errors);
// A run without end by acquire's settings of watch_rows().
int run_watch(const AcquireSettings& settings, TextSink& errors);
int run_point(const PointSettings& settings, TextSink& errors);

}  // namespace cli
