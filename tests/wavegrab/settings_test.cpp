// The settings table through the C API: the list against one case per
// setting, and each setting's type, default, the values it takes and gives
// back, the values it refuses, the other type, a read-only setting and a set
// after the start refused, each refusal naming the setting, keeping the old
// value and calling no driver function; unknown names; texts asked for their
// size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/wavegrab/configurable_support.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using namespace wavegrab_test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// What one call gave back, its status and its message, so that tests can check any of the four set
// and get calls alike.
struct Outcome {
  std::int32_t status = 1;  // no status of the kit's has this value
  std::string text;
};

// The buffer starts as "untouched", so that an empty message can be told from one the call never
// wrote. The other helpers do the same.
Outcome set_number(std::intptr_t handle, const char* name, double value) {
  char text[512] = "untouched";
  const std::int32_t status = WavegrabSetNumber(handle, name, value, text, sizeof text);
  return {status, text};
}

// The value may be null and is passed on as it is; the refusal of a null text is tested through
// this.
Outcome set_text(std::intptr_t handle, const char* name, const char* value) {
  char text[512] = "untouched";
  const std::int32_t status = WavegrabSetText(handle, name, value, text, sizeof text);
  return {status, text};
}

struct Number {
  Outcome outcome;
  // Set to a number no test expects, so that the 0 read after a refused get is known to come from
  // the call.
  double value = -7.0;
};

Number get_number(std::intptr_t handle, const char* name) {
  Number got;
  char text[512] = "untouched";
  got.outcome.status = WavegrabGetNumber(handle, name, &got.value, text, sizeof text);
  got.outcome.text = text;
  return got;
}

struct Text {
  Outcome outcome;
  std::string value;
};

Text get_text(std::intptr_t handle, const char* name) {
  Text got;
  char value[1024] = "untouched";
  char text[512] = "untouched";
  got.outcome.status = WavegrabGetText(handle, name, value, sizeof value, text, sizeof text);
  got.outcome.text = text;
  got.value = value;
  return got;
}

// Asks for the size with no buffer, then fetches the list into one of exactly that size, so each
// use also tests that the size given is enough. The size counts the final NUL; the returned string
// does not.
std::string listed_settings() {
  const std::int32_t size = WavegrabListSettings(nullptr, 0, nullptr, 0);
  EXPECT_GT(size, 0);
  std::vector<char> list(static_cast<std::size_t>(size > 0 ? size : 1), 'x');
  char text[256] = "untouched";
  EXPECT_EQ(WavegrabListSettings(list.data(), size, text, sizeof text), 0) << text;
  EXPECT_STREQ(text, "");
  return list.data();
}

struct Listed {
  std::string name, type, default_text, access;
};

// Splits each line at its tabs into name, type, default and access. An empty field stays empty:
// the line for channels has nothing between the tabs of its default. The newline at the end of the
// list adds no line of its own.
std::vector<Listed> listed_lines() {
  std::vector<Listed> lines;
  std::istringstream list(listed_settings());
  std::string line;
  while (std::getline(list, line)) {
    Listed listed;
    std::istringstream fields(line);
    std::getline(fields, listed.name, '\t');
    std::getline(fields, listed.type, '\t');
    std::getline(fields, listed.default_text, '\t');
    std::getline(fields, listed.access, '\t');
    lines.push_back(listed);
  }
  return lines;
}

// One setting: as it is listed, the values it takes (given back as set) and
// those it refuses.
struct SettingCase {
  const char* name;
  const char* type;
  // As the list prints it: "auto" or "inf" are possible, and empty means that there is no default.
  const char* listed_default;
  const char* access;
  // The first value of a list is the one an acquisition is started with and the last one is tried
  // after the start, so the first must suit a start and the last must differ from it.
  std::vector<double> numbers_taken;
  std::vector<double> numbers_refused;
  std::vector<std::string> texts_taken;
  std::vector<std::string> texts_refused;
  // The samples of the run a start with it begins (0: without end).
  double samples_to_start = 100;

  // The type and access are char pointers, so they are made strings for the comparison to look at
  // the characters.
  bool number() const { return std::string(type) == "number"; }
  bool read_only() const { return std::string(access) == "ro"; }
  // An empty default alone is not enough: channel_names has one too, but as a read-only setting it
  // is simply empty until channels are set.
  bool required() const { return !read_only() && std::string(listed_default).empty(); }
};

void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

