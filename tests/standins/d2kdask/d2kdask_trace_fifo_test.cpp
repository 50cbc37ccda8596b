// Natively: D2KSIM_TRACE naming a FIFO without a reader holds no call.
#include <gtest/gtest.h>

#include "drivers/d2kdask.h"
#include "tests/pointread/simulated_driver.h"
#include "tests/support/process_environment.h"
#include "tests/support/readerless_fifo.h"

namespace {

// Registers a card and releases it while D2KSIM_TRACE names a FIFO that has no reader, and expects
// both calls to finish within 30 seconds. Both results start at -1, so the expected 0 can only
// come from the calls.
TEST(D2kdaskStandinTraceFifo, WithoutAReaderTheCallsReturnTheirResults) {
  const SimulatedCardDriver driver;
  const test_support::ReaderlessFifo fifo;
  test_support::set_variable("D2KSIM_TRACE", fifo.path().c_str());
  I16 card = -1;
  I16 released = -1;
  ASSERT_TRUE(fifo.returns_within(std::chrono::seconds(30), [&] {
    card = D2K_Register_Card(DAQ_2204, 0);
    released = D2K_Release_Card(static_cast<U16>(card));
  }));
  EXPECT_EQ(card, 0);
  EXPECT_EQ(released, 0);
}

}  // namespace
