// The runs the number reader scans a block of words at a time: their lengths for
// every byte value that can end them at every place within and across
// words, and tokens whose runs cross words, pieces from the source and the
// end of input, with the bytes that differ from a blank or a digit only in
// their high bit.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/byte_runs.h"
#include "console/number_reader.h"
#include "tests/console/test_case_name.h"

namespace {

using console::NumberReader;

// The bytes of each kind of run, written out as the reader's rules name
// them, and the bytes a test's runs are made of: all members in turn, or
// only the one that long runs mostly repeat.
struct RunKind {
  const char* name;
  std::size_t (*run)(const char*, std::size_t);
  std::string members;
  std::string fill;
};

const std::string kBlanks(" \t\n\v\f\r");
const std::string kDigits("0123456789");

const RunKind kRunKinds[] = {
    {"blanks of every kind", console::blank_run, kBlanks, kBlanks},
    {"spaces", console::blank_run, kBlanks, " "},
    {"digits of every kind", console::digit_run, kDigits, kDigits},
    {"digits, all zeros", console::digit_run, kDigits, "0"},
    {"zeros", console::zero_run, "0", "0"},
};

class ByteRun : public ::testing::TestWithParam<RunKind> {};

// A run of `length` bytes of the fill (cycling through it) from `offset`
// bytes into a buffer, ended by `stop`, with the fill after it again: the
// length found must stop at `stop` exactly when it is no member, wherever it
// falls within a word or a block of them.
TEST_P(ByteRun, EndsAtTheFirstByteOfAnotherKind) {
  const RunKind& kind = GetParam();
  constexpr std::size_t kLongest = 70;  // into the third block of four words
  for (std::size_t offset = 0; offset < 8; ++offset) {
    for (std::size_t length = 0; length <= kLongest; ++length) {
      std::string bytes(offset, 'x');
      for (std::size_t k = 0; k < length; ++k) bytes += kind.fill[k % kind.fill.size()];
      bytes += '?';  // the place of `stop`
      bytes += std::string(40, kind.fill[0]);
      for (int stop = 0; stop < 256; ++stop) {
        bytes[offset + length] = static_cast<char>(stop);
        const bool member = kind.members.find(static_cast<char>(stop)) != std::string::npos;
        const std::size_t want = member ? bytes.size() - offset : length;
        ASSERT_EQ(kind.run(bytes.data() + offset, bytes.size() - offset), want)
            << "offset " << offset << ", run of " << length << ", then byte " << stop;
      }
    }
  }
}

// A run that reaches the end of the bytes given ends there, whatever lies
// beyond in memory.
TEST_P(ByteRun, EndsAtTheEndOfTheBytes) {
  const RunKind& kind = GetParam();
  const std::string bytes(80, kind.fill.back());
  for (std::size_t size = 0; size <= 70; ++size) {
    EXPECT_EQ(kind.run(bytes.data(), size), size) << "size " << size;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ByteRun, ::testing::ValuesIn(kRunKinds), test_case_name<RunKind>);

// Reads of one line handed out in pieces of every size from 1 to 17 bytes
// and whole: a run may then end at a piece's end, a word's end or within
// either. Each read is a double; `values` are those the reads give before
// the first that fails (or all succeed), `unread` what is left afterwards.
struct SplitCase {
  const char* name;
  std::string line;
  std::vector<double> values;
  bool then_fails;
  std::string unread;
};

std::string repeated(const std::string& s, std::size_t times) {
  std::string out;
  for (std::size_t k = 0; k < times; ++k) out += s;
  return out;
}

// `stop`, then "5" and a line end: what a run ends at, and what stays unread
// when that is no number.
std::string then_5(char stop) { return std::string(1, stop) + "5\n"; }

// 1 + 2^-53, halfway between 1 and the next double: the digits far beyond
// decide it.
const std::string kHalfwayAboveOne = "1.00000000000000011102230246251565404236316680908203125";

const SplitCase kSplitCases[] = {
    {"every blank kind, long runs",
     repeated(" \t\n\v\f\r", 5) + "42 " + repeated(" ", 17) + "7\n",
     {42.0, 7.0},
     false,
     "\n"},
    {"blanks of a word and one more",
     repeated(" ", 9) + "1" + repeated("\t", 8) + "2\n",
     {1.0, 2.0},
     false,
     "\n"},
    {"nul ends the blanks", repeated(" ", 11) + then_5('\0'), {}, true, then_5('\0')},
    {"backspace is no blank", repeated(" ", 12) + then_5('\b'), {}, true, then_5('\b')},
    {"shift out is no blank", repeated(" ", 12) + then_5('\x0e'), {}, true, then_5('\x0e')},
    {"unit separator is no blank", repeated(" ", 12) + then_5('\x1f'), {}, true, then_5('\x1f')},
    {"blank with the high bit", repeated(" ", 13) + then_5('\xa0'), {}, true, then_5('\xa0')},
    {"tab with the high bit", repeated("\t", 14) + then_5('\x89'), {}, true, then_5('\x89')},
    {"line end with the high bit", repeated("\n", 15) + then_5('\x8a'), {}, true, then_5('\x8a')},
    {"carriage return with the high bit",
     repeated("\r", 16) + then_5('\x8d'),
     {},
     true,
     then_5('\x8d')},
    {"GBK text after blanks",
     repeated(" ", 9) + "\xb5\xe7\xd1\xb9 1\n",
     {},
     true,
     "\xb5\xe7\xd1\xb9 1\n"},
    {"digit with the high bit ends the digits",
     "123456789012" + then_5('\xb0'),
     {123456789012.0},
     true,
     then_5('\xb0')},
    {"zero with the high bit ends the zeros",
     repeated("0", 10) + then_5('\xb0'),
     {0.0},
     true,
     then_5('\xb0')},
    {"slash and colon end the digits",
     "1234567890123456/1:\n",
     {1234567890123456.0},
     true,
     "/1:\n"},
    {"digits to the end of input", "12345678901234567", {12345678901234567.0}, true, ""},
    {"zeros to the end of input", repeated("0", 23), {0.0}, true, ""},
    {"blanks to the end of input", "5" + repeated(" ", 23), {5.0}, true, ""},
    {"leading zeros of every length",
     "0.5 00.5 " + repeated("0", 7) + "1 " + repeated("0", 8) + "2 " + repeated("0", 9) + "3\n",
     {0.5, 0.5, 1.0, 2.0, 3.0},
     false,
     "\n"},
    {"zeros after the point, then a digit",
     "0." + repeated("0", 30) + "25e32\n",
     {25.0},
     false,
     "\n"},
    {"leading zeros, then more digits than are kept",
     "0.000" + repeated("1", 850) + "\n",
     {1.0 / 9000.0},
     false,
     "\n"},
    {"more integer digits than are kept",
     repeated("1", 850) + "e-849\n",
     {10.0 / 9.0},
     false,
     "\n"},
    {"nines beyond the kept digits", repeated("9", 900) + "e-900\n", {1.0}, false, "\n"},
    {"tie, then zeros far beyond: to even",
     kHalfwayAboveOne + repeated("0", 1000) + "\n",
     {1.0},
     false,
     "\n"},
    {"tie, then a 1 far beyond: up",
     kHalfwayAboveOne + repeated("0", 1000) + "1\n",
     {1.0000000000000002},
     false,
     "\n"},
};

class NumberReaderSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(NumberReaderSplit, ReadsTheSameInPiecesOfAnySize) {
  const SplitCase& c = GetParam();
  for (std::size_t piece = 1; piece <= 18; ++piece) {
    const std::size_t size = piece <= 17 ? piece : c.line.size();
    SCOPED_TRACE("pieces of " + std::to_string(size) + " bytes");
    std::size_t delivered = 0;
    NumberReader reader([&](std::string& buffer) {
      if (delivered == c.line.size()) return false;
      const std::string next = c.line.substr(delivered, size);
      buffer += next;
      delivered += next.size();
      return true;
    });
    for (double want : c.values) {
      double got = -1;
      ASSERT_TRUE(reader.read(got));
      EXPECT_EQ(got, want);
    }
    if (c.then_fails) {
      double got = -1;
      EXPECT_FALSE(reader.read(got));
      EXPECT_EQ(got, -1);
    }
    EXPECT_EQ(std::string(reader.unread()) + c.line.substr(delivered), c.unread);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, NumberReaderSplit, ::testing::ValuesIn(kSplitCases),
                         test_case_name<SplitCase>);

}  // namespace
