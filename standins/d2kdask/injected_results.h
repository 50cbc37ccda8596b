// Results forced on the simulated driver's functions (D2KSIM_FAIL), written
// `Function=result[@N][,...]`: the function returns `result`, on its N-th call
// only when N is given.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "d2kdask.h"
#include "driver_function.h"

namespace d2ksim {

class InjectedResults {
 public:
  InjectedResults() = default;
  // Entries that do not follow the form are ignored.
  static InjectedResults Parse(std::string_view text);

  // The result forced on call number `call` (counted from 1) of `function`.
  std::optional<I16> For(DriverFunction function, std::uint64_t call) const;

 private:
  struct Entry {
    DriverFunction function;
    I16 result;
    std::optional<std::uint64_t> onlyOnCall;
  };
  std::vector<Entry> entries_;
};

}  // namespace d2ksim
