/*
 * Turns a comma-separated text into a list of forced results and looks one up by function and call
 * number.
 */
#include "injected_results.h"

#include <limits>

#include "text_fields.h"

namespace d2ksim {

InjectedResults InjectedResults::Parse(std::string_view text) {
  InjectedResults parsed;
  for (const std::string_view field : SplitFields(text, ',')) {
    const auto equals = field.find('=');
    const auto function = FunctionNamed(Trimmed(field.substr(0, equals)));
    if (!function || equals == std::string_view::npos) {
      continue;
    }
    // The test for a missing `=` has to come first: npos + 1 wraps to 0, and the whole field would
    // be taken as the value.
    const std::string_view value = field.substr(equals + 1);
    const auto at = value.find('@');
    const auto result = ParseInteger(value.substr(0, at), std::numeric_limits<I16>::min(),
                                     std::numeric_limits<I16>::max());
    const auto call = at == std::string_view::npos
                          ? std::nullopt
                          : ParseInteger(value.substr(at + 1), 1, std::numeric_limits<long>::max());
    if (result && (at == std::string_view::npos || call)) {
      parsed.entries_.push_back({*function, static_cast<I16>(*result),
                                 call ? std::optional<std::uint64_t>(*call) : std::nullopt});
    }
  }
  return parsed;
}

std::optional<I16> InjectedResults::For(DriverFunction function, std::uint64_t call) const {
  for (const Entry& entry : entries_) {
    // The first match in written order wins, so an entry without a call number hides later ones
    // for its function: with `F=1,F=-5@2`, call 2 still gives 1.
    if (entry.function == function && (!entry.onlyOnCall || *entry.onlyOnCall == call)) {
      return entry.result;
    }
  }
  return std::nullopt;
}

}  // namespace d2ksim
