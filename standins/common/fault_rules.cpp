/*
 * Turns a setting's text into rules kept in written order, and finds the first one that fits a
 * call. Names become indices while parsing, so a lookup compares numbers only. Parsing adds to the
 * rules already held and stops at the first unusable entry.
 */
#include "standins/common/fault_rules.h"

#include "standins/common/text.h"

namespace standin {

namespace {

std::optional<std::size_t> index_of(std::string_view name, const std::string_view* names,
                                    std::size_t name_count) {
  for (std::size_t i = 0; i < name_count; ++i) {
    if (names[i] == name) return i;
  }
  return std::nullopt;
}

// A status that did not parse fails first, before its value is read.
bool usable_status(std::optional<std::int64_t> status, const FaultForm& form) {
  return status && (form.zero_allowed || *status != 0) && *status >= form.smallest &&
         *status <= form.largest;
}

}  // namespace

const FaultRule* FaultRules::rule_for(std::size_t function, std::uint64_t call) const {
  // Order decides: with F=-1@2,F=-5 call 2 gets -1 and the others -5; the other way round, the @2
  // entry would never be reached.
  for (const FaultRule& rule : rules_) {
    if (rule.function == function && (rule.call == 0 || rule.call == call)) return &rule;
  }
  return nullptr;
}

std::optional<std::string> FaultRules::parse(std::string_view text, const std::string_view* names,
                                             std::size_t name_count, const FaultForm& form) {
  for (const std::string_view item : split_list(text)) {
    const auto equals = item.find('=');
    if (equals == std::string_view::npos) return form.entry_reason;
    FaultRule rule;
    rule.text = std::string(item);
    const std::string_view name = trim(item.substr(0, equals));
    const auto function = index_of(name, names, name_count);
    if (!function) return "no driver function is named " + std::string(name);
    rule.function = *function;
    std::string_view status = trim(item.substr(equals + 1));
    const auto at = status.find('@');
    if (at != std::string_view::npos) {
      const auto call = parse_unsigned(trim(status.substr(at + 1)));
      // Zero is refused because in a rule it stands for every call.
      if (!call || *call < 1) return "the call after @ is not a number from 1 up";
      rule.call = *call;
      // For -5@2, `at` is 2: the call is read behind it, then the status is cut to -5.
      status = trim(status.substr(0, at));
    }
    const auto value = parse_signed(status);
    if (!usable_status(value, form)) return form.status_reason;
    rule.status = *value;
    rules_.push_back(std::move(rule));
  }
  return std::nullopt;
}

}  // namespace standin