// The order is that of the table, as the list is compared with these cases by index; a new setting
// goes in at its own place. The refused values lie close to the limits: for samples, 2147483647 is
// the largest 32-bit count and is taken, 2147483648 is one more and is refused, and -0.5 must not
// be rounded to 0, which is taken and means without end.
const SettingCase kSettings[] = {
    {"channels",
     "text",
     "",
     "rw",
     {},
     {},
     {"Dev1/ai0", " Dev1/ai3:0 ,Dev2/AI1"},
     {"", "Dev1/ao0", "Dev1/ai0,,Dev1/ai1", "Dev1/ai65536"}},
    {"terminal",
     "number",
     "-1",
     "rw",
     {WAVEGRAB_TERMINAL_RSE, WAVEGRAB_TERMINAL_NRSE, WAVEGRAB_TERMINAL_DIFF,
      WAVEGRAB_TERMINAL_PSEUDODIFF, WAVEGRAB_TERMINAL_DEFAULT},
     {0, 123, 10083.5, -2, kNaN, kInf},
     {},
     {}},
    {"min_volts", "number", "-10", "rw", {-5, -0.2, 3, -1e300}, {kNaN, kInf, -kInf}, {}, {}},
    {"max_volts", "number", "10", "rw", {5, 0.2, -3, 1e300}, {kNaN, kInf, -kInf}, {}, {}},
    {"rate", "number", "", "rw", {1000, 0.5, 1e7}, {0, -1000, kNaN, kInf}, {}, {}},
    // 0: without end.
    {"samples",
     "number",
     "",
     "rw",
     {100, 1, 2147483647, 0},
     {-1, 1.5, 2147483648.0, kNaN, kInf, -0.5},
     {},
     {}},
    // Negative: no limit; NaN: automatic again.
    {"timeout", "number", "auto", "rw", {20, 0, -1, kInf, kNaN}, {}, {}, {}},
    // A run without end's; inf: until it is ended.
    {"duration", "number", "inf", "rw", {0.5, 3600, 1e-9, kInf}, {0, -1, -kInf, kNaN}, {}, {}, 0},
    {"on_overrun",
     "text",
     "stop",
     "rw",
     {},
     {},
     {"continue", "stop"},
     {"", "Stop", "restart", "continue ", "stop\n"}},
    {"channel_count", "number", "0", "ro", {}, {}, {}, {}},
    {"channel_names", "text", "", "ro", {}, {}, {}, {}},
    {"samples_read", "number", "0", "ro", {}, {}, {}, {}},
    {"samples_lost", "number", "0", "ro", {}, {}, {}, {}},
    {"gap_count", "number", "0", "ro", {}, {}, {}, {}},
    {"last_gap_sample", "number", "0", "ro", {}, {}, {}, {}},
    {"last_gap_lost", "number", "0", "ro", {}, {}, {}, {}},
    {"last_gap_seconds", "number", "0", "ro", {}, {}, {}, {}},
};

