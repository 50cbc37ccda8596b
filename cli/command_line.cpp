/*
 * Splits arguments into operands and options with their values, guided by a table of rules and
 * without interpreting the values. Scanner walks the arguments once: scan sorts them, scan_long
 * and scan_short_group look up the rule, and take fetches a value from the next argument where one
 * is needed. The first fault ends the scan. The results point into the rules, which must outlive
 * them.
 */
#include "cli/command_line.h"

namespace cli {

namespace {

const OptionRule* find_long(const std::vector<OptionRule>& rules, std::string_view name) {
  for (const OptionRule& rule : rules) {
    if (rule.long_name == name) return &rule;
  }
  return nullptr;
}

const OptionRule* find_short(const std::vector<OptionRule>& rules, char name) {
  for (const OptionRule& rule : rules) {
    // '\0' marks a rule without a short name, so it must not count as a match.
    if (rule.short_name != '\0' && rule.short_name == name) return &rule;
  }
  return nullptr;
}

// Scans the GNU forms one argument at a time; `next_` is the index of the
// argument after the current one, which a value may take.
class Scanner {
 public:
  Scanner(const std::vector<std::string>& args, const std::vector<OptionRule>& rules)
      : args_(args), rules_(rules) {}

  bool scan(ScannedCommandLine& out, std::string& fault) {
    bool options_ended = false;
    while (next_ < args_.size()) {
      // next_ moves on before the argument is examined, so that take finds a value at next_.
      const std::string& arg = args_[next_++];
      if (options_ended || arg.size() < 2 || arg[0] != '-') {
        out.operands.push_back(arg);  // "-" alone is an operand too
      } else if (arg == "--") {
        options_ended = true;
      } else if (arg[1] == '-') {
        if (!scan_long(std::string_view(arg).substr(2), out, fault)) return false;
      } else if (!scan_short_group(std::string_view(arg).substr(1), out, fault)) {
        return false;
      }
    }
    return true;
  }

 private:
  bool scan_long(std::string_view body, ScannedCommandLine& out, std::string& fault) {
    // The first "=" separates name and value: "--output=a=b" gives "a=b", and "--output=" gives an
    // empty value. Without one, substr takes the whole body as the name.
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const OptionRule* rule = find_long(rules_, name);
    if (rule == nullptr) {
      fault = "unknown option '--" + std::string(name) + "'";
      return false;
    }
    if (equals != std::string_view::npos) {
      if (!rule->takes_value) {
        fault = "option '--" + std::string(name) + "' takes no value";
        return false;
      }
      out.options.push_back({rule, std::string(body.substr(equals + 1))});
      return true;
    }
    return take(rule, "'--" + std::string(name) + "'", out, fault);
  }

  bool scan_short_group(std::string_view group, ScannedCommandLine& out, std::string& fault) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      const OptionRule* rule = find_short(rules_, group[i]);
      if (rule == nullptr) {
        fault = std::string("unknown option '-") + group[i] + "'";
        return false;
      }
      // An option that takes a value ends the group: in "-n100" the value is "100", and its digits
      // are not looked up as options. When nothing is left in the group, take turns to the next
      // argument.
      if (rule->takes_value && i + 1 < group.size()) {
        out.options.push_back({rule, std::string(group.substr(i + 1))});  // "-oFILE"
        return true;
      }
      if (!take(rule, std::string("'-") + group[i] + "'", out, fault)) return false;
    }
    return true;
  }

  // The option, with the next argument as its value when it takes one.
  bool take(const OptionRule* rule, const std::string& shown, ScannedCommandLine& out,
            std::string& fault) {
    if (!rule->takes_value) {
      out.options.push_back({rule, std::string()});
      return true;
    }
    if (next_ == args_.size()) {
      fault = "option " + shown + " needs a value";
      return false;
    }
    // The next argument is taken whatever it looks like, so "--range -5,5" works despite the
    // leading minus.
    out.options.push_back({rule, args_[next_++]});
    return true;
  }

  const std::vector<std::string>& args_;
  const std::vector<OptionRule>& rules_;
  std::size_t next_ = 0;
};

}  // namespace

std::optional<ScannedCommandLine> scan_command_line(const std::vector<std::string>& args,
                                                    const std::vector<OptionRule>& rules,
                                                    std::string& fault) {
  ScannedCommandLine scanned;
  // Options collected before a fault are dropped with the local result, so a caller gets the whole
  // line or nothing.
  if (!Scanner(args, rules).scan(scanned, fault)) return std::nullopt;
  return scanned;
}

}  // namespace cli
