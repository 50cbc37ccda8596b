/*
 * Writes acquired scans as CSV rows straight into the output file's buffer, and can measure
 * beforehand how many rows fit a number of bytes. Writing moves the time column and the scan count
 * on together, so a later call continues where the last one ended. The header and each row close
 * with end_record, which rows_in relies on to count whole rows.
 */
#include "cli/csv_writer.h"

#include "console/output_channel.h"
#include "shared/number_text.h"

namespace cli {

namespace {

constexpr std::string_view kLineEnd = console::OutputChannel::kLineEnd;

}  // namespace

// Text without special characters comes back as it is; a"b becomes "a""b".
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

void CsvWriter::write_header(const std::vector<std::string>& channel_names) {
  out_.write("time_s");
  for (const std::string& name : channel_names) {
    out_.write(",");
    out_.write(csv_field(name));
  }
  out_.write(kLineEnd);
  out_.end_record();
}

std::size_t CsvWriter::rows_within(const double* values, std::size_t scans,
                                   std::uint64_t room) const {
  // A copy, so that measuring leaves the time of the next written row alone.
  TimeColumn times = times_;
  char field[kit::kNumberTextMax];
  std::uint64_t taken = 0;
  for (std::size_t s = 0; s < scans; ++s) {
    std::uint64_t row =
        static_cast<std::uint64_t>(times.write_next(field) - field) + kLineEnd.size();
    for (std::size_t c = 0; c < channels_; ++c) {
      row += 1 + static_cast<std::uint64_t>(kit::shortest_text(*values++, field) - field);
    }
    // Only whole rows count: with rows of 9 bytes and room for 20, the result is 2.
    if (taken + row > room) return s;
    taken += row;
  }
  return scans;
}

void CsvWriter::write_scans(const double* values, std::size_t scans) {
  // Each number is made in the file's buffer itself: this is the hot path.
  constexpr std::size_t kFieldMax = 1 + kit::kNumberTextMax;  // a comma and a number
  for (std::size_t s = 0; s < scans; ++s, ++next_scan_) {
    // Room for the longest field is asked for first, then only the length used is committed.
    char* field = out_.room_for(kFieldMax);
    char* end = times_.write_next(field);
    out_.commit(static_cast<std::size_t>(end - field));
    for (std::size_t c = 0; c < channels_; ++c) {
      field = out_.room_for(kFieldMax);
      *field = ',';
      end = kit::shortest_text(*values++, field + 1);
      out_.commit(static_cast<std::size_t>(end - field));
    }
    field = out_.room_for(kLineEnd.size());
    out_.commit(kLineEnd.copy(field, kLineEnd.size()));
    out_.end_record();
  }
}

}  // namespace cli
