// The tool's output files: bytes as written, any name the system allows,
// the system's reason when a file cannot be made or written, a file of the
// name kept until the new one replaces it, and whole records at every
// moment.
#include "cli/output_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/voltkit_test_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

using cli::Existing;
using voltkit_test::file_bytes;
using voltkit_test::fresh_path;

void put_file(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// The files of the folder that are not `path` but begin with its name: the
// new files made beside it.
std::vector<std::string> left_beside(const std::string& path) {
  const std::filesystem::path name(path);
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(name.parent_path())) {
    const std::string other = entry.path().filename().string();
    if (other != name.filename().string() && other.rfind(name.filename().string(), 0) == 0) {
      found.push_back(other);
    }
  }
  return found;
}

TEST(OutputFileTest, WritesBytesUnchangedThroughItsBuffer) {
  const std::string path = fresh_path("out");
  std::string expected;
  {
    cli::OutputFile file(path);
    ASSERT_TRUE(file.is_open()) << file.reason();
    EXPECT_EQ(file.name(), path);
    // More than one buffer, line feeds not turned into CR LF.
    for (int i = 0; i < 20000; ++i) {
      const std::string piece = "line " + std::to_string(i) + "\n";
      file.write(piece);
      expected += piece;
    }
    char* room = file.room_for(3);
    std::memcpy(room, "end", 3);
    file.commit(3);
    expected += "end";
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(file.failed());
  }
  EXPECT_EQ(file_bytes(path), expected);
  std::remove(path.c_str());
}

// A file of the name stays as it was until the new one replaces it, which
// it can do while it is written, or when it is closed; a new file that never
// takes the name leaves nothing.
TEST(OutputFileTest, AFileOfTheNameStaysUntilTheNewOneReplacesIt) {
  struct Ending {
    const char* what;
    bool replace_while_open;
    bool close;
    Existing existing;
    const char* left;  // at the name at the end
  };
  const Ending endings[] = {
      {"replaced while open", true, true, Existing::kKeep, "new, more"},
      {"replaced when closed", false, true, Existing::kReplace, "new, more"},
      {"kept when closed", false, true, Existing::kKeep, "old"},
      {"never closed", false, false, Existing::kKeep, "old"},
  };
  for (const Ending& e : endings) {
    const std::string path = fresh_path("out");
    put_file(path, "old");
    {
      cli::OutputFile file(path);
      ASSERT_TRUE(file.is_open()) << file.reason();
      file.write("new");
      EXPECT_TRUE(file.flush());
      EXPECT_EQ(file_bytes(path), "old") << e.what;
      if (e.replace_while_open) {
        EXPECT_TRUE(file.replace());
        EXPECT_EQ(file_bytes(path), "new") << e.what;
      }
      file.write(", more");
      EXPECT_TRUE(file.flush());
      if (e.close) {
        EXPECT_TRUE(file.close(e.existing)) << file.problem();
      }
    }
    EXPECT_EQ(file_bytes(path), e.left) << e.what;
    EXPECT_EQ(left_beside(path), std::vector<std::string>()) << e.what;
    std::remove(path.c_str());
  }
}

TEST(OutputFileTest, ANewFileThatNeverTookItsNameLeavesNothing) {
  const std::string path = fresh_path("out");
  {
    cli::OutputFile file(path);
    ASSERT_TRUE(file.is_open()) << file.reason();
    file.write("abandoned");
    EXPECT_TRUE(file.flush());
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(left_beside(path), std::vector<std::string>());
}

TEST(OutputFileTest, AFolderIsNoOutput) {
  const std::string path = fresh_path("folder");
  ASSERT_TRUE(std::filesystem::create_directory(path));
  cli::OutputFile file(path);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(file.problem(), "cannot open '" + path + "': " + std::strerror(EISDIR));
  std::filesystem::remove(path);
}

// A file that may not be written is not replaced either (natively the
// superuser may write any file).
TEST(OutputFileTest, AReadOnlyFileIsNoOutput) {
  const std::string path = fresh_path("read-only");
  put_file(path, "old");
#ifdef _WIN32
  ASSERT_NE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY), 0);
#else
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  if (geteuid() == 0) {
    std::remove(path.c_str());
    GTEST_SKIP() << "the superuser may write a read-only file";
  }
#endif
  {
    cli::OutputFile file(path);
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(file.problem(), "cannot open '" + path + "': " + std::strerror(EACCES));
  }
  EXPECT_EQ(file_bytes(path), "old");
  EXPECT_EQ(left_beside(path), std::vector<std::string>());
#ifdef _WIN32
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
  std::remove(path.c_str());
}

