// How a stop (Ctrl-C, SIGTERM, SIGHUP, a console's close) ended a run, as
// its one line says it: "interrupted; 400 of 100000 samples kept", and when
// the CSV's reader did not take every row, "interrupted; 400 of 100000
// samples read, the last 120 rows not written".
#pragma once

#include <cstdint>
#include <string>

namespace cli {

// `status` the stop's exit status (exit_status.h); `read` the samples per
// channel read of `total`, `unwritten` the rows of them the CSV did not get.
std::string stop_text(int status, std::int64_t read, std::int64_t total, std::int64_t unwritten);

}  // namespace cli
