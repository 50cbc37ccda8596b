// How the number reader takes its input: its memory stays that of one piece
// from the source however long the line, memory that cannot be had fails the
// read, and the wait for Enter gets the byte after the answers' line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "console/number_reader.h"
#include "tests/console/test_case_name.h"

namespace {

using console::NumberReader;

// A line of `head`, `fill` repeated `count` times and `tail`, handed out in
// pieces of `kPiece` bytes; records the most the reader held when it asked
// for more, and the largest its buffer grew.
class LongLine {
 public:
  static constexpr std::size_t kPiece = 65536;

  LongLine(std::string head, char fill, std::size_t count, std::string tail)
      : head_(std::move(head)), fill_(fill), count_(count), tail_(std::move(tail)) {}

  NumberReader::LineSource source() {
    return [this](std::string& piece) {
      held_most_ = std::max(held_most_, piece.size());
      const std::size_t total = head_.size() + count_ + tail_.size();
      if (delivered_ == total) return false;
      const std::size_t end = std::min(total, delivered_ + kPiece);
      for (; delivered_ < end; ++delivered_) piece.push_back(at(delivered_));
      capacity_most_ = std::max(capacity_most_, piece.capacity());
      return true;
    };
  }

  std::size_t held_most() const { return held_most_; }
  std::size_t capacity_most() const { return capacity_most_; }

 private:
  char at(std::size_t k) const {
    if (k < head_.size()) return head_[k];
    k -= head_.size();
    return k < count_ ? fill_ : tail_[k - count_];
  }

  std::string head_;
  char fill_;
  std::size_t count_;
  std::string tail_;
  std::size_t delivered_ = 0;
  std::size_t held_most_ = 0;
  std::size_t capacity_most_ = 0;
};

constexpr std::size_t kFill = std::size_t{20} << 20;  // 20 MiB: 320 pieces

struct LongLineCase {
  const char* name;
  const char* head;
  char fill;  // kFill times
  const char* tail;
  bool answered;  // both reads succeed, with these values
  double rate;
  std::uint32_t count;
};

const LongLineCase kLongLines[] = {
    {"blanks, then the answers", "", ' ', "1000 100", true, 1000.0, 100},
    {"blanks only", "", ' ', "", false, 0, 0},
    {"tabs, then answers on later lines", "", '\t', "\n\n2.5\n7", true, 2.5, 7},
    {"leading zeros of the rate", "", '0', "1000 100", true, 1000.0, 100},
    // 0.(kFill zeros)1e(kFill + 4) is 1000: the zeros are counted exactly.
    {"zeros after a point, then the exponent", "0.", '0', "1e20971524 3", true, 1000.0, 3},
    {"digits of the rate overflow", "", '9', " 5", true, DBL_MAX, 5},
    {"digits of the count saturate", "1000 ", '9', "", true, 1000.0, 4294967295u},
};

class NumberReaderLongLine : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(NumberReaderLongLine, HoldsNoMoreThanOnePiece) {
  const LongLineCase& c = GetParam();
  LongLine line(c.head, c.fill, kFill, c.tail);
  NumberReader reader(line.source());
  constexpr double kRateBefore = -1.0;
  constexpr std::uint32_t kCountBefore = 77;
  double rate = kRateBefore;
  std::uint32_t count = kCountBefore;
  EXPECT_EQ(reader.read(rate), c.answered);
  EXPECT_EQ(reader.read(count), c.answered);
  EXPECT_EQ(rate, c.answered ? c.rate : kRateBefore);
  EXPECT_EQ(count, c.answered ? c.count : kCountBefore);
  // At each request the reader kept at most its look-ahead of two bytes,
  // and its buffer never grew beyond one piece and that look-ahead (the
  // string's own growth at most doubles it).
  EXPECT_LE(line.held_most(), 2u);
  EXPECT_LE(line.capacity_most(), 2 * (LongLine::kPiece + 2));
}

INSTANTIATE_TEST_SUITE_P(Memory, NumberReaderLongLine, ::testing::ValuesIn(kLongLines),
                         test_case_name<LongLineCase>);

// A source that has no memory for its next piece: the read under way fails
// and leaves its target alone, like every later one, and the source is not
// asked again.
TEST(NumberReaderMemory, ASourceWithoutMemoryFailsTheRead) {
  for (const char* first : {"12", "  ", "-"}) {
    SCOPED_TRACE(first);
    int calls = 0;
    NumberReader reader([&](std::string& piece) {
      if (++calls > 1) throw std::bad_alloc();
      piece += first;
      return true;
    });
    double rate = 5.0;
    std::int32_t count = 6;
    EXPECT_FALSE(reader.read(rate));
    EXPECT_EQ(rate, 5.0);
    EXPECT_TRUE(reader.failed());
    EXPECT_FALSE(reader.read(count));
    EXPECT_EQ(count, 6);
    EXPECT_EQ(reader.read_byte_after_line(), -1);
    EXPECT_EQ(calls, 2);
  }
}

enum class Answer { kRate, kRateAndCount };

struct WaitCase {
  const char* name;
  std::vector<std::string> pieces;  // what the source hands out, in order
  Answer reads;
  int byte;  // what the wait reads
  std::size_t pieces_taken;
};

const WaitCase kWaits[] = {
    {"a further line", {"1000\n", "100\n", "x\n"}, Answer::kRateAndCount, 'x', 3},
    {"the count's line end does not count",
     {"1000\n", "100\n", "\n"},
     Answer::kRateAndCount,
     '\n',
     3},
    {"rest of the answers' line skipped", {"1000 100 7\n", "y"}, Answer::kRateAndCount, 'y', 2},
    {"lines that came in one piece", {"1000\n100 7\nq\n"}, Answer::kRateAndCount, 'q', 1},
    {"skipped line in several pieces",
     {"1000 100", " 7", "7\n", "z"},
     Answer::kRateAndCount,
     'z',
     4},
    {"input ends with the count", {"1000\n100"}, Answer::kRateAndCount, -1, 1},
    {"input ends after the count's line", {"1000\n100\n"}, Answer::kRateAndCount, -1, 1},
    {"after a failed read", {"abc\n", "w\n"}, Answer::kRateAndCount, 'w', 2},
    {"after a look-ahead left unread", {"1e+x\n", "v"}, Answer::kRate, 'v', 2},
    {"no input at all", {}, Answer::kRateAndCount, -1, 0},
};

class NumberReaderWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(NumberReaderWait, ReadsTheByteAfterTheLine) {
  const WaitCase& c = GetParam();
  std::size_t next = 0;
  int calls_at_end = 0;
  NumberReader reader([&](std::string& piece) {
    if (next == c.pieces.size()) {
      ++calls_at_end;
      return false;
    }
    piece += c.pieces[next++];
    return true;
  });
  double rate = 0;
  std::uint32_t count = 0;
  reader.read(rate);
  if (c.reads == Answer::kRateAndCount) reader.read(count);
  EXPECT_EQ(reader.read_byte_after_line(), c.byte);
  EXPECT_EQ(next, c.pieces_taken);
  // A console that has reported its end is not asked again.
  EXPECT_LE(calls_at_end, 1);
}

INSTANTIATE_TEST_SUITE_P(Wait, NumberReaderWait, ::testing::ValuesIn(kWaits),
                         test_case_name<WaitCase>);

}  // namespace
