// The number reader's grammar and its corners, as one table: each row feeds
// some input lines, makes a series of reads and checks every result, the
// value stored (or that the target stayed unchanged) and what is left unread.
#include "console/number_reader.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/console/test_case_name.h"

namespace {

using console::NumberReader;

enum class Kind { kDouble, kInt32, kUint32 };

// What a target holds before its read, to tell "unchanged" from a stored 0.
constexpr double kDoubleBefore = 777.25;
constexpr std::int32_t kInt32Before = 777;
constexpr std::uint32_t kUint32Before = 778;

struct Read {
  Kind kind;
  bool ok;
  // Expected target afterwards; `unchanged` means the value from before.
  double d = 0;
  std::int64_t i = 0;
  bool unchanged = false;
};

Read D(double v) { return {Kind::kDouble, true, v, 0, false}; }
Read I(std::int32_t v) { return {Kind::kInt32, true, 0, v, false}; }
Read U(std::uint32_t v) { return {Kind::kUint32, true, 0, v, false}; }
// A failed read that stores 0 (an integer read that finds no number).
Read IFail0() { return {Kind::kInt32, false, 0, 0, false}; }
Read UFail0() { return {Kind::kUint32, false, 0, 0, false}; }
// A failed read that leaves its target as it was.
Read DFail() { return {Kind::kDouble, false, 0, 0, true}; }
Read IFail() { return {Kind::kInt32, false, 0, 0, true}; }
Read UFail() { return {Kind::kUint32, false, 0, 0, true}; }

struct Case {
  const char* name;
  std::vector<std::string> lines;  // what the source hands out, in order
  std::vector<Read> reads;
  const char* unread;  // what is left in the reader's line after the reads
};

std::string repeated(char c, std::size_t n) { return std::string(n, c); }

// 1 + 2^-53, halfway between 1 and the next double, written out exactly.
const std::string kHalfwayAboveOne = "1.00000000000000011102230246251565404236316680908203125";
// Far more digits than the reader keeps of a token.
constexpr std::size_t kManyDigits = 5000;

constexpr std::uint32_t kU32Max = std::numeric_limits<std::uint32_t>::max();
constexpr std::int32_t kI32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kI32Min = std::numeric_limits<std::int32_t>::min();

const Case kCases[] = {
    // Integer bases.
    {"octal 010", {"010\n"}, {U(8)}, "\n"},
    {"hex 0x10", {"0x10\n"}, {U(16)}, "\n"},
    {"hex 0X1aF", {"0X1aF\n"}, {I(0x1af)}, "\n"},
    {"octal stops at 8: 08", {"08\n"}, {U(0), U(8)}, "\n"},
    {"octal 0777 then 9", {"07779\n"}, {I(511)}, "9\n"},
    {"0x without hex digit reads 0", {"0x\n"}, {U(0)}, "x\n"},
    {"0xg reads 0", {"0xg\n"}, {I(0)}, "xg\n"},
    {"+0x reads 0", {"+0x\n"}, {I(0)}, "x\n"},
    {"zero", {"0\n"}, {I(0)}, "\n"},
    {"eleven digits with a leading 0 are octal", {"00000000001\n"}, {U(1)}, "\n"},
    {"negative hex", {"-0x10\n"}, {I(-16)}, "\n"},
    // Signs and limits, unsigned.
    {"-1 unsigned", {"-1\n"}, {U(kU32Max)}, "\n"},
    {"-1 signed", {"-1\n"}, {I(-1)}, "\n"},
    {"+5 unsigned", {"+5\n"}, {U(5)}, "\n"},
    {"+5 signed", {"+5\n"}, {I(5)}, "\n"},
    {"-0 unsigned", {"-0\n"}, {U(0)}, "\n"},
    {"eleven digits unsigned", {"12345678901\n"}, {U(kU32Max)}, "\n"},
    {"eleven digits negative unsigned", {"-12345678901\n"}, {U(kU32Max)}, "\n"},
    {"many digits unsigned", {"99999999999999999999999999\n"}, {U(kU32Max)}, "\n"},
    {"UINT32_MAX", {"4294967295\n"}, {U(kU32Max)}, "\n"},
    {"UINT32_MAX + 1", {"4294967296\n"}, {U(kU32Max)}, "\n"},
    {"-UINT32_MAX", {"-4294967295\n"}, {U(1)}, "\n"},
    {"-(UINT32_MAX + 1)", {"-4294967296\n"}, {U(kU32Max)}, "\n"},
    {"hex UINT32_MAX", {"0xffffffff\n"}, {U(kU32Max)}, "\n"},
    {"hex UINT32_MAX + 1", {"0x100000000\n"}, {U(kU32Max)}, "\n"},
    {"octal UINT32_MAX", {"037777777777\n"}, {U(kU32Max)}, "\n"},
    {"-2147483648 unsigned", {"-2147483648\n"}, {U(2147483648u)}, "\n"},
    // Limits, signed.
    {"INT32_MAX", {"2147483647\n"}, {I(kI32Max)}, "\n"},
    {"INT32_MAX + 1", {"2147483648\n"}, {I(kI32Max)}, "\n"},
    {"INT32_MIN", {"-2147483648\n"}, {I(kI32Min)}, "\n"},
    {"INT32_MIN - 1", {"-2147483649\n"}, {I(kI32Min)}, "\n"},
    {"eleven digits signed", {"12345678901\n"}, {I(kI32Max)}, "\n"},
    {"eleven digits negative signed", {"-12345678901\n"}, {I(kI32Min)}, "\n"},
    {"hex beyond int32", {"0x80000000\n"}, {I(kI32Max)}, "\n"},
    // Integer reads that find no number store 0; later reads leave targets alone.
    {"abc unsigned", {"abc\n"}, {UFail0(), UFail(), DFail()}, "abc\n"},
    {"abc signed", {"abc\n"}, {IFail0(), IFail()}, "abc\n"},
    {"lone minus, integer", {"-\n"}, {IFail0()}, "\n"},
    {"sign then blank, integer", {"+ 5\n"}, {UFail0(), UFail()}, " 5\n"},
    {"integer read on 1.5", {"1.5\n"}, {I(1), IFail0()}, ".5\n"},
    // Floating point.
    {"1e3", {"1e3\n"}, {D(1000.0)}, "\n"},
    {"1000.5", {"1000.5\n"}, {D(1000.5)}, "\n"},
    {"+5 double", {"+5\n"}, {D(5.0)}, "\n"},
    {"1e: the e stays", {"1e\n"}, {D(1.0)}, "e\n"},
    {"1e+: e+ stays", {"1e+\n"}, {D(1.0)}, "e+\n"},
    {"1e-x: e-x stays", {"1e-x\n"}, {D(1.0)}, "e-x\n"},
    {"1E5", {"1E5\n"}, {D(1e5)}, "\n"},
    {"1e+05", {"1e+05\n"}, {D(1e5)}, "\n"},
    {"2.5E-3", {"2.5E-3\n"}, {D(2.5e-3)}, "\n"},
    {".5", {".5\n"}, {D(0.5)}, "\n"},
    {"5.", {"5.\n"}, {D(5.0)}, "\n"},
    {"-.5e-1", {"-.5e-1\n"}, {D(-0.05)}, "\n"},
    {"second point ends the token", {"1.2.3\n"}, {D(1.2)}, ".3\n"},
    {"hex is not a double", {"0x10\n"}, {D(0.0)}, "x10\n"},
    {"inf is not a double", {"inf\n"}, {DFail()}, "inf\n"},
    {"nan is not a double", {"nan\n"}, {DFail()}, "nan\n"},
    {"abc double", {"abc\n"}, {DFail(), DFail(), UFail()}, "abc\n"},
    {"lone point", {".\n"}, {DFail()}, "\n"},
    {"lone minus, double", {"-\n"}, {DFail()}, "\n"},
    {"point then e", {".e5\n"}, {DFail()}, "e5\n"},
    {"-0 double", {"-0\n"}, {D(-0.0)}, "\n"},
    {"leading zeros", {"000123.4500\n"}, {D(123.45)}, "\n"},
    {"correct rounding 0.1", {"0.1\n"}, {D(0.1)}, "\n"},
    {"correct rounding 2^53 + 1", {"9007199254740993\n"}, {D(9007199254740992.0)}, "\n"},
    {"correct rounding, exact tie goes to even",
     {"0.100000000000000012490009027033011079765856266021728515625\n"},
     {D(0.1)},
     "\n"},
    {"correct rounding, just above the tie",
     {"0.1000000000000000124900090270330110797658562660217285156250001\n"},
     {D(0.10000000000000002)},
     "\n"},
    {"just above half the smallest subnormal",
     {"2.4703282292062328e-324\n"},
     {D(4.9406564584124654e-324)},
     "\n"},
    {"half the smallest subnormal rounds to 0", {"2.4703282292062327e-324\n"}, {D(0.0)}, "\n"},
    {"DBL_MAX", {"1.7976931348623157e308\n"}, {D(DBL_MAX)}, "\n"},
    {"overflow", {"1e400\n"}, {D(DBL_MAX)}, "\n"},
    {"overflow by rounding", {"1.7976931348623159e308\n"}, {D(DBL_MAX)}, "\n"},
    {"negative overflow", {"-1e400\n"}, {D(-DBL_MAX)}, "\n"},
    {"huge exponent", {"1e99999999999999999999999\n"}, {D(DBL_MAX)}, "\n"},
    {"underflow", {"1e-400\n"}, {D(0.0)}, "\n"},
    {"negative underflow", {"-1e-400\n"}, {D(-0.0)}, "\n"},
    {"zero with huge exponent", {"0e999999999999\n"}, {D(0.0)}, "\n"},
    {"small mantissa, large exponent",
     {"0.000000000000000000000000000001e330\n"},
     {D(1e300)},
     "\n"},
    // Tokens longer than the digits the reader keeps: the digits far beyond
    // still decide a tie, and the length and exponent count exactly.
    {"tie, then only zeros: to even",
     {kHalfwayAboveOne + repeated('0', kManyDigits) + "\n"},
     {D(1.0)},
     "\n"},
    {"tie, then a 1 far beyond: up",
     {kHalfwayAboveOne + repeated('0', kManyDigits) + "1\n"},
     {D(1.0000000000000002)},
     "\n"},
    {"just below the tie, nines far beyond: down",
     {"1.00000000000000011102230246251565404236316680908203124" + repeated('9', kManyDigits) +
      "\n"},
     {D(1.0)},
     "\n"},
    {"many leading zeros after the point",
     {"0." + repeated('0', kManyDigits) + "15e5002\n"},
     {D(15.0)},
     "\n"},
    {"many leading integer zeros", {repeated('0', kManyDigits) + "25 7\n"}, {D(25.0), I(7)}, "\n"},
    {"many digits, exponent brings them down",
     {"1" + repeated('0', kManyDigits) + "e-5000\n"},
     {D(1.0)},
     "\n"},
    {"many digits overflow", {repeated('9', kManyDigits) + "\n"}, {D(DBL_MAX)}, "\n"},
    {"many digits after a tiny start underflow",
     {"-0." + repeated('0', kManyDigits) + "1\n"},
     {D(-0.0)},
     "\n"},
    {"many zeros are zero",
     {repeated('0', kManyDigits) + "." + repeated('0', 9) + "\n"},
     {D(0.0)},
     "\n"},
    {"long decimal integer saturates", {repeated('7', kManyDigits) + "\n"}, {U(kU32Max)}, "\n"},
    {"long octal zeros are small", {repeated('0', kManyDigits) + "17\n"}, {I(15)}, "\n"},
    {"long hex saturates negative",
     {"-0x" + repeated('f', kManyDigits) + "\n"},
     {I(kI32Min)},
     "\n"},
    // Several answers, line structure, end of input.
    {"two answers on one line", {"1000 100\n"}, {D(1000.0), U(100)}, "\n"},
    {"two answers, tab", {"1000\t100\n"}, {D(1000.0), I(100)}, "\n"},
    {"answer on a later line", {"\n", "  \t\n", "   42\n"}, {U(42)}, "\n"},
    {"second answer on the next line", {"1000\n", "100\n"}, {D(1000.0), U(100)}, "\n"},
    {"CR LF line ends", {"\r\n", "7\r\n"}, {I(7)}, "\r\n"},
    {"10 abc", {"10 abc\n"}, {I(10)}, " abc\n"},
    {"10 abc, then a read", {"10 abc\n"}, {I(10), IFail0(), IFail()}, "abc\n"},
    {"no input at all", {}, {DFail(), UFail()}, ""},
    {"no input, integer first", {}, {IFail(), IFail()}, ""},
    {"only white space", {"  \n", "\t\n"}, {UFail(), DFail()}, ""},
    {"input ends after the first answer", {"1000\n"}, {D(1000.0), UFail()}, ""},
    {"last line without line end", {"42"}, {I(42), IFail()}, ""},
    {"1e at the end of input", {"1e"}, {D(1.0)}, "e"},
    {"reads after a failure", {"abc 5\n"}, {IFail0(), IFail(), DFail(), UFail()}, "abc 5\n"},
    {"double fails, integer unchanged", {"x 5\n"}, {DFail(), UFail()}, "x 5\n"},
    {"token split across pieces", {"12", "34\n"}, {U(1234)}, "\n"},
    {"exponent split across pieces", {"1.5e", "+", "2 9\n"}, {D(150.0), I(9)}, "\n"},
};

// Bit for bit, so that -0.0 and 0.0 differ.
bool same_bits(double a, double b) {
  std::uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

class NumberReaderTable : public ::testing::TestWithParam<Case> {};

TEST_P(NumberReaderTable, Reads) {
  const Case& c = GetParam();
  std::size_t next = 0;
  std::vector<std::string> lines = c.lines;
  NumberReader reader([&](std::string& line) {
    if (next == lines.size()) return false;
    line += lines[next++];
    return true;
  });
  for (std::size_t k = 0; k < c.reads.size(); ++k) {
    const Read& r = c.reads[k];
    SCOPED_TRACE("read " + std::to_string(k));
    switch (r.kind) {
      case Kind::kDouble: {
        double v = kDoubleBefore;
        EXPECT_EQ(reader.read(v), r.ok);
        double want = r.unchanged ? kDoubleBefore : r.d;
        EXPECT_TRUE(same_bits(v, want)) << "got " << v << ", want " << want;
        break;
      }
      case Kind::kInt32: {
        std::int32_t v = kInt32Before;
        EXPECT_EQ(reader.read(v), r.ok);
        EXPECT_EQ(v, r.unchanged ? kInt32Before : r.i);
        break;
      }
      case Kind::kUint32: {
        std::uint32_t v = kUint32Before;
        EXPECT_EQ(reader.read(v), r.ok);
        EXPECT_EQ(v, r.unchanged ? kUint32Before : r.i);
        break;
      }
    }
    EXPECT_EQ(reader.failed(), !r.ok);
  }
  EXPECT_EQ(reader.unread(), c.unread);
}

INSTANTIATE_TEST_SUITE_P(Grammar, NumberReaderTable, ::testing::ValuesIn(kCases),
                         test_case_name<Case>);

// The reader never asks its source for a line it does not need: after an
// answer that ends its line, the next line is still with the source.
TEST(NumberReader, TakesNoLineBeyondTheAnswer) {
  std::vector<std::string> lines = {"1000 100\n", "rest\n"};
  std::size_t next = 0;
  NumberReader reader([&](std::string& line) {
    if (next == lines.size()) return false;
    line += lines[next++];
    return true;
  });
  double rate = 0;
  std::uint32_t count = 0;
  EXPECT_TRUE(reader.read(rate));
  EXPECT_TRUE(reader.read(count));
  EXPECT_EQ(next, 1u);
}

// Once the source has reported the end, it is not asked again (a console
// would otherwise wait for the operator once more).
TEST(NumberReader, AsksNoMoreAfterTheEnd) {
  int calls = 0;
  NumberReader reader([&](std::string&) {
    ++calls;
    return false;
  });
  double d = 1;
  std::int32_t i = 1;
  EXPECT_FALSE(reader.read(d));
  EXPECT_FALSE(reader.read(i));
  EXPECT_FALSE(reader.read(d));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(i, 1);
}

}  // namespace
