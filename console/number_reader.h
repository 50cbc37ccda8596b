// Reads the operator's numbers the way both console programs must: the same
// token rules on every toolchain, which the C and C++ libraries do not give.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace console {

class NumberReader {
 public:
  // Appends the next input line (with its '\n' when it has one) to `line`;
  // returns false at end of input.
  using LineSource = std::function<bool(std::string& line)>;

  explicit NumberReader(LineSource source);

  // Standard input, taken a line at a time as a console delivers it, so that
  // nothing after the current line is consumed (another stream may read it).
  static LineSource standard_input();

  // Each read skips blanks, tabs and line ends, then takes the longest token
  // of its kind; the rest of the line stays for the next read. A read that
  // finds no number fails and so does every later one, leaving its target
  // unchanged; only the first failed integer read stores 0.
  bool read(double& target);
  bool read(std::int32_t& target);
  bool read(std::uint32_t& target);

  bool failed() const { return failed_; }

 private:
  LineSource source_;
  std::string line_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace console
