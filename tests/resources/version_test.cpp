// The version block, read through the platform's version API as installers and
// the file properties dialog read it.
#include <gtest/gtest.h>

#include <vector>

#include "resource_dll.h"

namespace {

class VersionBlock : public testing::Test {
 protected:
  void SetUp() override {
    const std::string path = ResourceDllPathA();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    ASSERT_NE(size, 0u) << "no version block in " << path;
    block_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block_.data()));
  }

  // The value at `path` and its size, or a null pointer when there is none.
  std::pair<const void*, UINT> Query(const char* path) {
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueA(block_.data(), path, &value, &size)) return {nullptr, 0};
    return {value, size};
  }

 private:
  std::vector<char> block_;
};

TEST_F(VersionBlock, FixedPartDescribesVersionOneOfA32BitWindowsDll) {
  const auto [value, size] = Query("\\");
  ASSERT_NE(value, nullptr);
  ASSERT_EQ(size, sizeof(VS_FIXEDFILEINFO));
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed.dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed.dwFileVersionLS, 0u);
  EXPECT_EQ(fixed.dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed.dwProductVersionLS, 0u);
  EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed.dwFileFlags, 0u);
  EXPECT_EQ(fixed.dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_DLL));
}

TEST_F(VersionBlock, OneTranslationEnglishUsUnicode) {
  const auto [value, size] = Query("\\VarFileInfo\\Translation");
  ASSERT_NE(value, nullptr);
  ASSERT_EQ(size, 2 * sizeof(WORD));
  const auto* translation = static_cast<const WORD*>(value);
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 1200);
}

TEST_F(VersionBlock, VersionStringsInTheEnglishUsTable) {
  for (const char* name : {"FileVersion", "ProductVersion"}) {
    const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
    const auto [value, size] = Query(path.c_str());
    ASSERT_NE(value, nullptr) << path;
    EXPECT_STREQ(static_cast<const char*>(value), "1.0") << path;
  }
}

}  // namespace
