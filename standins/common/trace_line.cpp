#include "standins/common/trace_line.h"

#include "standins/common/text.h"
#include "standins/common/trace_file.h"

namespace standin {

TraceLine::TraceLine(std::string_view function) : text_(function) { text_ += '('; }

TraceLine& TraceLine::written(std::string_view value) {
  if (!first_) text_ += ", ";
  first_ = false;
  text_ += value;
  return *this;
}

TraceLine& TraceLine::text(const char* s) {
  return written(s == nullptr ? std::string("NULL") : quote(s));
}

TraceLine& TraceLine::pointer(const void* p) { return written(p == nullptr ? "NULL" : "&"); }

TraceLine& TraceLine::number(double value) { return written(format_double(value)); }

TraceLine& TraceLine::integer(std::int64_t value) { return written(std::to_string(value)); }

TraceLine& TraceLine::unsigned_integer(std::uint64_t value) {
  return written(std::to_string(value));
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

void TraceLine::append_to(const std::string& path) const {
  if (path.empty()) return;
  append_to_file(path, text_ + "\n");
}

}  // namespace standin
