/*
 * Supplies each driver call with the configuration in force and its number among the calls of that
 * function. begin_call reads the environment every time, but parses again only when a text has
 * changed, and then restarts the counters. The parsed result is shared and constant, while the
 * texts and counters live in one global State guarded by the module's lock. failure_for then
 * matches a call number against the injected failures.
 */
#include "sim_config.h"

#include <limits>
#include <string_view>

#include "module_lock.h"
#include "sim_device.h"
#include "sim_platform.h"
#include "sim_text.h"

namespace nisim {

namespace {

// The values index the texts and kVariableNames, so the order here must be the order there.
enum Variable : std::size_t {
  kDevices,
  kRateMin,
  kRateMax,
  kMinSamples,
  kVirtualTime,
  kFail,
  kShortRead,
  kTrace,
};

// Splits at commas; every piece trimmed.
std::vector<std::string_view> split_list(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const auto comma = text.find(',');
    // At the last piece comma is npos, so substr takes all that is left. Empty pieces are kept:
    // "a,,b" gives three, and the callers refuse the empty one.
    pieces.push_back(trim(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return pieces;
}

bool valid_device_name(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f || c == '/' || c == ':' || c == ',' || c == '"') return false;
  }
  return true;
}

class Parser {
 public:
  explicit Parser(const EnvironmentTexts& texts) : texts_(texts) {}

  Config run() {
    devices();
    rates();
    min_samples();
    virtual_time();
    failures();
    short_read();
    if (texts_[kTrace]) config_.trace_path = *texts_[kTrace];
    return config_;
  }

 private:
  // Records the first problem only; later ones would hide its cause.
  void bad(Variable v, std::string reason) {
    // Only the first problem is stored. The steps run in a fixed order, so that order decides
    // which one is reported.
    if (!config_.valid()) return;
    config_.bad_variable = kVariableNames[v];
    config_.bad_value = texts_[v].value_or("");
    config_.bad_reason = std::move(reason);
  }

  void devices() {
    if (!texts_[kDevices]) return;
    // Cleared before the empty check, so a variable that is set but blank means no devices at all,
    // while an unset one keeps the defaults.
    config_.devices.clear();
    const std::string_view text = trim(*texts_[kDevices]);
    if (text.empty()) return;
    for (const std::string_view item : split_list(text)) {
      const auto colon = item.find(':');
      if (colon == std::string_view::npos) {
        return bad(kDevices, "each device is written Name:count");
      }
      const std::string_view name = trim(item.substr(0, colon));
      const auto count = parse_unsigned(trim(item.substr(colon + 1)));
      if (!valid_device_name(name)) {
        return bad(kDevices, "a device name is empty or holds a blank, '/', ':', ',' or '\"'");
      }
      // The count is tested for presence before it is read, and its upper limit is checked before
      // the narrowing to int below.
      if (!count || *count < 1 || *count > static_cast<std::uint64_t>(kMaxChannelsPerDevice)) {
        return bad(kDevices, "a device's channel count is not a number from 1 to " +
                                 std::to_string(kMaxChannelsPerDevice));
      }
      // Compares without regard to case, so "DEV1" after "Dev1" is refused.
      if (config_.device_named(std::string(name)) != nullptr) {
        return bad(kDevices, "device " + std::string(name) + " is given twice");
      }
      config_.devices.push_back({std::string(name), static_cast<int>(*count)});
    }
  }

  void rates() {
    const auto rate = [this](Variable v, double& out) {
      if (!texts_[v]) return;
      const auto value = parse_double(trim(*texts_[v]));
      // The negated form refuses NaN along with zero and negative rates.
      if (!value || !(*value > 0.0)) return bad(v, "not a positive decimal number");
      out = *value;
    };
    rate(kRateMin, config_.rate_min);
    rate(kRateMax, config_.rate_max);
    if (config_.valid() && config_.rate_min > config_.rate_max) {
      // Blames the minimum whenever it was set, otherwise the maximum, so the report names a
      // variable that is really present.
      bad(texts_[kRateMin] ? kRateMin : kRateMax, "the smallest rate exceeds the largest");
    }
  }

  void min_samples() {
    if (!texts_[kMinSamples]) return;
    const auto value = parse_unsigned(trim(*texts_[kMinSamples]));
    if (!value || *value < 1 || *value > kMaxFiniteSamples) {
      return bad(kMinSamples, "not a whole number from 1 to " + std::to_string(kMaxFiniteSamples));
    }
    config_.min_samples = *value;
  }