// Returns a pointer into kSettings, or null for a name without a case.
const SettingCase* case_of(const std::string& name) {
  for (const SettingCase& c : kSettings) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

// NaN is not equal even to itself, and timeout gives NaN back while it is automatic, so two NaNs
// have to count as the same here.
bool same_number(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

TEST(WavegrabSettings, ListedOneLineEachAsTheirCases) {
  const std::vector<Listed> lines = listed_lines();
  // Stops the test when the lengths differ, since the loop indexes both lists. The whole list is
  // printed then, to show which setting came or went.
  ASSERT_EQ(lines.size(), std::size(kSettings)) << listed_settings();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SettingCase& c = kSettings[i];
    EXPECT_EQ(lines[i].name, c.name);
    EXPECT_EQ(lines[i].type, c.type) << c.name;
    EXPECT_EQ(lines[i].default_text, c.listed_default) << c.name;
    EXPECT_EQ(lines[i].access, c.access) << c.name;
  }
  const std::string list = listed_settings();
  // The last line ends in a newline like the others, and no line is empty.
  EXPECT_EQ(list.back(), '\n');
  EXPECT_EQ(list.find("\n\n"), std::string::npos);
}

// Gives each test a simulated driver and a new handle of its own, so that no value set by one test
// is seen by another. The handle is closed in TearDown, while the driver, a member, still exists.
class Setting : public ::testing::TestWithParam<SettingCase> {
 protected:
  void SetUp() override { handle_ = new_handle(); }
  void TearDown() override {
    // Only a start calls the driver.
    if (!started_) {
      EXPECT_TRUE(driver_.lines().empty()) << "a driver call";
    }
    EXPECT_EQ(WavegrabClose(handle_, nullptr, 0), 0);
  }

  // The setting's value as the C API gives it back, written as a text.
  std::string value() const {
    const SettingCase& c = GetParam();
    if (c.number()) {
      const Number got = get_number(handle_, c.name);
      EXPECT_EQ(got.outcome.status, 0) << got.outcome.text;
      // 17 significant digits tell any two doubles apart, so equal texts mean equal values. As a
      // text, a NaN also equals itself, which it would not as a number.
      std::ostringstream text;
      text.precision(17);
      text << got.value;
      return text.str();
    }
    const Text got = get_text(handle_, c.name);
    EXPECT_EQ(got.outcome.status, 0) << got.outcome.text;
    return got.value;
  }

  // A set of the setting's own type.
  Outcome set_number_or_text(double number, const std::string& text) const {
    // Only the argument of the setting's own type is used; the other is ignored.
    const SettingCase& c = GetParam();
    return c.number() ? set_number(handle_, c.name, number)
                      : set_text(handle_, c.name, text.c_str());
  }
  // Brings a writable setting to a known value. The 0 or "" for an empty list only fills the
  // argument that set_number_or_text ignores, as long as the case lists a value of its own type.
  Outcome set_first_taken() const {
    const SettingCase& c = GetParam();
    return set_number_or_text(c.numbers_taken.empty() ? 0 : c.numbers_taken[0],
                              c.texts_taken.empty() ? "" : c.texts_taken[0]);
  }

  SimulatedAcquisitionDriver driver_;
  std::intptr_t handle_ = 0;
  // A test that starts the acquisition must set this, or TearDown takes the start's driver calls
  // for an error.
  bool started_ = false;
};

// A setting with a default gives it back before anything is set; a required one is refused with
// the message that a start without it gives.
TEST_P(Setting, ItsDefaultOnANewHandle) {
  const SettingCase& c = GetParam();
  const std::string missing = std::string("Wavegrab: ") + c.name + " is required and not set";
  if (c.number()) {
    const Number got = get_number(handle_, c.name);
    if (c.required()) {
      EXPECT_EQ(got.outcome.status, WAVEGRAB_E_INVALID_ARGUMENT);
      EXPECT_EQ(got.outcome.text, missing);
      // The call writes 0 over the -7 it was handed, even though it refuses.
      EXPECT_EQ(got.value, 0.0);
    } else {
      EXPECT_EQ(got.outcome.status, 0) << got.outcome.text;
      EXPECT_EQ(got.outcome.text, "");
      const std::string listed = c.listed_default;
      // std::stod reads "inf" and "-1" alike but would throw on "auto", so that is turned into NaN
      // before.
      EXPECT_TRUE(same_number(got.value, listed == "auto" ? kNaN : std::stod(listed))) << got.value;
    }
  } else {
    const Text got = get_text(handle_, c.name);
    EXPECT_EQ(got.outcome.status, c.required() ? WAVEGRAB_E_INVALID_ARGUMENT : 0);
    EXPECT_EQ(got.outcome.text, c.required() ? missing : "");
    // Holds for both outcomes: a required text has an empty default listed, and a refused get
    // leaves the value empty.
    EXPECT_EQ(got.value, c.listed_default);
  }
}

// Each value is set over the one before, so a set replaces what is there. Read-only settings list
// no values and pass through both loops untouched.
TEST_P(Setting, TakesItsValuesAndGivesThemBack) {
  const SettingCase& c = GetParam();
  for (double v : c.numbers_taken) {
    const Outcome set = set_number(handle_, c.name, v);
    EXPECT_EQ(set.status, 0) << v << ": " << set.text;
    EXPECT_EQ(set.text, "");
    const Number got = get_number(handle_, c.name);
    EXPECT_EQ(got.outcome.status, 0) << got.outcome.text;
    EXPECT_TRUE(same_number(got.value, v)) << got.value << " for " << v;
  }
  for (const std::string& v : c.texts_taken) {
    const Outcome set = set_text(handle_, c.name, v.c_str());
    EXPECT_EQ(set.status, 0) << v << ": " << set.text;
    // The text comes back just as it was written: " Dev1/ai3:0 ,Dev2/AI1" keeps its spaces and its
    // capitals.
    EXPECT_EQ(get_text(handle_, c.name).value, v);
  }
}

// The settings a caller sets, and those it only reads.
class WritableSetting : public Setting {};
// Separate classes because GoogleTest instantiates by class: the tests of Setting run for all
// cases, those of these two only for the part that cases_of gives them.
class ReadOnlySetting : public Setting {};

// Copies the cases that match, so a new entry in kSettings goes to the right group by its access
// alone.
std::vector<SettingCase> cases_of(bool read_only) {
  std::vector<SettingCase> cases;
  for (const SettingCase& c : kSettings) {
    if (c.read_only() == read_only) cases.push_back(c);
  }
  return cases;
}

TEST_P(WritableSetting, RefusesOthersNamingItselfAndKeepsItsValue) {
  const SettingCase& c = GetParam();
  // A value is set first because a required setting has none to read on a new handle, and "keeps
  // its value" needs one to keep.
  ASSERT_EQ(set_first_taken().status, 0);
  const std::string before = value();
  const std::string refusal = std::string("Wavegrab: ") + c.name;
  for (double v : c.numbers_refused) {
    const Outcome set = set_number(handle_, c.name, v);
    EXPECT_EQ(set.status, WAVEGRAB_E_SETTING_RANGE) << v;
    // rfind from position 0 can only match at the very start, so this tests that the message
    // begins with the setting's name. A number's refusal goes on with " takes ", a text's with a
    // colon.
    EXPECT_EQ(set.text.rfind(refusal + " takes ", 0), 0u) << set.text;
    // Read after each refusal, not once at the end, so that a failure names the value that got
    // through.
    EXPECT_EQ(value(), before) << v;
  }
  for (const std::string& v : c.texts_refused) {
    const Outcome set = set_text(handle_, c.name, v.c_str());
    EXPECT_EQ(set.status, WAVEGRAB_E_SETTING_RANGE) << v;
    EXPECT_EQ(set.text.rfind(refusal + ": ", 0), 0u) << set.text;
    EXPECT_EQ(value(), before) << v;
  }
  if (!c.number()) {
    // A null text is a faulty argument rather than a value out of range, so its status differs
    // from the refusals above.
    EXPECT_EQ(set_text(handle_, c.name, nullptr).status, WAVEGRAB_E_INVALID_ARGUMENT);
    EXPECT_EQ(value(), before);
  }
}

TEST_P(Setting, TheOtherTypeRefused) {
  const SettingCase& c = GetParam();
  // A read-only setting can be read without this, and could not be set.
  if (!c.read_only()) {
    ASSERT_EQ(set_first_taken().status, 0);
  }
  const std::string before = value();
  const std::string kind = c.number() ? "a number setting (WavegrabSetNumber, WavegrabGetNumber)"
                                      : "a text setting (WavegrabSetText, WavegrabGetText)";
  const std::string expected = std::string("Wavegrab: ") + c.name + " is " + kind;
  // For a read-only setting too the type is what gets reported: WAVEGRAB_E_SETTING_TYPE is
  // expected here, not the WAVEGRAB_E_SETTING_LOCKED that a set of its own type meets.
  const Outcome set = c.number() ? set_text(handle_, c.name, "1") : set_number(handle_, c.name, 1);
  EXPECT_EQ(set.status, WAVEGRAB_E_SETTING_TYPE);
  EXPECT_EQ(set.text, expected);
  const Outcome get =
      c.number() ? get_text(handle_, c.name).outcome : get_number(handle_, c.name).outcome;
  EXPECT_EQ(get.status, WAVEGRAB_E_SETTING_TYPE);
  EXPECT_EQ(get.text, expected);
  // The setting still answers through its own type and with the old value, so neither the refused
  // set nor the refused get changed it.
  EXPECT_EQ(value(), before);
}

TEST_P(ReadOnlySetting, RefusedAsReadOnly) {
  const SettingCase& c = GetParam();
  const std::string before = value();
  // A set of the right type, which leaves being read-only as the reason for the refusal.
  const Outcome set = set_number_or_text(1, "Dev1/ai0");
  EXPECT_EQ(set.status, WAVEGRAB_E_SETTING_LOCKED);
  EXPECT_EQ(set.text, std::string("Wavegrab: ") + c.name + " is read-only");
  EXPECT_EQ(value(), before);
}

// Starts an acquisition with the setting at its first value, then tries its last.
TEST_P(WritableSetting, LockedOnceStarted) {
  const SettingCase& c = GetParam();
  // A set after the start: the value the acquisition started with stays.
  for (const char* name : {"channels", "rate", "samples"}) {
    // The tested setting is left out here if it is a required one, as it gets its own first value
    // below. The others are given what a start needs; for duration the samples are 0, since a
    // duration belongs to a run without end.
    if (name != std::string(c.name)) {
      const std::string setting = name;
      ASSERT_EQ(
          setting == "channels"
              ? set_text(handle_, name, "Dev1/ai0").status
              : set_number(handle_, name, setting == "samples" ? c.samples_to_start : 100).status,
          0);
    }
  }
  ASSERT_EQ(set_first_taken().status, 0);
  const std::string started_with = value();
  char text[256];
  ASSERT_EQ(WavegrabStart(handle_, text, sizeof text), 0) << text;
  started_ = true;
  // The start has made driver calls of its own, so the trace cannot be expected empty; the count
  // taken here must not grow through the refused set.
  const std::size_t calls = driver_.lines().size();
  // The last value listed differs from the first in each writable case (for timeout NaN against
  // 20, for samples 0 against 100), so a set that got through would show in value().
  const Outcome set = c.number() ? set_number(handle_, c.name, c.numbers_taken.back())
                                 : set_text(handle_, c.name, c.texts_taken.back().c_str());
  EXPECT_EQ(set.status, WAVEGRAB_E_SETTING_LOCKED);
  EXPECT_EQ(set.text,
            std::string("Wavegrab: ") + c.name + " cannot change: the acquisition has started");
  EXPECT_EQ(value(), started_with);
  EXPECT_EQ(driver_.lines().size(), calls);
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, Setting, ::testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });
// The same cases again, but only those a caller sets; together with the read-only ones below they
// cover the whole table once.
INSTANTIATE_TEST_SUITE_P(Wavegrab, WritableSetting, ::testing::ValuesIn(cases_of(false)),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Wavegrab, ReadOnlySetting, ::testing::ValuesIn(cases_of(true)),
                         [](const auto& info) { return std::string(info.param.name); });

