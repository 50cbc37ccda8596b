// The version block of every Windows binary the kit ships, read through the
// platform's version API as installers and the file properties dialog read it.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "tests/resources/resource_dll.h"

namespace {

// A version block's numbers: major, minor, patch, tweak, and the text "major.minor".
struct Version {
  // Most significant first. Four 16-bit numbers fill the two 32-bit halves of a version in the
  // fixed part.
  WORD parts[4];
  const char* text;
};

// The kit's version, as project() declares it.
constexpr Version kKitVersion = {
    {KIT_PROJECT_VERSION_MAJOR, KIT_PROJECT_VERSION_MINOR, KIT_PROJECT_VERSION_PATCH, 0},
    KIT_PROJECT_VERSION_TEXT};
// Wavegrab's block stays as the library it stands for had it, whatever the kit's version.
constexpr Version kWavegrabVersion = {{1, 0, 0, 0}, "1.0"};

// One shipped file and what its version block must say; each entry becomes one parameter of the
// VersionBlock tests.
struct Binary {
  const char* file;
  DWORD file_type;
  const char* description;
  const char* product;
  const char* comments;  // nullptr: the block has none
  Version version;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a parameter as its file
// name; without it, the struct would be printed as raw bytes.
void PrintTo(const Binary& binary, std::ostream* out) { *out << binary.file; }

constexpr const char* kKit = "VoltKit";
constexpr const char* kSimulatedDrivers = "VoltKit simulated drivers";

// The stand-ins must not pass for the vendors' drivers.
const Binary kBinaries[] = {
    {"VoltBurst.exe", VFT_APP, "VoltBurst finite voltage acquisition console", kKit, nullptr,
     kKitVersion},
    {"Grabtest.exe", VFT_APP, "Grabtest console for the Wavegrab library", kKit, nullptr,
     kKitVersion},
    {"Wavegrab.dll", VFT_DLL, "Wavegrab voltage acquisition library", kKit, nullptr,
     kWavegrabVersion},
    {"Pointread.dll", VFT_DLL, "Pointread single-point voltage reader library", kKit, nullptr,
     kKitVersion},
    {"nicaiu.dll", VFT_DLL,
     "Simulated NI-DAQmx driver of VoltKit (not the National Instruments driver)",
     kSimulatedDrivers,
     "A stand-in for trying VoltKit without a card: it simulates devices and drives no hardware.",
     kKitVersion},
    {KIT_D2KDASK_FILE, VFT_DLL, "Simulated D2K-DASK driver of VoltKit (not the ADLINK driver)",
     kSimulatedDrivers,
     "A stand-in for trying VoltKit without a card: it simulates DAQ-2204 cards and drives no "
     "hardware.",
     kKitVersion},
};

// Reads the whole version block of one binary into memory before each test. The pointers from
// query and string_value lead into block_, so they stay valid for the length of the test and must
// not be freed.
class VersionBlock : public testing::TestWithParam<Binary> {
 protected:
  void SetUp() override {
    const std::string path = beside_the_test_program_a(GetParam().file);
    DWORD handle = 0;
    // Zero means failure, for a missing file as well as for a file without a version block.
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    ASSERT_NE(size, 0u) << "no version block in " << path;
    block_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block_.data()));
  }

  // The value at `path` and its size, or a null pointer when there is none.
  std::pair<const void*, UINT> query(const std::string& path) {
    // VerQueryValueA copies nothing: it sets this to a place inside block_.
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueA(block_.data(), path.c_str(), &value, &size)) return {nullptr, 0};
    return {value, size};
  }

  // A string of the English (United States) table, or a null pointer.
  const char* string_value(const char* name) {
    // The table's name is the language and the code page in hexadecimal: 0409 is English (United
    // States) and 04B0 is 1200, Unicode. OneTranslationEnglishUsUnicode expects the same pair as
    // numbers.
    return static_cast<const char*>(
        query(std::string("\\StringFileInfo\\040904B0\\") + name).first);
  }

 private:
  std::vector<char> block_;
};

