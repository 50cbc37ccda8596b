// Threads: channel reservation between tasks of different threads, each
// thread's own error text, and DAQmxGetExtendedErrorInfo's buffer rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/standins/nicaiu/support.h"
#include "tests/support/documented_waveform.h"
#include "tests/support/test_thread.h"

namespace nicaiu_test {
namespace {

class Threads : public DriverTest {};

TEST_F(Threads, ARunningTaskReservesItsChannelsUntilItStops) {
  Task a;
  ASSERT_EQ(a.ready(1000.0, 100, "Dev1/ai0:1"), 0);
  // The starting thread has ended before the others try, so the reservation must belong to the
  // task and not to the thread that started it.
  test_support::Thread([&] { EXPECT_EQ(DAQmxStartTask(a.handle()), 0); }).join();
  // Both start at 1, a value neither check accepts: a failed ASSERT inside the lambda leaves only
  // the lambda, and the checks after join() then fail too.
  int32 other_channel = 1;
  int32 same_channel = 1;
  std::string text;
  test_support::Thread([&] {
    Task b;
    ASSERT_EQ(b.ready(1000.0, 100, "Dev1/ai1"), 0);
    same_channel = DAQmxStartTask(b.handle());
    // Fetched on the thread whose start failed, since the main thread would see its own text
    // instead.
    text = error_text();
    Task c;
    ASSERT_EQ(c.ready(1000.0, 100, "Dev1/ai2"), 0);
    other_channel = DAQmxStartTask(c.handle());
  }).join();
  EXPECT_EQ(same_channel, -50103);
  EXPECT_NE(text.find("Physical Channel Name: Dev1/ai1"), std::string::npos) << text;
  EXPECT_EQ(other_channel, 0);
  // Stopped, the channels are free again.
  ASSERT_EQ(DAQmxStopTask(a.handle()), 0);
  // This b takes only ai1, but a needs both ai0 and ai1, so one held channel is enough to refuse
  // a's start.
  Task b;
  ASSERT_EQ(b.ready(1000.0, 100, "Dev1/ai1"), 0);
  EXPECT_EQ(DAQmxStartTask(b.handle()), 0);
  // And now b holds ai1: a cannot start.
  EXPECT_EQ(DAQmxStartTask(a.handle()), -50103);
}

TEST_F(Threads, AClearedTaskReleasesItsChannels) {
  // A plain handle and not a Task, because the case clears it halfway and a Task would clear it a
  // second time in its destructor.
  TaskHandle a = nullptr;
  ASSERT_EQ(DAQmxCreateTask("", &a), 0);
  ASSERT_EQ(DAQmxCreateAIVoltageChan(a, "Dev1/ai5", "", -1, -10, 10, 10348, nullptr), 0);
  ASSERT_EQ(DAQmxCfgSampClkTiming(a, "", 1000, 10280, 10178, 100), 0);
  ASSERT_EQ(DAQmxStartTask(a), 0);
  Task b;
  // Configuring a channel that another task holds succeeds; the conflict appears only when b
  // starts.
  ASSERT_EQ(b.ready(1000.0, 100, "Dev1/ai5"), 0);
  EXPECT_EQ(DAQmxStartTask(b.handle()), -50103);
  ASSERT_EQ(DAQmxClearTask(a), 0);  // clear without stop
  // The refused start left b's configuration intact, so the same task starts without being set up
  // again.
  EXPECT_EQ(DAQmxStartTask(b.handle()), 0);
}

// Tasks on their own channels acquire side by side in several threads.
TEST_F(Threads, IndependentTasksReadAtOnce) {
  std::vector<test_support::Thread> threads;
  std::vector<int> failures(8, 0);
  for (int c = 0; c < 8; ++c) {
    // c is copied because the loop changes it while the threads run. Each thread writes only its
    // own element of failures, so no lock is needed, and the main thread reads them after the
    // joins.
    threads.emplace_back([c, &failures] {
      const std::string chan = "Dev1/ai" + std::to_string(c);
      for (int round = 0; round < 20; ++round) {
        // Cleared at the end of each round, which frees the channel for the next one. No start
        // call is made: the read starts the task itself.
        Task t;
        if (t.ready(1000.0, 500, chan.c_str()) != 0) ++failures[c];
        std::vector<double> data(500);
        int32 n = 0;
        if (DAQmxReadAnalogF64(t.handle(), -1, 10, 0, data.data(), 500, &n, nullptr) != 0 ||
            n != 500) {
          ++failures[c];
        }
        // Runs even after a failed read, when the zeros left in data can count as well, so one bad
        // round may add far more than one failure.
        for (std::uint64_t k = 0; k < 500; ++k) {
          if (bits(data[k]) != bits(test_support::documented_sample(c, k, 1000.0, 10.0)))
            ++failures[c];
        }
      }
    });
  }
  for (test_support::Thread& t : threads) t.join();
  for (int c = 0; c < 8; ++c) EXPECT_EQ(failures[c], 0) << "ai" << c;
}

TEST_F(Threads, EachThreadHasItsOwnErrorText) {
  std::string first;
  std::string second;
  std::string third;
  test_support::Thread([&] {
    Task t;
    DAQmxCreateAIVoltageChan(t.handle(), "Dev7/ai0", "", -1, -10, 10, 10348, nullptr);
    test_support::Thread([&] {
      DAQmxStopTask(nullptr);
      second = error_text();
    }).join();
    // Runs after two other threads have failed, so an empty text shows that a new thread inherits
    // neither error.
    test_support::Thread([&] { third = error_text(); }).join();
    // Read last, so that the inner thread's failed stop would show here if the two threads shared
    // one text.
    first = error_text();
  }).join();
  // rfind with position 0 can match only at the very start, which makes it a prefix test.
  EXPECT_EQ(first.rfind("Device identifier is invalid.\n", 0), 0u) << first;
  EXPECT_EQ(second.rfind("Task specified is invalid or does not exist.\n", 0), 0u) << second;
  EXPECT_EQ(third, "");
}

class ErrorInfo : public DriverTest {};

TEST_F(ErrorInfo, IsEmptyWhenTheThreadHadNoError) {
  std::string text = "x";
  // A fresh thread is needed: successes leave the text in place, so the main thread may still hold
  // the error of an earlier case.
  test_support::Thread([&] { text = error_text(); }).join();
  EXPECT_EQ(text, "");
}

TEST_F(ErrorInfo, WritesAtMostTheBufferAndAlwaysItsNul) {
  EXPECT_EQ(DAQmxStopTask(nullptr), -200088);
  const std::string full = error_text();
  // The sizes 1 and 5 below must cut the text short, which they do only if it is longer than that.
  ASSERT_GT(full.size(), 10u);
  char buffer[16];

  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(DAQmxGetExtendedErrorInfo(buffer, 1), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], '#');

  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(DAQmxGetExtendedErrorInfo(buffer, 5), 0);
  // Five bytes hold four characters and the NUL; the explicit length keeps the NUL in the
  // comparison.
  EXPECT_EQ(std::string(buffer, 5), std::string("Task") + '\0');
  EXPECT_EQ(buffer[5], '#');

