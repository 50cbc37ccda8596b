// UTF-8 and UTF-16 both ways: what is text comes back as it was, and what is
// not (in either form) is refused alike, with nothing replaced and the
// result left empty.
#include "shared/platform/utf16_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Both {
  const char* name;
  std::string utf8;
  std::wstring utf16;
};

TEST(Utf16Text, TextGoesBothWaysUnchanged) {
  const Both cases[] = {
      {"empty", "", L""},
      {"ASCII", "Dev1/ai0", L"Dev1/ai0"},
      {"two scripts", "C:\\\xe6\xb5\x8b\xe8\xaf\x95\\\xc3\xa9t\xc3\xa9",
       L"C:\\\x6d4b\x8bd5\\\xe9t\xe9"},
      {"beyond the first plane", "\xf0\x9f\x93\x88", L"\xd83d\xdcc8"},
  };
  for (const Both& c : cases) {
    std::wstring utf16 = L"old";
    std::string utf8 = "old";
    EXPECT_TRUE(kit::utf16_of_utf8(c.utf8, utf16)) << c.name;
    EXPECT_EQ(utf16, c.utf16) << c.name;
    EXPECT_TRUE(kit::utf8_of_utf16(c.utf16, utf8)) << c.name;
    EXPECT_EQ(utf8, c.utf8) << c.name;
  }
}

TEST(Utf16Text, BytesThatAreNoUtf8AreRefused) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a lone continuation byte", "a\x80z"}, {"a sequence cut short", "a\xe6\xb5"},
      {"an overlong form", "\xc0\xaf"},       {"an encoded surrogate", "\xed\xa0\x80"},
      {"a code page's byte", "caf\xe9"},
  };
  for (const auto& c : cases) {
    std::wstring utf16 = L"old";
    EXPECT_FALSE(kit::utf16_of_utf8(c.bytes, utf16)) << c.name;
    EXPECT_EQ(utf16, L"") << c.name;
  }
}

TEST(Utf16Text, SurrogatesWithoutTheirPairsAreRefused) {
  const struct {
    const char* name;
    std::wstring units;
  } cases[] = {
      {"a high one last", L"a\xd83d"},
      {"a high one before a letter", L"\xd83dz"},
      {"a low one alone", L"a\xdcc8z"},
      {"two high ones", L"\xd83d\xd83d\xdcc8"},
  };
  for (const auto& c : cases) {
    std::string utf8 = "old";
    EXPECT_FALSE(kit::utf8_of_utf16(c.units, utf8)) << c.name;
    EXPECT_EQ(utf8, "") << c.name;
  }
}

}  // namespace
