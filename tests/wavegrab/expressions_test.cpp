// WavegrabExpandChannels: the kit's channel grammar, item by item, and the
// text's size rules; and WavegrabVersion against the header's macros. No
// driver is called for either.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

// `names` also selects the branch of the test: when it is empty the expression must be refused,
// and `count` is then not read, since the test compares with 0 itself.
struct ExpressionCase {
  const char* name;
  std::string expression;
  std::string names;   // empty: not an expression
  std::int32_t count;  // channels
};

// Both ends are included, and the numbers only go up: numbered("Dev1", 0, 2) is "Dev1/ai0,
// Dev1/ai1, Dev1/ai2". The downward ranges are spelled out in the table.
std::string numbered(const std::string& device, int first, int last) {
  std::string names;
  for (int n = first; n <= last; ++n) {
    names += (names.empty() ? "" : ", ") + device + "/ai" + std::to_string(n);
  }
  return names;
}

// The table uses these 255 characters as the longest name accepted and adds one more "D" for the
// refused one. Both constants must stay above the table, whose initialization reads them.
const std::string kLongDevice(255, 'D');
const std::string kAllChannels = numbered("Dev1", 0, 65535);

// The limit of 65536 channels is on the whole expression: "Dev1/ai0:65535" reaches it alone, and
// one more item, even a repeated channel, is refused. Numbers are decimal despite leading zeros,
// so "007:08" is 7 and 8.
const ExpressionCase kExpressionCases[] = {
    {"one", "Dev1/ai0", "Dev1/ai0", 1},
    {"range_up", "Dev1/ai0:3", "Dev1/ai0, Dev1/ai1, Dev1/ai2, Dev1/ai3", 4},
    {"range_down", "Dev1/ai3:1", "Dev1/ai3, Dev1/ai2, Dev1/ai1", 3},
    {"range_of_one", "Dev1/ai2:2", "Dev1/ai2", 1},
    {"list_and_mix_with_blanks", " Dev1/ai0 ,\tDev2/ai5:4 ", "Dev1/ai0, Dev2/ai5, Dev2/ai4", 3},
    {"range_end_repeating_ai", "Dev1/ai0:ai3", "", 0},
    {"capital_ai", "Dev1/AI2", "Dev1/ai2", 1},
    {"leading_zeros", "Dev1/ai007:08", "Dev1/ai7, Dev1/ai8", 2},
    {"device_names_as_written", "cDAQ1Mod1/ai0, PXI1Slot2/ai1", "cDAQ1Mod1/ai0, PXI1Slot2/ai1", 2},
    {"repeated_channels_left_to_the_driver", "Dev1/ai0, Dev1/ai0", "Dev1/ai0, Dev1/ai0", 2},
    {"largest_number", "Dev1/ai65535", "Dev1/ai65535", 1},
    {"number_too_large", "Dev1/ai65536", "", 0},
    {"most_channels", "Dev1/ai0:65535", kAllChannels, 65536},
    {"beyond_most_channels", "Dev1/ai0:65535, Dev1/ai0", "", 0},
    {"longest_device_name", kLongDevice + "/ai0", kLongDevice + "/ai0", 1},
    {"device_name_too_long", kLongDevice + "D/ai0", "", 0},
    {"empty", "", "", 0},
    {"blank", " \t", "", 0},
    {"device_alone", "Dev1", "", 0},
    {"no_channel", "Dev1/", "", 0},
    {"no_number", "Dev1/ai", "", 0},
    {"output_channel", "Dev1/ao0", "", 0},
    {"no_device", "/ai0", "", 0},
    {"range_without_end", "Dev1/ai0:", "", 0},
    {"range_without_start", "Dev1/ai:3", "", 0},
    {"signed_number", "Dev1/ai-1", "", 0},
    {"plus_sign", "Dev1/ai+1", "", 0},
    {"two_colons", "Dev1/ai0:1:2", "", 0},
    {"blank_in_a_device", "Dev 1/ai0", "", 0},
    {"blank_in_a_number", "Dev1/ai 0", "", 0},
    {"quote_in_a_device", "Dev\"1/ai0", "", 0},
    {"trailing_text", "Dev1/ai0x", "", 0},
    {"trailing_comma", "Dev1/ai0,", "", 0},
    {"leading_comma", ",Dev1/ai0", "", 0},
    {"empty_item", "Dev1/ai0,,Dev1/ai1", "", 0},
};

void PrintTo(const ExpressionCase& c, std::ostream* os) { *os << c.name; }