  // Size 0: nothing written; the result is the size the whole text needs.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(DAQmxGetExtendedErrorInfo(buffer, 0), static_cast<int32>(full.size() + 1));
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(DAQmxGetExtendedErrorInfo(nullptr, 0), static_cast<int32>(full.size() + 1));

  // A null buffer with a size is refused, and the error text stays.
  EXPECT_EQ(DAQmxGetExtendedErrorInfo(nullptr, 100), -200604);
  EXPECT_EQ(error_text(), full);

  // Exactly the text and its NUL fit.
  std::vector<char> exact(full.size() + 2, '#');
  EXPECT_EQ(DAQmxGetExtendedErrorInfo(exact.data(), static_cast<uInt32>(full.size() + 1)), 0);
  EXPECT_EQ(std::string(exact.data()), full);
  // The vector has one element more than the text and its NUL. For a text of 60 characters the NUL
  // is at index 60 and this guard at 61.
  EXPECT_EQ(exact[full.size() + 1], '#');
}

TEST_F(ErrorInfo, DescribesTheMostRecentErrorAndOutlivesSuccesses) {
  EXPECT_EQ(DAQmxStopTask(nullptr), -200088);
  Task t;
  ASSERT_EQ(t.voltage("Dev1/ai0"), 0);  // successes leave the text
  EXPECT_EQ(error_text().rfind("Task specified is invalid", 0), 0u);
  EXPECT_EQ(t.voltage("Dev1/ai99"), -200170);
  EXPECT_EQ(error_text().rfind("Physical channel specified does not exist", 0), 0u);
}

TEST_F(ErrorInfo, ReadsLikeTheRealDriversText) {
  Task t;
  ASSERT_EQ(t.voltage("Dev1/ai0"), 0);
  // The rate is accepted here although it is above the maximum of 250000; the error comes only
  // from the start.
  ASSERT_EQ(t.timing(1e7, 100), 0);
  EXPECT_EQ(DAQmxStartTask(t.handle()), -200077);
  const std::string text = error_text();
  // The generated name is cut out of the text, since the case can't know it beforehand; 11 is the
  // length of "Task Name: ". The comparison below would accept whatever name was found, so its
  // prefix is checked on its own first.
  const std::string name =
      text.substr(text.find("Task Name: ") + 11,
                  text.find('\n', text.find("Task Name: ")) - text.find("Task Name: ") - 11);
  EXPECT_EQ(name.rfind("_unnamedTask<", 0), 0u);
  EXPECT_EQ(text,
            "Requested value is not a supported value for this property.\n"
            "Function: DAQmxStartTask\n"
            "Property: SampClk.Rate\n"
            "Requested Value: 1e+07\n"
            "Possible Values: 1 to 250000\n"
            "Task Name: " +
                name +
                "\n"
                "Status Code: -200077");
}

}  // namespace
}  // namespace nicaiu_test
