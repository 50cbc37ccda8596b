// How a stop (Ctrl-C, SIGTERM, SIGHUP, a console's close) ended a run, as
// its one line says it: "interrupted; 400 of 100000 samples kept", and when
// the CSV's reader did not take every row, "interrupted; 400 of 100000
// samples read, the last 120 rows not written"; of a run without end
// "interrupted; 400 samples kept".
#pragma once

#include <cstdint>
#include <string>

namespace cli {

// The line at the end of a run without end: "2500 samples per channel
// kept, 30 lost in 2 gaps; largest queue backlog 0.4 s of 10 s".
std::string summary_text(std::int64_t kept, std::int64_t lost, std::int64_t gaps,
                         double backlog_seconds, double queue_seconds);

// "400 of 100000", or of a run without end (`total` 0) "400".
std::string count_of(std::int64_t count, std::int64_t total);

// `status` the stop's exit status (exit_status.h); `read` the samples per
// channel read of `total` (0: no end), `unwritten` the rows of them the CSV
// did not get.
std::string stop_text(int status, std::int64_t read, std::int64_t total, std::int64_t unwritten);

}  // namespace cli