TEST_P(VersionBlock, FixedPartDescribesTheVersionOfA32BitWindowsBinary) {
  const auto [value, size] = query("\\");
  ASSERT_NE(value, nullptr);
  ASSERT_EQ(size, sizeof(VS_FIXEDFILEINFO));
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  const WORD* parts = GetParam().version.parts;
  const DWORD high = MAKELONG(parts[1], parts[0]);
  const DWORD low = MAKELONG(parts[3], parts[2]);
  // The fixed signature that marks a VS_FIXEDFILEINFO structure.
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed.dwFileVersionMS, high);
  EXPECT_EQ(fixed.dwFileVersionLS, low);
  EXPECT_EQ(fixed.dwProductVersionMS, high);
  EXPECT_EQ(fixed.dwProductVersionLS, low);
  EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
  // No flag is set, so the file is marked neither as a debug build nor as a prerelease.
  EXPECT_EQ(fixed.dwFileFlags, 0u);
  EXPECT_EQ(fixed.dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed.dwFileType, GetParam().file_type);
}

TEST_P(VersionBlock, OneTranslationEnglishUsUnicode) {
  const auto [value, size] = query("\\VarFileInfo\\Translation");
  ASSERT_NE(value, nullptr);
  // One language and code page pair takes two WORDs, 4 bytes; a second translation would make the
  // value 8 bytes long.
  ASSERT_EQ(size, 2 * sizeof(WORD));
  const auto* translation = static_cast<const WORD*>(value);
  EXPECT_EQ(translation[0], 0x0409);
  // The code page for Unicode, 0x04B0 in the string table's name.
  EXPECT_EQ(translation[1], 1200);
}

TEST_P(VersionBlock, VersionStringsInTheEnglishUsTable) {
  for (const char* name : {"FileVersion", "ProductVersion"}) {
    ASSERT_NE(string_value(name), nullptr) << name;
    // The strings hold just "major.minor", such as "1.0" for Wavegrab.dll, although the fixed part
    // has four numbers.
    EXPECT_STREQ(string_value(name), GetParam().version.text) << name;
  }
}

TEST_P(VersionBlock, NamesTheFileAndWhatItIs) {
  const Binary& binary = GetParam();
  const std::string file = binary.file;
  // InternalName is the file name up to its last dot, so Wavegrab.dll gives Wavegrab. CompanyName
  // is the kit's name for the simulated drivers too; they differ in ProductName.
  const struct {
    const char* name;
    std::string expected;
  } strings[] = {
      {"OriginalFilename", file},      {"InternalName", file.substr(0, file.rfind('.'))},
      {"CompanyName", kKit},           {"FileDescription", binary.description},
      {"ProductName", binary.product},
  };
  for (const auto& string : strings) {
    // Fatal, because comparing a null pointer with the std::string below would be undefined. That
    // comparison is by content, not by address.
    ASSERT_NE(string_value(string.name), nullptr) << string.name;
    EXPECT_EQ(string_value(string.name), string.expected) << string.name;
  }
  if (binary.comments == nullptr) {
    // The entry must be absent altogether; an empty comment would fail.
    EXPECT_EQ(string_value("Comments"), nullptr);
  } else {
    ASSERT_NE(string_value("Comments"), nullptr);
    EXPECT_STREQ(string_value("Comments"), binary.comments);
  }
}

// GoogleTest accepts letters, digits and underscores in these names, so VoltBurst.exe becomes
// VoltBurst_exe. Keeping the extension helps the names stay distinct, which GoogleTest also
// requires.
std::string test_name(const testing::TestParamInfo<Binary>& info) {
  std::string name = info.param.file;
  for (char& c : name) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Runs each of the four tests above once for each of the six binaries, 24 in all.
INSTANTIATE_TEST_SUITE_P(ShippedBinaries, VersionBlock, testing::ValuesIn(kBinaries), test_name);

}  // namespace
