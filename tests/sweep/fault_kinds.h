// The two kinds of fault the sweeps force on every driver call: an error,
// which the driver answers by doing nothing, and a warning, after which it
// has done its work.
#pragma once

#include <string>

namespace sweep {

enum class FaultKind { kError, kWarning };

inline constexpr FaultKind kFaultKinds[] = {FaultKind::kError, FaultKind::kWarning};

inline std::string kind_name(FaultKind kind) {
  return kind == FaultKind::kError ? "error" : "warning";
}

}  // namespace sweep