  void virtual_time() {
    if (!texts_[kVirtualTime]) return;
    const std::string_view text = trim(*texts_[kVirtualTime]);
    if (text == "1") {
      config_.virtual_time = true;
    } else if (!text.empty() && text != "0") {
      bad(kVirtualTime, "neither 1 (virtual time) nor 0 or empty (real time)");
    }
  }

  void failures() {
    if (!texts_[kFail]) return;
    const std::string_view text = trim(*texts_[kFail]);
    if (text.empty()) return;
    for (const std::string_view item : split_list(text)) {
      const auto equals = item.find('=');
      if (equals == std::string_view::npos) {
        return bad(kFail, "each entry is written Function=status or Function=status@N");
      }
      FailRule rule;
      // The entry is kept as written so that it can be quoted later in error texts.
      rule.text = std::string(item);
      const std::string_view name = trim(item.substr(0, equals));
      const auto function = function_named(name);
      if (!function) return bad(kFail, "no driver function is named " + std::string(name));
      rule.function = *function;
      std::string_view rest = trim(item.substr(equals + 1));
      // For "DAQmxStartTask=-200088@2" the rest is "-200088@2": the call becomes 2 and the rest
      // shrinks to "-200088" before the status is parsed.
      const auto at = rest.find('@');
      if (at != std::string_view::npos) {
        const auto call = parse_unsigned(trim(rest.substr(at + 1)));
        // Zero is refused because failure_for takes a call of 0 to mean every call.
        if (!call || *call < 1) return bad(kFail, "the call after @ is not a number from 1 up");
        rule.call = *call;
        rest = trim(rest.substr(0, at));
      }
      const auto status = parse_signed(rest);
      // Checked at the wider type, so the cast below cannot change the value. Zero is refused
      // because it means success and would inject nothing.
      if (!status || *status == 0 || *status < std::numeric_limits<std::int32_t>::min() ||
          *status > std::numeric_limits<std::int32_t>::max()) {
        return bad(kFail, "a status is not a non-zero 32-bit integer");
      }
      rule.status = static_cast<std::int32_t>(*status);
      config_.failures.push_back(std::move(rule));
    }
  }

  void short_read() {
    if (!texts_[kShortRead]) return;
    const std::string_view text = trim(*texts_[kShortRead]);
    // Blank means no limit was given, unlike 0, which is stored.
    if (text.empty()) return;
    const auto value = parse_unsigned(text);
    if (!value) return bad(kShortRead, "not a whole number from 0 up");
    config_.short_read = *value;
  }

  const EnvironmentTexts& texts_;
  Config config_;
};

struct State {
  EnvironmentTexts texts;
  std::shared_ptr<const Config> config;
  std::array<std::uint64_t, kFunctionCount> calls{};
};

State* g_state = nullptr;  // from the first call to teardown, under the module's lock

}  // namespace

const DeviceSpec* Config::device_named(const std::string& name) const {
  for (const DeviceSpec& d : devices) {
    if (iequals(d.name, name)) return &d;
  }
  return nullptr;
}

// The first matching entry wins, so a general entry placed before one with @N hides the later one
// for the same function.
const FailRule* Config::failure_for(Function f, std::uint64_t call) const {
  for (const FailRule& rule : failures) {
    if (rule.function == f && (rule.call == 0 || rule.call == call)) return &rule;
  }
  return nullptr;
}

Config parse_config(const EnvironmentTexts& texts) { return Parser(texts).run(); }

CallConfig begin_call(Function f) {
  EnvironmentTexts texts;
  // The environment is read before the lock is taken, which keeps the locked section short.
  for (std::size_t i = 0; i < kVariableCount; ++i) texts[i] = read_environment(kVariableNames[i]);
  const standin::Hold hold(standin::module_lock());
  const bool first = g_state == nullptr;
  if (first) g_state = new State();
  State& s = *g_state;
  // A change in any one variable, even the trace path, counts as a new configuration.
  if (first || texts != s.texts) {
    // A new object replaces the old one instead of being edited in place, so calls still holding
    // the earlier configuration keep it intact. Parsing has to come before the texts are moved
    // away.
    s.config = std::make_shared<const Config>(parse_config(texts));
    s.texts = std::move(texts);
    // Numbers start again with the new configuration, so an entry with @2 means the second call
    // made under it.
    s.calls.fill(0);
  }
  // Incremented before use, so the first call is number 1, matching @1. The call is counted here,
  // before anything decides whether it is refused.
  return {s.config, ++s.calls[static_cast<std::size_t>(f)]};
}

// Resetting the pointer makes a later begin_call start afresh. Configurations still held by
// running calls outlive the State through their shared ownership.
void release_call_state() {
  delete g_state;
  g_state = nullptr;
}

}  // namespace nisim