#ifdef _WIN32
// A file another program holds open without sharing its deletion (as a
// spreadsheet holds the file it shows) could not be replaced: refused at
// once, and it stays.
TEST(OutputFileTest, AFileHeldByAnotherProgramIsNoOutput) {
  const std::string path = fresh_path("held");
  put_file(path, "old");
  const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  {
    cli::OutputFile file(path);
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(file.problem(), "cannot open '" + path + "': " + std::strerror(EACCES));
  }
  CloseHandle(held);
  EXPECT_EQ(file_bytes(path), "old");
  EXPECT_EQ(left_beside(path), std::vector<std::string>());
  std::remove(path.c_str());
}
#else
// The file a symbolic link names is the one replaced, with its permissions;
// the link stays.
TEST(OutputFileTest, AReplacedFileKeepsItsLinkAndPermissions) {
  const std::string target = fresh_path("target");
  const std::string link = fresh_path("link");
  put_file(target, "old");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  {
    cli::OutputFile file(link);
    ASSERT_TRUE(file.is_open()) << file.reason();
    file.write("new");
    EXPECT_TRUE(file.close(Existing::kReplace)) << file.problem();
  }
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(file_bytes(target), "new");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(left_beside(target), std::vector<std::string>());
  std::remove(link.c_str());
  std::remove(target.c_str());
}
#endif

// When the buffer fills, whole records go out and the rest waits: a reader
// of the file between writes sees whole records.
TEST(OutputFileTest, AFullBufferHandsOnWholeRecords) {
  const std::string path = fresh_path("out");
  const std::string record = std::string(99, 'x') + "\n";
  {
    cli::OutputFile file(path);
    ASSERT_TRUE(file.replace());
    for (int i = 0; i < 1000; ++i) {
      file.write(record);
      file.end_record();
      const std::size_t size = file_bytes(path).size();
      ASSERT_EQ(size % record.size(), 0u) << "after record " << i;
      EXPECT_EQ(file.records_written(), size / record.size());
    }
    EXPECT_GT(file_bytes(path).size(), 0u);
    EXPECT_TRUE(file.close());
    EXPECT_EQ(file.records_written(), 1000u);
  }
  EXPECT_EQ(file_bytes(path).size(), 1000 * record.size());
  std::remove(path.c_str());
}

TEST(OutputFileTest, EmptyNameIsStandardOutput) {
  cli::OutputFile file("");
  EXPECT_TRUE(file.is_open());
  EXPECT_EQ(file.name(), "standard output");
}

TEST(OutputFileTest, AFileThatCannotBeMadeGivesTheSystemsReason) {
  cli::OutputFile file(fresh_path("no-such-folder") + "/run.csv");
  EXPECT_FALSE(file.is_open());
  EXPECT_TRUE(file.failed());
  EXPECT_EQ(file.reason(), std::strerror(ENOENT));
}

#ifndef _WIN32
// A full disk: the first failed write is reported with the system's reason,
// and nothing is written after it.
TEST(OutputFileTest, AFullDiskGivesTheSystemsReason) {
  cli::OutputFile file("/dev/full");
  ASSERT_TRUE(file.is_open()) << file.reason();
  file.write("time_s,Dev1/ai0\n");
  EXPECT_FALSE(file.flush());
  EXPECT_EQ(file.reason(), std::strerror(ENOSPC));
  file.write("more");
  EXPECT_FALSE(file.close());
  EXPECT_EQ(file.reason(), std::strerror(ENOSPC));
}

// A write that fails part way (here beyond the file size limit, its signal
// ignored as a full disk gives none) leaves the file at its last whole
// record, and says how many records it holds.
TEST(OutputFileTest, AFailedWriteCutsTheFileBackToItsLastWholeRecord) {
  const std::string path = fresh_path("out");
  const std::string record = "0.125,-0.5,0.25\n";  // 16 bytes
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit small{1000, limit.rlim_max};
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  {
    cli::OutputFile file(path);
    ASSERT_TRUE(file.replace());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Pieces of 7 records: the limit falls inside the ninth, in a record.
    bool written = true;
    for (int piece = 0; piece < 20 && written; ++piece) {
      for (int r = 0; r < 7; ++r) {
        file.write(record);
        file.end_record();
      }
      written = file.flush();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(file.reason(), std::strerror(EFBIG));
    EXPECT_EQ(file.records_written(), 56u);
    EXPECT_FALSE(file.close());
  }
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);
  std::string expected;
  for (int r = 0; r < 56; ++r) expected += record;
  EXPECT_EQ(file_bytes(path), expected);
  std::remove(path.c_str());
}
#endif

// A name outside any one code page (Latin, Greek, Chinese) opens as it is.
TEST(OutputFileTest, NamesOutsideTheCodePageWork) {
  const std::string path = fresh_path("out") + "-\xc3\xa9\xce\xa9\xe6\xb5\x8b\xe8\xaf\x95.csv";
  {
    cli::OutputFile file(path);
    ASSERT_TRUE(file.is_open()) << file.reason();
    file.write("x");
    EXPECT_TRUE(file.close());
  }
#ifdef _WIN32
  wchar_t wide[MAX_PATH];
  ASSERT_GT(MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide, MAX_PATH), 0);
  std::FILE* file = _wfopen(wide, L"rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::fgetc(file), 'x');
  std::fclose(file);
  EXPECT_NE(_wremove(wide), -1);
#else
  EXPECT_EQ(file_bytes(path), "x");
  std::remove(path.c_str());
#endif
}

}  // namespace
