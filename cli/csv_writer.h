// The acquisition as CSV (RFC 4180): a header "time_s,<channel>,...", then
// one row per scan, the time i / rate and each channel's value, every number
// in the shortest text that reads back as the same double, each line ended
// as the platform ends lines (CR LF on Windows, as RFC 4180 has them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/output_file.h"
#include "cli/time_column.h"

namespace cli {

class CsvWriter {
 public:
  CsvWriter(OutputFile& out, double rate, std::size_t channels)
      : out_(out), times_(rate), channels_(channels) {}

  void write_header(const std::vector<std::string>& channel_names);
  // `scans` whole scans, interleaved (scan s, channel c at s * channels + c),
  // continuing the rows written so far. Left in the buffer: flush the file.
  void write_scans(const double* values, std::size_t scans);
  // How many of the next `scans` rows, as write_scans would write them,
  // take at most `room` bytes.
  std::size_t rows_within(const double* values, std::size_t scans, std::uint64_t room) const;
  // Passes over `scans` scans lost in a gap: the next row's time is theirs after.
  // Takes back the last `scans` rows, which the file did not take: the
  // next row is the first of them again.
  void take_back(std::uint64_t scans) {
    times_.back(scans);
    next_scan_ -= scans;
  }
  void skip_scans(std::uint64_t scans) {
    times_.skip(scans);
    next_scan_ += scans;
  }

 private:
  OutputFile& out_;
  TimeColumn times_;
  std::size_t channels_;
  std::uint64_t next_scan_ = 0;
};

// The rows that reached the CSV file whole, after its header.
inline std::uint64_t rows_in(const OutputFile& csv_file) {
  return csv_file.records_written() > 0 ? csv_file.records_written() - 1 : 0;
}

// A header field as RFC 4180 has it: quoted, with its quotes doubled, when
// it holds a comma, a quote or a line break.
std::string csv_field(const std::string& text);

}  // namespace cli
