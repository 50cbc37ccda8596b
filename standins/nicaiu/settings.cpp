/*
 * Parses the texts of the environment variables into one Settings value. A Parser starts from the
 * defaults and runs one step per variable or group of variables; an unset variable leaves its
 * default alone. Parsing does not stop at an unusable value: the step notes it in
 * Settings::problem and the later steps still run. Callers therefore get a Settings in every case
 * and have to look at `problem` before relying on it.
 */
#include "standins/nicaiu/settings.h"

#include <limits>
#include <optional>
#include <string_view>

#include "standins/common/text.h"
#include "standins/nicaiu/device.h"
#include "standins/nicaiu/functions.h"

namespace nisim {

using standin::iequals;
using standin::parse_double;
using standin::parse_unsigned;
using standin::split_list;
using standin::trim;

namespace {

// These values index both the texts and kVariableNames, so their order must follow the variables'
// order there. The assertion below ties down kTrace alone.
enum Variable : std::size_t {
  kDevices,
  kRateMin,
  kRateMax,
  kMinSamples,
  kVirtualTime,
  kFail,
  kShortRead,
  kTrace,
  kOverflowAfter,
  kUnplugAfter,
  kStallAfter,
};
static_assert(kTrace == kTraceVariable);

bool valid_device_name(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and miss
    // the upper bound.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f || c == '/' || c == ':' || c == ',' || c == '"') return false;
  }
  return true;
}

// Blanks inside are kept; the list's commas cannot be part of it.
bool valid_product_type(std::string_view product) {
  if (product.empty()) return false;
  for (const char c : product) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) return false;
  }
  return true;
}

// "N:VALUE", N a whole number: N and VALUE, both trimmed; nullopt otherwise.
struct AfterAndValue {
  // `value` is a view into the text that was split, so it must not outlive that text.
  std::uint64_t after = 0;
  std::string_view value;
};
std::optional<AfterAndValue> after_and_value(std::string_view text) {
  // Splits at the first colon: "100: 5" gives 100 and "5". "100:" gives an empty value, which is
  // left for the caller's own number check to refuse.
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto after = parse_unsigned(trim(text.substr(0, colon)));
  if (!after) return std::nullopt;
  return AfterAndValue{*after, trim(text.substr(colon + 1))};
}

// Meant for a single run: the results gather in settings_, and texts_ is only a reference, so the
// texts must live until run returns.
class Parser {
 public:
  explicit Parser(const SettingsTexts& texts) : texts_(texts) {}

  // Since only the first problem is kept, the order of these steps decides which variable is
  // reported when several are unusable.
  Settings run() {
    devices();
    rates();
    min_samples();
    virtual_time();
    faults();
    short_read();
    if (texts_[kTrace]) settings_.trace_path = *texts_[kTrace];
    scripted_faults();
    return settings_;
  }

 private:
  // Records the first problem only; later ones would hide its cause.
  void bad(Variable v, std::string reason) {
    standin::note_problem(settings_.problem,
                          {kVariableNames[v], texts_[v].value_or(""), std::move(reason)});
  }

  void devices() {
    if (!texts_[kDevices]) return;
    // A given list replaces the default device instead of adding to it. An unusable entry ends the
    // loop, leaving the entries before it in place.
    settings_.devices.clear();
    for (const std::string_view item : split_list(*texts_[kDevices])) {
      const auto colon = item.find(':');
      if (colon == std::string_view::npos) {
        return bad(kDevices, "each device is written Name:count");
      }
      const std::string_view name = trim(item.substr(0, colon));
      const std::string_view rest = item.substr(colon + 1);
      // Only the first two colons separate: "Dev2:4:A:B" is device Dev2 with 4 channels and
      // product type "A:B". For "Dev1:8" the search finds nothing, the count takes all of the
      // rest, and the default product type applies. "Dev1:8:" has an empty product type and is
      // refused.
      const auto product_colon = rest.find(':');
      const auto count = parse_unsigned(trim(rest.substr(0, product_colon)));
      const std::string_view product = product_colon == std::string_view::npos
                                           ? std::string_view(kDefaultProductType)
                                           : trim(rest.substr(product_colon + 1));
      if (!valid_device_name(name)) {
        return bad(kDevices, "a device name is empty or holds a blank, '/', ':', ',' or '\"'");
      }
      // The range is checked on the 64-bit number, before it is narrowed to int below.
      if (!count || *count < 1 || *count > static_cast<std::uint64_t>(kMaxChannelsPerDevice)) {
        return bad(kDevices, "a device's channel count is not a number from 1 to " +
                                 std::to_string(kMaxChannelsPerDevice));
      }
      if (!valid_product_type(product)) {
        return bad(kDevices,
                   "a device's product type is empty or holds a byte that is not printable ASCII");
      }
      // The lookup ignores case, so "Dev1:8,DEV1:4" counts as the same device twice.
      if (settings_.device_named(std::string(name)) != nullptr) {
        return bad(kDevices, "device " + std::string(name) + " is given twice");
      }
      settings_.devices.push_back(
          {std::string(name), static_cast<int>(*count), std::string(product)});
    }
  }