class ChannelExpression : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(ChannelExpression, ExpandsToItsChannelsInOrder) {
  const ExpressionCase& c = GetParam();
  const std::string& expected = c.names;
  wavegrab_test::SimulatedAcquisitionDriver driver;
  std::int32_t count = -1;
  // The size query reports the channel count as well; -1 is no possible count, so the value
  // checked below comes from the call.
  const std::int32_t needed = WavegrabExpandChannels(c.expression.c_str(), nullptr, 0, &count);
  if (expected.empty()) {
    EXPECT_EQ(needed, WAVEGRAB_E_BAD_CHANNELS);
    EXPECT_EQ(count, 0);
    std::vector<char> names(64, 'x');
    // The refusal must be the same with a buffer as without one, and the buffer must then hold an
    // empty string.
    EXPECT_EQ(WavegrabExpandChannels(c.expression.c_str(), names.data(), 64, &count),
              WAVEGRAB_E_BAD_CHANNELS);
    EXPECT_EQ(names[0], '\0');
    return;
  }
  // For "Dev1/ai0:3" that is 4 names of 8 characters and 3 separators of 2, 38 in all, so 39 with
  // the NUL.
  EXPECT_EQ(needed, static_cast<std::int32_t>(expected.size() + 1));
  EXPECT_EQ(count, c.count);
  std::vector<char> names(expected.size() + 8, 'x');
  // Reset, or the count left by the size query would pass for one written by the second call.
  count = -1;
  EXPECT_EQ(WavegrabExpandChannels(c.expression.c_str(), names.data(), needed, &count), 0);
  EXPECT_EQ(std::string(names.data()), expected);
  EXPECT_EQ(count, c.count);
  // `needed` includes the NUL, so this index is the first byte past the room given.
  EXPECT_EQ(names[static_cast<std::size_t>(needed)], 'x');
  EXPECT_TRUE(driver.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, ChannelExpression, ::testing::ValuesIn(kExpressionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The list has 18 characters, so `needed` is 19 and the short call is given 18 bytes: enough for
// the characters but not for the NUL.
TEST(WavegrabChannelNames, SizeRules) {
  const char* expression = "Dev1/ai0:1";
  const std::string expected = "Dev1/ai0, Dev1/ai1";
  const auto needed = static_cast<std::int32_t>(expected.size() + 1);
  std::vector<char> names(32, 'x');
  // One byte short: nothing of the list, an empty text.
  EXPECT_EQ(WavegrabExpandChannels(expression, names.data(), needed - 1, nullptr),
            WAVEGRAB_E_CAPACITY);
  EXPECT_EQ(names[0], '\0');
  EXPECT_EQ(names[1], 'x');
  // More room than needed is fine, and the refused call before it has no effect on this one.
  EXPECT_EQ(WavegrabExpandChannels(expression, names.data(), 32, nullptr), 0);
  EXPECT_STREQ(names.data(), expected.c_str());
  EXPECT_EQ(WavegrabExpandChannels(nullptr, names.data(), 32, nullptr),
            WAVEGRAB_E_INVALID_ARGUMENT);
  // The expression is valid here, so the refusal comes from the missing buffer with a size of 32.
  EXPECT_EQ(WavegrabExpandChannels(expression, nullptr, 32, nullptr), WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_EQ(WavegrabExpandChannels(expression, names.data(), -1, nullptr),
            WAVEGRAB_E_INVALID_ARGUMENT);
}

// The number packs the three parts in decimal: 1.2.3 would be 10203. Minor and patch must stay
// below 100 for the numbers to keep the order of the versions.
TEST(WavegrabVersion, TheHeadersVersion) {
  char text[32];
  EXPECT_EQ(WavegrabVersion(text, sizeof text),
            WAVEGRAB_VERSION_MAJOR * 10000 + WAVEGRAB_VERSION_MINOR * 100 + WAVEGRAB_VERSION_PATCH);
  EXPECT_STREQ(text, WAVEGRAB_VERSION_STRING);
  // The string macro is compared with the three numeric ones, so a version change has to touch
  // them together.
  EXPECT_EQ(std::to_string(WAVEGRAB_VERSION_MAJOR) + "." + std::to_string(WAVEGRAB_VERSION_MINOR) +
                "." + std::to_string(WAVEGRAB_VERSION_PATCH),
            WAVEGRAB_VERSION_STRING);
  char cut[3] = {'x', 'x', 'x'};
  WavegrabVersion(cut, 3);
  // Three bytes hold two characters and the NUL. The explicit lengths bring the NUL into the
  // comparison; a new major version needs this literal changed.
  EXPECT_EQ(std::string(cut, 3), std::string("1.\0", 3));
  EXPECT_EQ(WavegrabVersion(nullptr, 0), WavegrabVersion(text, sizeof text));
}

}  // namespace