// Every listed setting has its case above, so that none goes untried.
TEST(WavegrabSettings, EveryListedSettingTried) {
  // Unlike the comparison by index, this names the setting that lacks a case, wherever it stands
  // in the list.
  for (const Listed& listed : listed_lines()) {
    EXPECT_NE(case_of(listed.name), nullptr) << listed.name << " has no case";
  }
}

TEST(WavegrabSettings, UnknownNamesRefusedByEveryCall) {
  SimulatedAcquisitionDriver driver;
  const std::intptr_t handle = new_handle();
  // Near misses of real names: another case, a space at the end, a part of a name. None may match,
  // so names are compared exactly.
  for (const char* name : {"", "Rate", "rate ", "sample", "samples_per_channel", "count"}) {
    const std::string expected = std::string("Wavegrab: no setting is named \"") + name + "\"";
    const Outcome outcomes[] = {set_number(handle, name, 1), set_text(handle, name, "Dev1/ai0"),
                                get_number(handle, name).outcome, get_text(handle, name).outcome};
    for (const Outcome& o : outcomes) {
      EXPECT_EQ(o.status, WAVEGRAB_E_UNKNOWN_SETTING) << name;
      EXPECT_EQ(o.text, expected);
    }
  }
  // A null name is reported as a faulty argument, not as an unknown setting, by all four calls.
  for (const Outcome& o :
       {set_number(handle, nullptr, 1), set_text(handle, nullptr, "Dev1/ai0"),
        get_number(handle, nullptr).outcome, get_text(handle, nullptr).outcome}) {
    EXPECT_EQ(o.status, WAVEGRAB_E_INVALID_ARGUMENT);
    EXPECT_EQ(o.text, "Wavegrab: no setting name (NULL)");
  }
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  // The names are valid here, so the closed handle is what the calls refuse.
  for (const Outcome& o :
       {set_number(handle, "rate", 1), set_text(handle, "channels", "Dev1/ai0"),
        get_number(handle, "rate").outcome, get_text(handle, "channels").outcome}) {
    EXPECT_EQ(o.status, WAVEGRAB_E_INVALID_HANDLE);
    EXPECT_EQ(o.text, "Wavegrab: not an open acquisition of this library");
  }
  EXPECT_TRUE(driver.lines().empty());
}

