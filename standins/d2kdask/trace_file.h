// The call trace: one line per call, `Function(arg, ...) -> result`, numbers
// as received, pointers `&` (or `NULL`).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "d2kdask.h"

namespace d2ksim {

// One argument as the trace shows it.
class TraceArgument {
 public:
  TraceArgument(U16 number) : number_(number) {}
  TraceArgument(const F64* pointer) : isPointer_(true), isNull_(pointer == nullptr) {}
  void AppendTo(std::string& line) const;

 private:
  U16 number_ = 0;
  bool isPointer_ = false;
  bool isNull_ = false;
};

std::string TraceLine(std::string_view function, std::initializer_list<TraceArgument> arguments,
                      I16 result);

// Opens, appends and closes, so the file is complete at every moment, also
// when the process ends abruptly. A file that cannot be written is skipped.
void AppendTraceLine(const std::string& path, const std::string& line);

}  // namespace d2ksim
