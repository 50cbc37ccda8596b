// How a stop ends the tool: the status that prevails when several apply,
// and the stop's one line, with the rows a pipe's reader did not take.
#include <gtest/gtest.h>

#include <string>

#include "cli/exit_status.h"
#include "cli/stop_text.h"

namespace {

using cli::prevailing;

TEST(StopStatusTest, ABadOptionThenAFailureThenTheFirstStopThenSuccess) {
  struct Case {
    int first, then, prevails;
  };
  const Case cases[] = {
      {0, 0, 0},
      {0, 1, 1},
      {1, 0, 1},
      {0, 2, 2},
      {2, 1, 2},
      {1, 2, 2},
      {130, 1, 1},
      {1, 130, 1},
      {130, 0, 130},
      {0, 143, 143},
      {130, 143, 130},
      {143, 130, 143},
      {129, 130, 129},
      {2, 129, 2},
      // Samples lost: after a bad option and a failure, before a stop.
      {3, 0, 3},
      {0, 3, 3},
      {3, 130, 3},
      {143, 3, 3},
      {3, 1, 1},
      {1, 3, 1},
      {2, 3, 2},
      {3, 129, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prevailing(c.first, c.then), c.prevails) << c.first << " then " << c.then;
  }
}

TEST(StopStatusTest, TheSummarySaysKeptLostGapsAndTheLargestBacklog) {
  struct Case {
    std::int64_t kept, lost, gaps;
    double backlog, queue;
    std::string line;
  };
  const Case cases[] = {
      {2500, 0, 0, 0.0, 10.0,
       "2500 samples per channel kept, 0 lost in 0 gaps; largest queue backlog 0.0 s of 10 s"},
      {86400000000, 5000, 1, 9.96, 30.0,
       "86400000000 samples per channel kept, 5000 lost in 1 gap; largest queue backlog 10.0 s "
       "of 30 s"},
      {7, 3, 2, 0.26, 0.5,
       "7 samples per channel kept, 3 lost in 2 gaps; largest queue backlog 0.3 s of 0.5 s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::summary_text(c.kept, c.lost, c.gaps, c.backlog, c.queue), c.line);
  }
}

TEST(StopStatusTest, TheLineNamesTheStopAndTheRowsNotWritten) {
  struct Case {
    int status;
    std::int64_t read, total, unwritten;
    std::string line;
  };
  const Case cases[] = {
      {130, 400, 100000, 0, "interrupted; 400 of 100000 samples kept"},
      {143, 0, 5, 0, "terminated; 0 of 5 samples kept"},
      {129, 7, 9, 0, "hung up; 7 of 9 samples kept"},
      {130, 400, 100000, 120,
       "interrupted; 400 of 100000 samples read, the last 120 rows not written"},
      {143, 2147483647, 2147483647, 1,
       "terminated; 2147483647 of 2147483647 samples read, the last 1 rows not written"},
      // A run without end has no count to be read of.
      {130, 5000000000, 0, 0, "interrupted; 5000000000 samples kept"},
      {129, 0, 0, 0, "hung up; 0 samples kept"},
      {143, 400, 0, 7, "terminated; 400 samples read, the last 7 rows not written"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::stop_text(c.status, c.read, c.total, c.unwritten), c.line);
  }
}

}  // namespace