// The read-only settings report the channels once they are set, and keep
// them through a refused set.
TEST(WavegrabSettings, ChannelCountAndNamesFollowTheChannels) {
  SimulatedAcquisitionDriver driver;
  const std::intptr_t handle = new_handle();
  // The range 3:1 counts down over three channels, and Dev2/ai0 makes the fourth. channel_names
  // writes each one out, in the order of the text.
  ASSERT_EQ(set_text(handle, "channels", "Dev1/ai3:1, Dev2/ai0").status, 0);
  EXPECT_EQ(get_number(handle, "channel_count").value, 4);
  EXPECT_EQ(get_text(handle, "channel_names").value, "Dev1/ai3, Dev1/ai2, Dev1/ai1, Dev2/ai0");
  // A range without its end is refused as a whole. The count stays at 4 rather than falling to
  // what could be read of the new text.
  EXPECT_EQ(set_text(handle, "channels", "Dev1/ai0:").status, WAVEGRAB_E_SETTING_RANGE);
  EXPECT_EQ(get_number(handle, "channel_count").value, 4);
  EXPECT_EQ(get_text(handle, "channels").value, "Dev1/ai3:1, Dev2/ai0");
  // A second set replaces the channels, it does not add to them: the count goes from 4 to 1.
  ASSERT_EQ(set_text(handle, "channels", "Dev1/ai0").status, 0);
  EXPECT_EQ(get_number(handle, "channel_count").value, 1);
  EXPECT_EQ(get_text(handle, "channel_names").value, "Dev1/ai0");
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  EXPECT_TRUE(driver.lines().empty());
}

