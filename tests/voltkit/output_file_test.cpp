// The tool's output files: bytes as written, any name the system allows,
// and the system's reason when a file cannot be made or written.
#include "voltkit/output_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/voltkit/voltkit_test_files.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using voltkit_test::file_bytes;
using voltkit_test::fresh_path;

TEST(OutputFileTest, WritesBytesUnchangedThroughItsBuffer) {
  const std::string path = fresh_path("out");
  std::string expected;
  {
    voltkit::OutputFile file(path);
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

TEST(OutputFileTest, EmptyNameIsStandardOutput) {
  voltkit::OutputFile file("");
  EXPECT_TRUE(file.is_open());
  EXPECT_EQ(file.name(), "standard output");
}

TEST(OutputFileTest, AFileThatCannotBeMadeGivesTheSystemsReason) {
  voltkit::OutputFile file(fresh_path("no-such-folder") + "/run.csv");
  EXPECT_FALSE(file.is_open());
  EXPECT_TRUE(file.failed());
  EXPECT_EQ(file.reason(), std::strerror(ENOENT));
}

#ifndef _WIN32
// A full disk: the first failed write is reported with the system's reason,
// and nothing is written after it.
TEST(OutputFileTest, AFullDiskGivesTheSystemsReason) {
  voltkit::OutputFile file("/dev/full");
  ASSERT_TRUE(file.is_open()) << file.reason();
  file.write("time_s,Dev1/ai0\n");
  EXPECT_FALSE(file.flush());
  EXPECT_EQ(file.reason(), std::strerror(ENOSPC));
  file.write("more");
  EXPECT_FALSE(file.close());
  EXPECT_EQ(file.reason(), std::strerror(ENOSPC));
}
#endif

// A name outside any one code page (Latin, Greek, Chinese) opens as it is.
TEST(OutputFileTest, NamesOutsideTheCodePageWork) {
  const std::string path = fresh_path("out") + "-\xc3\xa9\xce\xa9\xe6\xb5\x8b\xe8\xaf\x95.csv";
  {
    voltkit::OutputFile file(path);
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
