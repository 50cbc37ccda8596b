// Two names of one file: the same file when both exist (a hard link is one),
// else the same absolute path, whose letters' case counts on Linux only.
#include "shared/platform/same_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/cli/voltkit_test_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

using voltkit_test::fresh_path;

#ifdef _WIN32
// Expected result for two names that differ in letter case alone; both tables use it in their last
// row.
constexpr bool kCaseBlind = true;
bool hard_link(const std::string& existing, const std::string& name) {
  // The new name comes first here, the reverse of link() below, and nonzero means success where
  // link() gives 0.
  return CreateHardLinkA(name.c_str(), existing.c_str(), nullptr) != 0;
}
#else
constexpr bool kCaseBlind = false;
bool hard_link(const std::string& existing, const std::string& name) {
  return link(existing.c_str(), name.c_str()) == 0;
}
#endif

// Returns void because ASSERT_NE needs that; a failure leaves this function only, and the calling
// test runs on.
void make_file(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fclose(file);
}

// Changes a to z only, so digits, separators and other bytes stay: "same-1.csv" gives
// "SAME-1.CSV".
std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

struct Names {
  std::string first;
  std::string second;
  bool same;
};

TEST(SameFileTest, NamesThatDoNotExistCompareAsAbsolutePaths) {
  const std::string path = fresh_path("same");
  // Relative names resolve against the current folder, and "x/../run.csv" must reduce to run.csv
  // though the test makes no folder x.
  const Names cases[] = {
      {"run.csv", "run.csv", true},
      {"run.csv", "./run.csv", true},
      {"x/../run.csv", "run.csv", true},
      {"run.csv", "run.svg", false},
      {(std::filesystem::current_path() / "run.csv").string(), "run.csv", true},
      {path, "run.csv", false},
      {path, upper(path), kCaseBlind},
  };
  for (const Names& c : cases) {
    EXPECT_EQ(kit::same_file(c.first, c.second), c.same) << c.first << " " << c.second;
  }
}

TEST(SameFileTest, ExistingFilesCompareAsFiles) {
  const std::string file = fresh_path("same");
  const std::string link = fresh_path("same-link");
  const std::string other = fresh_path("same-other");
  make_file(file);
  make_file(other);
  // Needs the file already made and the link's name still unused; a failure ends the test before
  // the removal below.
  ASSERT_TRUE(hard_link(file, link));
  const Names cases[] = {
      {file, file, true},
      {file, link, true},
      {link, file, true},
      {file, other, false},
      {file, upper(file), kCaseBlind},
  };
  for (const Names& c : cases) {
    EXPECT_EQ(kit::same_file(c.first, c.second), c.same) << c.first << " " << c.second;
  }
  // Removing one hard link leaves the file under its other name, so both names are removed.
  for (const std::string& path : {file, link, other}) std::remove(path.c_str());
}

}  // namespace