// A size of 0 asks for the size the whole text needs, its NUL counted; one
// byte less is too small.
TEST(WavegrabSettings, TextsAskedForTheirSize) {
  const std::string list = listed_settings();
  // One more than the string's length, for the NUL.
  const auto list_size = static_cast<std::int32_t>(list.size() + 1);
  EXPECT_EQ(WavegrabListSettings(nullptr, 0, nullptr, 0), list_size);
  std::vector<char> short_list(list.size(), 'x');
  char text[256];
  EXPECT_EQ(WavegrabListSettings(short_list.data(), list_size - 1, text, sizeof text),
            WAVEGRAB_E_CAPACITY);
  // A buffer that is too small is left with an empty text, not with the part that would fit: the
  // first 'x' has become a NUL.
  EXPECT_EQ(short_list[0], '\0');
  EXPECT_EQ(std::string(text), "Wavegrab: the list needs " + std::to_string(list_size) + " bytes");
  // A null buffer goes only with size 0, the question for the size; with 16 it is a faulty
  // argument.
  EXPECT_EQ(WavegrabListSettings(nullptr, 16, text, sizeof text), WAVEGRAB_E_INVALID_ARGUMENT);

  const std::intptr_t handle = new_handle();
  const char names[] = "Dev1/ai0, Dev1/ai1";
  ASSERT_EQ(set_text(handle, "channels", "Dev1/ai0:1").status, 0);
  // The same sizes are expected of a text given back as set and of one put together from the
  // channels: "Dev1/ai0:1" has 10 characters and needs 11 bytes, the two names written out have 18
  // and need 19.
  for (const auto& [name, value] :
       {std::pair<const char*, const char*>{"channels", "Dev1/ai0:1"}, {"channel_names", names}}) {
    const auto size = static_cast<std::int32_t>(std::string(value).size() + 1);
    // The size is the return value itself, a positive number where other successful calls give 0,
    // and the message stays empty.
    EXPECT_EQ(WavegrabGetText(handle, name, nullptr, 0, text, sizeof text), size) << name;
    EXPECT_STREQ(text, "");
    std::vector<char> exact(static_cast<std::size_t>(size), 'x');
    // Exactly the size asked for is enough, and the call also works without a buffer for the
    // message.
    EXPECT_EQ(WavegrabGetText(handle, name, exact.data(), size, nullptr, 0), 0);
    EXPECT_STREQ(exact.data(), value);
    // The buffer still holds the value of the call before, so the NUL checked next must come from
    // this refusal. Only the size passed counts, here 10 for the 11 that channels needs.
    EXPECT_EQ(WavegrabGetText(handle, name, exact.data(), size - 1, text, sizeof text),
              WAVEGRAB_E_CAPACITY);
    EXPECT_EQ(exact[0], '\0');
    EXPECT_EQ(std::string(text), "Wavegrab: the value needs " + std::to_string(size) + " bytes");
  }
  EXPECT_EQ(WavegrabGetText(handle, "channels", nullptr, 8, text, sizeof text),
            WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
}

}  // namespace
