// The shortest texts against the library's own std::to_chars, byte for byte:
// random bit patterns, values like the stand-in's, the times of scans, and
// the edges of the double range (powers of two and ten and their
// neighbours); the exponent helpers against exact logarithms; the time
// column against to_chars of i / rate for rates counted and not.
#include "shared/shortest_double.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "cli/time_column.h"

namespace {

std::string library_text(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string our_text(double value) {
  char text[64];
  return std::string(text, kit::write_shortest(value, text));
}

TEST(ShortestDoubleTest, MatchesTheLibraryForRandomBits) {
  std::mt19937_64 bits(7);
  for (int i = 0; i < 2000000; ++i) {
    const std::uint64_t word = bits();
    double value = 0.0;
    std::memcpy(&value, &word, sizeof value);
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(our_text(value), library_text(value)) << std::hexfloat << value;
  }
}

TEST(ShortestDoubleTest, MatchesTheLibraryForVoltagesTimesAndWholeNumbers) {
  for (int i = 0; i < 300000; ++i) {
    const double wave = 1.5 * std::sin(i * 0.0628) + ((i * 2654435761u) % 2001) * 1e-6 - 0.001;
    for (double value :
         {wave, wave * 1e-3, i / 1000.0, i / 3.0, i / 250000.0, double(i), i * 1e10, -i * 0.1}) {
      ASSERT_EQ(our_text(value), library_text(value)) << std::hexfloat << value;
    }
  }
}

TEST(ShortestDoubleTest, MatchesTheLibraryAtTheEdges) {
  for (int e = -1074; e <= 1023; ++e) {
    const double power = std::ldexp(1.0, e);
    for (double value :
         {power, std::nextafter(power, 0.0),
          std::nextafter(power, std::numeric_limits<double>::infinity()), 3 * power / 4}) {
      ASSERT_EQ(our_text(value), library_text(value)) << std::hexfloat << value;
      ASSERT_EQ(our_text(-value), library_text(-value)) << std::hexfloat << value;
    }
  }
  for (int e = -323; e <= 308; ++e) {
    const double power = std::pow(10.0, e);
    for (double value : {power, std::nextafter(power, 0.0),
                         std::nextafter(power, std::numeric_limits<double>::infinity())}) {
      ASSERT_EQ(our_text(value), library_text(value)) << std::hexfloat << value;
    }
  }
  for (double value :
       {0.0, -0.0, 9007199254740991.0, 9007199254740992.0, 1e16, 123456.0, 100000.0, 0.0001, 0.001,
        5e-324, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(our_text(value), library_text(value)) << std::hexfloat << value;
  }
}

// The exponent helpers, against exact comparisons of powers of 2 and 10.
TEST(ShortestDoubleTest, ExponentHelpersAreExact) {
  for (int e = -1100; e <= 1100; ++e) {
    const long double log10_2 = 0.30102999566398119521373889472449302676818988146211L;
    // The floor of e * log10(2) (and of log10(3/4) + that), and of
    // e * log2(10), never near a whole number in this range but at e = 0.
    EXPECT_EQ(kit::floor_log10_pow2(e), static_cast<int>(std::floor(e * log10_2))) << e;
    EXPECT_EQ(kit::floor_log10_three_quarters_pow2(e),
              static_cast<int>(std::floor(e * log10_2 + std::log10(0.75L))))
        << e;
  }
  for (int e = -330; e <= 330; ++e) {
    const long double log2_10 = 3.32192809488736234787031942948939017586483139302458L;
    EXPECT_EQ(kit::floor_log2_pow10(e), static_cast<int>(std::floor(e * log2_10))) << e;
  }
}

TEST(TimeColumnTest, MatchesTheLibraryForEveryRate) {
  // Counted (a whole 10^D / rate) and not, below one and above.
  for (double rate : {1.0,   2.0,     4.0,     5.0,    8.0,     10.0,     16.0,       20.0, 25.0,
                      100.0, 125.0,   1000.0,  2500.0, 10000.0, 250000.0, 1000000.0,  1e9,  3.0,
                      7.0,   44100.0, 48000.0, 2.5,    0.5,     1e-3,     999999937.0}) {
    cli::TimeColumn times(rate);
    for (std::uint64_t i = 0; i < 300000; ++i) {
      char text[64];
      const std::string ours(text, times.write_next(text));
      ASSERT_EQ(ours, library_text(static_cast<double>(i) / rate))
          << "rate " << rate << " scan " << i;
    }
  }
}

// Far along a long run: the counted times beyond 10^5 s go the general way.
TEST(TimeColumnTest, MatchesTheLibraryPastTheCountedRange) {
  cli::TimeColumn times(10.0);
  char text[64];
  for (std::uint64_t i = 0; i < 1000000; ++i) {
    const std::string ours(text, times.write_next(text));
    if (i % 997 == 0 || (i >= 999990 && i <= 1000010)) {
      ASSERT_EQ(ours, library_text(static_cast<double>(i) / 10.0)) << i;
    }
  }
}

}  // namespace
