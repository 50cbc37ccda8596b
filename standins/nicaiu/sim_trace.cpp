/*
 * Builds the text of one traced call piece by piece and appends it to the trace file. The
 * constructor opens the argument list, the argument methods fill it in call order, and status
 * closes it, so status must come after the last argument and before any output.
 */
#include "sim_trace.h"

#include "sim_handles.h"
#include "sim_platform.h"
#include "sim_text.h"

namespace nisim {

TraceLine::TraceLine(Function f) : text_(function_name(f)) { text_ += '('; }

void TraceLine::argument(std::string_view value) {
  // Only the first argument goes without a separator: two integers 1 and 2 give "1, 2".
  if (!first_) text_ += ", ";
  first_ = false;
  text_ += value;
}

TraceLine& TraceLine::text(const char* s) {
  argument(s == nullptr ? std::string("NULL") : quote(s));
  return *this;
}

TraceLine& TraceLine::pointer(const void* p) {
  argument(p == nullptr ? "NULL" : "&");
  return *this;
}

TraceLine& TraceLine::task(const void* handle) {
  argument(handle_name(handle));
  return *this;
}

TraceLine& TraceLine::number(double value) {
  argument(format_double(value));
  return *this;
}

TraceLine& TraceLine::integer(std::int64_t value) {
  argument(std::to_string(value));
  return *this;
}

TraceLine& TraceLine::unsigned_integer(std::uint64_t value) {
  argument(std::to_string(value));
  return *this;
}

TraceLine& TraceLine::status(std::int32_t code) {
  text_ += ") -> ";
  text_ += std::to_string(code);
  return *this;
}

TraceLine& TraceLine::output(std::string_view key, std::string_view value) {
  text_ += ' ';
  text_ += key;
  text_ += '=';
  text_ += value;
  return *this;
}

std::string TraceLine::line() const { return text_ + "\n"; }

void write_trace(const std::string& path, const TraceLine& line) {
  if (path.empty()) return;
  append_to_file(path, line.line());
}

}  // namespace nisim
