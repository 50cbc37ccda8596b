// The library loader (shared/platform/library_loader.h): the first of the
// folders whose file loads, an empty folder or a file that does not load
// passed over, never the current directory.
#include "shared/platform/library_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/process_environment.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr char kFixture[] = KIT_LOADER_FIXTURE_FILE;  // a stand-in, beside this test
constexpr char kFixtureFunction[] = "D2K_Register_Card";

fs::path this_program_folder() {
#ifdef _WIN32
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(std::wstring(path, length)).parent_path();
#else
  return KIT_BIN_DIR;
#endif
}

// A folder of its own under the system's temporary folder, removed after:
// the cases run at once, each in a process of its own.
class ScratchFolder {
 public:
  explicit ScratchFolder(const char* stem) : path_(test_support::fresh_temp_path(stem, "")) {
    fs::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The current directory for the scope, then as it was.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~InFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }

 private:
  fs::path previous_;
};

enum class Folder { kMissing, kEmpty, kNotLoadable, kFixture };

struct LoaderCase {
  const char* name;
  std::vector<Folder> folders;
  bool loads;
  bool refusal_told;  // natively: the loader's refusal of the file that does not load
};

const LoaderCase kCases[] = {
    {"first_folder_holding_it", {Folder::kFixture, Folder::kNotLoadable}, true, false},
    {"missing_folder_passed_over", {Folder::kMissing, Folder::kFixture}, true, false},
    {"empty_folder_passed_over", {Folder::kEmpty, Folder::kFixture}, true, false},
    {"file_that_does_not_load_passed_over", {Folder::kNotLoadable, Folder::kFixture}, true, false},
    {"none_holding_it", {Folder::kMissing, Folder::kEmpty}, false, false},
    {"none_loading", {Folder::kMissing, Folder::kNotLoadable}, false, true},
    {"no_folders", {}, false, false},
};

void PrintTo(const LoaderCase& c, std::ostream* os) { *os << c.name; }

class LibraryLoader : public ::testing::TestWithParam<LoaderCase> {};

// The fixture's name in the current directory, and not loadable beside it,
// so that a loader that fell back on the system's search would be seen.
TEST_P(LibraryLoader, OpensFromTheFirstFolderThatLoads) {
  const LoaderCase& c = GetParam();
  const ScratchFolder scratch("kit_library_loader_test");
  const fs::path not_loadable = scratch.path() / "not_loadable";
  fs::create_directories(not_loadable);
  std::ofstream(not_loadable / kFixture) << "no library";
  std::vector<kit::LibraryFolder> folders;
  for (Folder folder : c.folders) {
    switch (folder) {
      case Folder::kMissing:
        folders.push_back((scratch.path() / "missing").native());
        break;
      case Folder::kEmpty:
        folders.emplace_back();
        break;
      case Folder::kNotLoadable:
        folders.push_back(not_loadable.native());
        break;
      case Folder::kFixture:
        folders.push_back(this_program_folder().native());
        break;
    }
  }
  // The fixture is in the current directory: a loader that fell back on the
  // system's search for a bare name would find it there.
  const InFolder in_fixture_folder(this_program_folder());
  std::string problem = "untouched";
  const kit::LibraryHandle library = kit::open_library(folders, kFixture, &problem);
  ASSERT_EQ(library != nullptr, c.loads);
  if (library != nullptr) {
    EXPECT_NE(kit::find_function(library, kFixtureFunction), nullptr);
    EXPECT_EQ(kit::find_function(library, "NoSuchFunction"), nullptr);
    kit::close_library(library);
    EXPECT_EQ(problem, "untouched");
    return;
  }
#ifndef _WIN32
  EXPECT_EQ(!problem.empty(), c.refusal_told) << problem;
  if (c.refusal_told) {
    EXPECT_NE(problem.find(kFixture), std::string::npos) << problem;
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Folders, LibraryLoader, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
