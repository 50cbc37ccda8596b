// The long form of Windows paths (shared/platform/long_path.h): as given below
// MAX_PATH, else absolute, normalised and behind \\?\ (\\?\UNC\ for a share).
#include "shared/platform/long_path.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>

namespace {

// 50 characters; six make a path past MAX_PATH.
const std::wstring kLevel = L"\\" + std::wstring(49, L'a');
// Six levels of 50 give 300 characters, past MAX_PATH (260) before a drive or file name is added.
// It is built from kLevel at start-up, so it must stay below kLevel and above kCases.
const std::wstring kDeep = kLevel + kLevel + kLevel + kLevel + kLevel + kLevel;
// Z:\ and a name, `length` characters in all.
std::wstring drive_path(std::size_t length) { return L"Z:\\" + std::wstring(length - 3, L'b'); }

struct LongPathCase {
  const char* name;
  std::wstring path;
  std::wstring expected;
  bool after_current_folder = false;  // `expected` follows \\?\ and the current folder
};

const LongPathCase kCases[] = {
    {"short_absolute_as_given", L"Z:/tmp/../x.trace", L"Z:/tmp/../x.trace"},
    {"short_relative_as_given", L"x.trace", L"x.trace"},
    {"short_device_as_given", L"NUL", L"NUL"},
    {"just_below_max_path_as_given", drive_path(MAX_PATH - 1), drive_path(MAX_PATH - 1)},
    {"at_max_path_prefixed", drive_path(MAX_PATH), L"\\\\?\\" + drive_path(MAX_PATH)},
    {"long_absolute_prefixed", L"Z:" + kDeep + L"\\x.trace", L"\\\\?\\Z:" + kDeep + L"\\x.trace"},
    {"long_with_slashes_and_dots_normalised", L"Z:/tmp/../q" + kDeep + L"/./x.trace",
     L"\\\\?\\Z:\\q" + kDeep + L"\\x.trace"},
    {"long_share_prefixed_unc", L"\\\\server\\share" + kDeep + L"\\x.trace",
     L"\\\\?\\UNC\\server\\share" + kDeep + L"\\x.trace"},
    {"long_relative_made_absolute", kDeep.substr(1) + L"\\x.trace", kDeep.substr(1) + L"\\x.trace",
     true},
    {"prefixed_kept_as_given", L"\\\\?\\Z:" + kDeep + L"/x", L"\\\\?\\Z:" + kDeep + L"/x"},
    {"device_kept_as_given", L"\\\\.\\pipe" + kDeep, L"\\\\.\\pipe" + kDeep},
};

void PrintTo(const LongPathCase& c, std::ostream* os) { *os << c.name; }

// On success GetCurrentDirectoryW returns the length without the NUL, which becomes the string's
// length. A drive's root already ends in a backslash, so one is added only where it is missing.
std::wstring current_folder() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, folder);
  std::wstring text(folder, length);
  if (!text.empty() && text.back() != L'\\') text += L'\\';
  return text;
}

class LongPath : public ::testing::TestWithParam<LongPathCase> {};

TEST_P(LongPath, TakesTheFormTheSystemNeeds) {
  const LongPathCase& c = GetParam();
  const kit::WidePath form = kit::long_path_form(c.path.c_str());
  ASSERT_NE(form, nullptr);
  // The current folder is known only when the test runs, so the table holds just the part that
  // follows it.
  const std::wstring expected =
      c.after_current_folder ? L"\\\\?\\" + current_folder() + c.expected : c.expected;
  EXPECT_EQ(std::wstring(form.get()), expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, LongPath, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
