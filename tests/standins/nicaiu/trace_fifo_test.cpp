// Natively: NISIM_TRACE naming a FIFO without a reader holds no call.
#include <gtest/gtest.h>

#include "tests/standins/nicaiu/support.h"
#include "tests/support/readerless_fifo.h"

namespace nicaiu_test {
namespace {

using TraceFifo = DriverTest;

TEST_F(TraceFifo, WithoutAReaderTheCallsReturnTheirResults) {
  const test_support::ReaderlessFifo fifo;
  env_.set("NISIM_TRACE", fifo.path().c_str());
  int32 created = -1;
  int32 cleared = -1;
  ASSERT_TRUE(fifo.returns_within(std::chrono::seconds(30), [&] {
    TaskHandle task = nullptr;
    created = DAQmxCreateTask("", &task);
    cleared = DAQmxClearTask(task);
  }));
  EXPECT_EQ(created, 0);
  EXPECT_EQ(cleared, 0);
}

}  // namespace
}  // namespace nicaiu_test
