// Every constant of shared/texts.h, converted from GBK (code page 936) to
// UTF-8 with iconv(3), against the Unicode texts the kit must write,
// typed here as UTF-8 (this file is UTF-8). Native only: it needs glibc's
// iconv. The full-width colon "：" (U+FF1A) and the ASCII ":" are different
// texts and both occur. The header itself is read too, so that a constant
// added there without a row here, or a comment that disagrees with the
// bytes below it, fails the test.
#include "shared/texts.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace {

namespace text = kit::text;

struct Text {
  const char* name;
  std::string_view gbk;  // the constant's bytes, without the NUL
  const char* utf8;      // the text as the kit must write it
};

template <std::size_t N>
constexpr std::string_view bytes(const char (&s)[N]) {
  return std::string_view(s, N - 1);
}

const Text kTexts[] = {
    {"kVoltBurstRatePrompt", bytes(text::kVoltBurstRatePrompt), "输入采样率："},
    {"kVoltBurstCountPrompt", bytes(text::kVoltBurstCountPrompt), "输入每通道要获取数据样本数："},
    {"kAcquiredBefore", bytes(text::kAcquiredBefore), "获取了"},
    {"kAcquiredAfter", bytes(text::kAcquiredAfter), "个样本"},
    {"kDaqmxError", bytes(text::kDaqmxError), "DAQmx 错误: "},
    {"kPressEnterToExit", bytes(text::kPressEnterToExit), "按回车键退出程序"},
    {"kGrabtestRatePrompt", bytes(text::kGrabtestRatePrompt), "输入采样率:"},
    {"kGrabtestCountPrompt", bytes(text::kGrabtestCountPrompt), "输入获取样本数:"},
    {"kDllLoadError", bytes(text::kDllLoadError), "DLL加载错误："},
    {"kAcquiredDataHeading", bytes(text::kAcquiredDataHeading), "采集数据为："},
    // The kit's own wording, for failures the programs' dialogues have no
    // text for.
    {"kBufferUnavailable", bytes(text::kBufferUnavailable), "无法分配样本缓冲区：样本数过大"},
    {"kAcquisitionErrorHeading", bytes(text::kAcquisitionErrorHeading), "采集错误："},
};

// GBK to UTF-8; fails the test on any byte sequence iconv rejects.
std::string to_utf8(std::string_view gbk) {
  iconv_t cd = iconv_open("UTF-8", "GBK");
  // iconv_open reports failure as (iconv_t)-1.
  if (cd == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
    ADD_FAILURE() << "iconv_open: " << std::strerror(errno);
    return {};
  }
  std::string in(gbk);
  std::string out(in.size() * 4 + 4, '\0');
  char* src = in.data();
  std::size_t src_left = in.size();
  char* dst = out.data();
  std::size_t dst_left = out.size();
  if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1)) {
    ADD_FAILURE() << "iconv: " << std::strerror(errno) << " at byte " << (src - in.data());
  }
  iconv_close(cd);
  out.resize(out.size() - dst_left);
  return out;
}

TEST(Texts, GbkBytesDecodeToTheirUnicodeForms) {
  for (const Text& t : kTexts) {
    EXPECT_EQ(to_utf8(t.gbk), t.utf8) << t.name;
  }
}

TEST(Texts, NoEmbeddedNul) {
  for (const Text& t : kTexts) {
    EXPECT_EQ(t.gbk.find('\0'), std::string_view::npos) << t.name;
  }
}

// Each constant of the header has a row above, and the Unicode form in the
// comment above the constant is the row's text.
TEST(Texts, HeaderConstantsAllCheckedAndCommentsAgree) {
  std::ifstream in(KIT_TEXTS_H);
  ASSERT_TRUE(in) << KIT_TEXTS_H;
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string header = buf.str();
  // A comment line ending in a quoted text, then the constant's declaration.
  const std::regex decl("//[^\n]*\"([^\"\n]*)\"\\s*\\n\\s*inline constexpr char (k\\w+)\\[\\]");
  std::set<std::string> seen;
  for (std::sregex_iterator it(header.begin(), header.end(), decl), end; it != end; ++it) {
    const std::string comment = (*it)[1];
    const std::string name = (*it)[2];
    seen.insert(name);
    const Text* row = nullptr;
    for (const Text& t : kTexts) {
      if (name == t.name) row = &t;
    }
    if (row == nullptr) {
      ADD_FAILURE() << name << " has no row in this test";
      continue;
    }
    EXPECT_EQ(comment, row->utf8) << name << ": the header's comment";
  }
  std::size_t declared = 0;
  for (std::size_t at = 0; (at = header.find("inline constexpr char ", at)) != std::string::npos;
       ++at) {
    ++declared;
  }
  EXPECT_EQ(seen.size(), declared) << "a constant without a quoted text in the comment above it";
  EXPECT_EQ(seen.size(), std::size(kTexts));
}

// The colons, spelled out: a full-width colon is GBK A3 BA, an ASCII one 3A.
TEST(Texts, Colons) {
  constexpr std::string_view kFullWidth = "\xa3\xba";
  auto ends_with = [](std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
  };
  EXPECT_TRUE(ends_with(bytes(text::kVoltBurstRatePrompt), kFullWidth));
  EXPECT_TRUE(ends_with(bytes(text::kVoltBurstCountPrompt), kFullWidth));
  EXPECT_TRUE(ends_with(bytes(text::kDaqmxError), ": "));
  EXPECT_TRUE(ends_with(bytes(text::kGrabtestRatePrompt), ":"));
  EXPECT_TRUE(ends_with(bytes(text::kGrabtestCountPrompt), ":"));
  EXPECT_TRUE(ends_with(bytes(text::kDllLoadError), kFullWidth));
  EXPECT_TRUE(ends_with(bytes(text::kAcquiredDataHeading), kFullWidth));
}

}  // namespace