  void rates() {
    const auto rate = [this](Variable v, double& out) {
      if (!texts_[v]) return;
      const auto value = parse_double(trim(*texts_[v]));
      // Written as a negated comparison so that a NaN, which is not greater than 0, would be
      // refused too.
      if (!value || !(*value > 0.0)) return bad(v, "not a positive decimal number");
      out = *value;
    };
    rate(kRateMin, settings_.rate_min);
    rate(kRateMax, settings_.rate_max);
    // Runs after both rates are read, because one alone can clash with the other's default: a
    // largest rate of 0.5 lies below the default smallest of 1.0. The blame then falls on
    // kRateMax, as kRateMin is unset; with both set it falls on kRateMin.
    if (!settings_.problem && settings_.rate_min > settings_.rate_max) {
      bad(texts_[kRateMin] ? kRateMin : kRateMax, "the smallest rate exceeds the largest");
    }
  }

  void min_samples() {
    if (!texts_[kMinSamples]) return;
    const auto value = parse_unsigned(trim(*texts_[kMinSamples]));
    if (!value || *value < 1 || *value > kMaxFiniteSamples) {
      return bad(kMinSamples, "not a whole number from 1 to " + std::to_string(kMaxFiniteSamples));
    }
    settings_.min_samples = *value;
  }

  void virtual_time() {
    if (!texts_[kVirtualTime]) return;
    const std::string_view text = trim(*texts_[kVirtualTime]);
    if (text == "1") {
      settings_.virtual_time = true;
    } else if (!text.empty() && text != "0") {
      bad(kVirtualTime, "neither 1 (virtual time) nor 0 or empty (real time)");
    }
  }

  void faults() {
    if (!texts_[kFail]) return;
    // The range covers negative and positive statuses, so warnings can be injected as well as
    // errors.
    constexpr standin::FaultForm kForm = {
        std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), false,
        "each entry is written Function=status or Function=status@N",
        "a status is not a non-zero 32-bit integer"};
    // A returned text is the reason for a failure; nothing returned means the rules were taken.
    if (auto reason = settings_.faults.parse(*texts_[kFail], kFunctionNames, kForm)) {
      bad(kFail, std::move(*reason));
    }
  }

  void short_read() {
    if (!texts_[kShortRead]) return;
    const std::string_view text = trim(*texts_[kShortRead]);
    // Empty leaves short_read unset, which differs from "0", stored as a value of 0.
    if (text.empty()) return;
    const auto value = parse_unsigned(text);
    if (!value) return bad(kShortRead, "not a whole number from 0 up");
    settings_.short_read = *value;
  }

  // A scripted fault's text, trimmed; nullopt when unset or empty (no fault).
  std::optional<std::string_view> scripted_text(Variable v) const {
    if (!texts_[v]) return std::nullopt;
    const std::string_view text = trim(*texts_[v]);
    if (text.empty()) return std::nullopt;
    return text;
  }

  void scripted_faults() {
    ScriptedFaults& scripted = settings_.scripted;
    if (const auto text = scripted_text(kOverflowAfter)) {
      const auto pair = after_and_value(*text);
      // A missing pair and an unusable number both end as nullopt and share one message. "1000:50"
      // gives after 1000 and lost 50; "1000:0" is refused.
      const auto lost = pair ? parse_unsigned(pair->value) : std::nullopt;
      if (!lost || *lost < 1) {
        bad(kOverflowAfter, "not written N:LOST, N a whole number from 0 up, LOST from 1 up");
      } else {
        // The text is copied because the view points into the caller's texts, while the settings
        // live on.
        scripted.overflow = ScriptedOverflow{pair->after, *lost, std::string(*text)};
      }
    }
    if (const auto text = scripted_text(kUnplugAfter)) {
      const auto after = parse_unsigned(*text);
      if (!after) {
        bad(kUnplugAfter, "not a whole number from 0 up");
      } else {
        scripted.unplug = ScriptedUnplug{*after, std::string(*text)};
      }
    }
    if (const auto text = scripted_text(kStallAfter)) {
      const auto pair = after_and_value(*text);
      const auto seconds = pair ? parse_double(pair->value) : std::nullopt;
      // "200:1.5" stalls at sample 200 for 1.5 seconds; zero or negative seconds are refused.
      if (!seconds || !(*seconds > 0.0)) {
        bad(kStallAfter,
            "not written N:SECONDS, N a whole number from 0 up, SECONDS a positive decimal number");
      } else {
        scripted.stall = ScriptedStall{pair->after, *seconds};
      }
    }
  }

  const SettingsTexts& texts_;
  Settings settings_;
};

}  // namespace

// The pointer leads into this object's own vector: it is valid only while these settings exist and
// their device list is unchanged. Null when no name matches.
const DeviceSpec* Settings::device_named(const std::string& name) const {
  for (const DeviceSpec& d : devices) {
    if (iequals(d.name, name)) return &d;
  }
  return nullptr;
}

Settings parse_settings(const SettingsTexts& texts) { return Parser(texts).run(); }

}  // namespace nisim
