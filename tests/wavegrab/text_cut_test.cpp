// Texts handed to a caller's buffer, and the error record's own text, cut
// only between characters: on Windows by the process's ANSI code page (this
// program runs once under code page 936 and once under 1252, each named by
// KIT_CODE_PAGE), natively by UTF-8. Every text is cut at every length.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "shared/caller_text.h"
#include "wavegrab/procedure/error_record.h"

#ifdef _WIN32
#include <windows.h>

#include "tests/support/process_environment.h"
#endif

namespace {

enum class Rule { kUtf8, kCodePage936, kCodePage1252 };

struct CutCase {
  const char* name;
  std::set<Rule> rules;  // where the boundaries below hold
  std::string text;
  // Where the text may be cut; the whole text's length always belongs.
  std::set<std::size_t> boundaries;
};

const std::set<Rule> kEveryRule = {Rule::kUtf8, Rule::kCodePage936, Rule::kCodePage1252};

const CutCase kCases[] = {
    {"ascii", kEveryRule, "Dev1/ai0 ready", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    // 数据 采集
    {"utf8_chinese",
     {Rule::kUtf8},
     "\xe6\x95\xb0\xe6\x8d\xae \xe9\x87\x87\xe9\x9b\x86",
     {0, 3, 6, 7, 10, 13}},
    // é, U+1F600, z
    {"utf8_two_and_four_bytes", {Rule::kUtf8}, "\xc3\xa9\xf0\x9f\x98\x80z", {0, 2, 6, 7}},
    {"utf8_stray_continuation_bytes", {Rule::kUtf8}, "\x80\xbfZ", {0, 1, 2, 3}},
    {"utf8_last_character_cut_short", {Rule::kUtf8}, "A\xe6\x95", {0, 1, 3}},
    // 数据 采集
    {"gbk_chinese", {Rule::kCodePage936}, "\xca\xfd\xbe\xdd \xb2\xc9\xbc\xaf", {0, 2, 4, 5, 7, 9}},
    // 乗 (trail byte '\'), '\', 亖 (trail byte a lead byte's), 数
    {"gbk_trail_bytes_that_look_like_others",
     {Rule::kCodePage936},
     "\x81\x5c\x5c\x81\x81\xca\xfd",
     {0, 2, 3, 5, 7}},
    // 数数: FD CA in the middle is no character
    {"gbk_lead_after_trail", {Rule::kCodePage936}, "\xca\xfd\xca\xfd", {0, 2, 4}},
    {"gbk_last_character_cut_short", {Rule::kCodePage936}, "AB\xca", {0, 1, 2, 3}},
    // München été
    {"cp1252_western",
     {Rule::kCodePage1252},
     "M\xfcnchen \xe9t\xe9",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"cp1252_gbk_bytes_are_single", {Rule::kCodePage1252}, "\xca\xfd\xbe", {0, 1, 2, 3}},
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

// The rule of this process: the cases below run where theirs is.
Rule process_rule() {
#ifdef _WIN32
  return GetACP() == 936 ? Rule::kCodePage936 : Rule::kCodePage1252;
#else
  return Rule::kUtf8;
#endif
}

std::vector<CutCase> cases_of_this_process() {
  std::vector<CutCase> cases;
  for (const CutCase& c : kCases) {
    if (c.rules.count(process_rule()) != 0) cases.push_back(c);
  }
  return cases;
}

#ifdef _WIN32
// The locale the test was started in gave the code page it is meant for.
TEST(TextCutCodePage, IsTheOneTheLocaleGives) {
  const auto expected = test_support::get_variable("KIT_CODE_PAGE");
  ASSERT_TRUE(expected) << "KIT_CODE_PAGE names the code page the locale gives (936 or 1252)";
  EXPECT_EQ(std::to_string(GetACP()), *expected);
}
#endif

// The longest allowed start of at most `room` bytes.
std::size_t longest_start(const CutCase& c, std::size_t room) {
  std::size_t kept = 0;
  for (const std::size_t b : c.boundaries) {
    if (b <= room) kept = b;
  }
  return kept;
}

class TextCut : public ::testing::TestWithParam<CutCase> {};

constexpr char kGuard = '\x5a';

TEST_P(TextCut, CopyKeepsWholeCharactersAtEverySize) {
  const CutCase& c = GetParam();
  ASSERT_EQ(*c.boundaries.rbegin(), c.text.size());
  const int longest = static_cast<int>(c.text.size()) + 2;
  for (int size = -1; size <= longest; ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    std::vector<char> buffer(c.text.size() + 4, kGuard);
    kit::write_caller_text(c.text.c_str(), buffer.data(), size);
    std::string expected(buffer.size(), kGuard);
    if (size > 0) {
      const std::size_t kept = longest_start(c, static_cast<std::size_t>(size) - 1);
      expected.replace(0, kept + 1, c.text.substr(0, kept) + '\0');
    }
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), expected);
  }
}

// A description that ends with the case's text, long enough that the record
// cuts it at every position of the text (and at last holds it whole).
TEST_P(TextCut, RecordKeepsWholeCharacters) {
  const CutCase& c = GetParam();
  const std::string operation = "Wavegrab";
  const std::size_t head = operation.size() + 2;  // "operation: "
  const std::size_t room = wavegrab::kSourceSize - 1;
  for (std::size_t shift = 0; shift <= c.text.size(); ++shift) {
    SCOPED_TRACE("text from byte " + std::to_string(room - shift));
    const std::string description = std::string(room - shift - head, 'x') + c.text;
    wavegrab::ErrorRecord record;
    wavegrab::fill(record, -1, operation.c_str(), description.c_str());
    const std::string expected = operation + ": " + std::string(room - shift - head, 'x') +
                                 c.text.substr(0, longest_start(c, shift));
    EXPECT_EQ(std::string(record.source), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, TextCut, ::testing::ValuesIn(cases_of_this_process()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
