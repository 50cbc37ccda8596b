// Numbers as the CSV and the picture write them, and as options read them.
#include "shared/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <utility>

namespace {

std::string shortest(double value) { return kit::shortest_text(value); }

std::string fixed(double value, int decimals) {
  char text[kit::kNumberTextMax];
  return std::string(text, kit::fixed_text(value, decimals, text));
}

TEST(NumberTextTest, ShortestTextOfKnownValues) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {0.1, "0.1"},
      {0.001, "0.001"},
      {1e-05, "1e-05"},
      {4999.0 / 1000.0, "4.999"},
      {1.0 / 3.0, "0.3333333333333333"},
      {-8.998778998778999, "-8.998778998778999"},
      {1e22, "1e+22"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {-std::numeric_limits<double>::min(), "-2.2250738585072014e-308"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(shortest(value), text);
}

// Significant digits of a text that has a point or an exponent ("-1.25e-05"
// has 3).
int significant_digits(const std::string& text) {
  const std::string mantissa = text.substr(0, text.find('e'));
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string::npos) return 1;
  int count = 0;
  for (std::size_t i = first; i < mantissa.size(); ++i) count += mantissa[i] != '.';
  return count;
}

// The fewest significant digits that read back as `value`.
int fewest_digits(double value) {
  for (int digits = 1;; ++digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    if (std::strtod(text, nullptr) == value) return digits;
  }
}

// Every text reads back as the same double with the fewest digits that do;
// an integer written out in full is no longer than the exponent form.
TEST(NumberTextTest, ShortestTextReadsBackExactlyForRandomBits) {
  std::mt19937_64 bits(20240601);
  for (int i = 0; i < 50000; ++i) {
    double value = 0.0;
    const std::uint64_t word = bits();
    std::memcpy(&value, &word, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = shortest(value);
    ASSERT_LE(text.size(), kit::kNumberTextMax);
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    const int digits = fewest_digits(value);
    if (text.find_first_of(".e") != std::string::npos) {
      ASSERT_EQ(significant_digits(text), digits) << text;
    } else {
      char exponent_form[64];
      std::snprintf(exponent_form, sizeof exponent_form, "%.*e", digits - 1, value);
      ASSERT_LE(text.size(), std::string(exponent_form).size()) << text;
    }
  }
}

TEST(NumberTextTest, FixedTextRoundsAndNeverShowsMinusZero) {
  const std::tuple<double, int, const char*> cases[] = {
      {0.30000000000000004, 1, "0.3"},
      {-0.04, 1, "0.0"},
      {-0.05, 1, "-0.1"},
      {2.5, 0, "2"},
      {-10.0, 0, "-10"},
      {0.25, 2, "0.25"},
      {123.456, 1, "123.5"},
      {1e30, 2, "1e+30"},  // too long for fixed digits
  };
  for (const auto& [value, decimals, text] : cases) EXPECT_EQ(fixed(value, decimals), text);
}

TEST(NumberTextTest, ParsesWholeNumbersOnly) {
  const std::pair<const char*, double> good[] = {{"1000", 1000.0}, {"+2.5", 2.5}, {"-0.2", -0.2},
                                                 {"1e3", 1000.0},  {".5", 0.5},   {"5.", 5.0}};
  for (const auto& [text, expected] : good) {
    double value = 0.0;
    EXPECT_TRUE(kit::parse_number(text, value)) << text;
    EXPECT_EQ(value, expected) << text;
  }
  for (const char* text : {"", "+", "-", "+-1", "++1", " 1", "1 ", "1,5", "0x10", "inf", "nan",
                           "1e999", "1e", "abc", "1.2.3"}) {
    double value = 42.0;
    EXPECT_FALSE(kit::parse_number(text, value)) << text;
    EXPECT_EQ(value, 42.0) << text;
  }
}

TEST(NumberTextTest, ParsesWholeIntegersOnly) {
  const std::pair<const char*, std::int64_t> good[] = {
      {"0", 0}, {"+7", 7}, {"-3", -3}, {"9223372036854775807", INT64_MAX}};
  for (const auto& [text, expected] : good) {
    std::int64_t value = 0;
    EXPECT_TRUE(kit::parse_integer(text, value)) << text;
    EXPECT_EQ(value, expected) << text;
  }
  for (const char* text : {"", "+", "1.0", "1e3", " 1", "0x1", "9223372036854775808", "+-1"}) {
    std::int64_t value = 42;
    EXPECT_FALSE(kit::parse_integer(text, value)) << text;
    EXPECT_EQ(value, 42) << text;
  }
}

}  // namespace
