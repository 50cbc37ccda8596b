// Results forced on a stand-in's functions, written
// `Function=status[@N][,...]`: the function gives `status`, on its N-th call
// only when N is given (calls counted per function, from 1); the first entry
// that matches a call wins.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct FaultRule {
  std::size_t function = 0;  // the function's place in the stand-in's list of names
  std::int64_t status = 0;
  std::uint64_t call = 0;  // the N-th call only; 0: every call
  std::string text;        // the entry as written, for error texts
};

// The statuses a stand-in's functions can give, and how its reasons name them.
struct FaultForm {
  std::int64_t smallest;
  std::int64_t largest;
  bool zero_allowed;
  const char* entry_reason;   // an entry not written Function=status[@N]
  const char* status_reason;  // a status outside the above
};

class FaultRules {
 public:
  // The rule for call number `call` of the function at `function`; null for none.
  const FaultRule* rule_for(std::size_t function, std::uint64_t call) const;

  // Parses `text` against the stand-in's function names. The reason of the
  // first entry that is not usable, or nothing; the rules up to it are kept.
  template <std::size_t kFunctions>
  std::optional<std::string> parse(std::string_view text,
                                   const std::array<std::string_view, kFunctions>& names,
                                   const FaultForm& form) {
    return parse(text, names.data(), names.size(), form);
  }

 private:
  std::optional<std::string> parse(std::string_view text, const std::string_view* names,
                                   std::size_t name_count, const FaultForm& form);

  std::vector<FaultRule> rules_;
};

}  // namespace standin
