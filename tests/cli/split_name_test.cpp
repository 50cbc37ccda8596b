// A split run's file names: the number before the file's own extension, at
// least four digits, in the folder of the name given.
#include "cli/split_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SplitNameTest, TheNumberGoesBeforeTheFilesOwnExtension) {
  struct Case {
    const char* name;
    std::int64_t number;
    const char* split;
  };
  const Case cases[] = {
      {"run.csv", 1, "run-0001.csv"},
      {"run.csv", 42, "run-0042.csv"},
      {"run.csv", 9999, "run-9999.csv"},
      {"run.csv", 12345, "run-12345.csv"},
      {"data/run.csv", 2, "data/run-0002.csv"},
      {"run", 3, "run-0003"},
      {"run.tar.csv", 1, "run.tar-0001.csv"},
      {"lab.d/run", 1, "lab.d/run-0001"},
      {"C:\\lab.d\\run", 1, "C:\\lab.d\\run-0001"},
      {"C:\\data\\run.csv", 7, "C:\\data\\run-0007.csv"},
      {".csv", 1, ".csv-0001"},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::split_name(c.name, c.number), c.split) << c.name;
}

}  // namespace
