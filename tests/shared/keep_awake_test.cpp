// The system kept up while the object lives, and let go after it.
#include "shared/platform/keep_awake.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// The thread's request as it stands, asked without changing it.
EXECUTION_STATE standing() {
  const EXECUTION_STATE state = SetThreadExecutionState(ES_CONTINUOUS);
  SetThreadExecutionState(state);
  return state;
}

TEST(KeepAwakeTest, TheSystemStaysUpWhileItLives) {
  SetThreadExecutionState(ES_CONTINUOUS);
  {
    const kit::KeepAwake awake;
    EXPECT_EQ(standing() & (ES_CONTINUOUS | ES_SYSTEM_REQUIRED),
              static_cast<EXECUTION_STATE>(ES_CONTINUOUS | ES_SYSTEM_REQUIRED));
  }
  EXPECT_EQ(standing() & ES_SYSTEM_REQUIRED, 0u);
}

}  // namespace
