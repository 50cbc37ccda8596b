#include "standins/common/trace_line.h"

#include "shared/number_text.h"
#include "standins/common/text.h"
#include "standins/common/trace_file.h"

namespace standin {

TraceLine::TraceLine(std::string_view function) : text_(function) { text_ += '('; }

void TraceLine::argument(std::string_view written) {
  if (!first_) text_ += ", ";
  first_ = false;
  text_ += written;
}

// A null pointer gives a bare NULL, distinct from the text "NULL", which gets quotes.
void TraceLine::argument(const char* s) { argument(s == nullptr ? std::string("NULL") : quote(s)); }

// The explicit string_view matters: a bare literal would choose the const char* overload and come
// out quoted.
void TraceLine::pointer(const void* p) { argument(std::string_view(p == nullptr ? "NULL" : "&")); }

void TraceLine::number(double value) { argument(kit::shortest_text(value)); }

void TraceLine::integer(std::int64_t value) { argument(std::to_string(value)); }

void TraceLine::unsigned_integer(std::uint64_t value) { argument(std::to_string(value)); }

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

void TraceLine::append_to(const std::string& path) const {
  if (path.empty()) return;
  append_to_file(path, text_ + "\n");
}

}  // namespace standin
