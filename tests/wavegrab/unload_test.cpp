// Wavegrab.dll loaded and unloaded over and over, each time with results kept
// by the loading thread (still alive at the unload) and by a thread that has
// ended: an unload leaves no heap behind, and a new load starts with no
// result. (The thread-local slot is freed too; the count of free slots is
// not checked here, since the C++ run-time's thread support takes one per
// load that it never gives back.)
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "drivers/callconv.h"
#include "tests/wavegrab/simulated_driver.h"

namespace {

using VoltBurstFn = void(KIT_STDCALL*)(double, std::int32_t, double*, std::int32_t);
using VoltBurstResultFn = std::int32_t(KIT_CDECL*)(char*, std::int32_t);

// Well below the process's 1088 thread-local slots.
constexpr int kLoads = 200;

// Through void*: a cast between the two function types draws a warning.
template <class Function>
Function find(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

struct Exports {
  VoltBurstFn burst;
  VoltBurstResultFn result;
};

// A count the driver refuses, so that the kept record holds an error.
DWORD WINAPI refused_call(LPVOID parameter) {
  const auto* exports = static_cast<const Exports*>(parameter);
  exports->burst(1000.0, 0, nullptr, 0);
  char source[64];
  return exports->result(source, sizeof source) < 0 ? 0 : 1;
}

TEST(WavegrabUnload, LeavesNoHeapBehindAndStartsAfresh) {
  wavegrab_test::SimulatedAcquisitionDriver driver;
  // Held throughout, so that only Wavegrab's own loads and unloads are counted.
  const HMODULE held_driver = LoadLibraryA("nicaiu.dll");
  ASSERT_NE(held_driver, nullptr);
  // Once first, for what the C run-time sets up at a first load.
  FreeLibrary(LoadLibraryA("Wavegrab.dll"));
  const DWORD heaps = GetProcessHeaps(0, nullptr);

  ::testing::internal::CaptureStderr();
  for (int load = 0; load < kLoads; ++load) {
    const HMODULE library = LoadLibraryA("Wavegrab.dll");
    ASSERT_NE(library, nullptr) << "load " << load;
    Exports exports{find<VoltBurstFn>(library, "VoltBurst"),
                    find<VoltBurstResultFn>(library, "VoltBurstResult")};
    ASSERT_NE(exports.burst, nullptr);
    ASSERT_NE(exports.result, nullptr);

    char source[64] = "not written";
    ASSERT_EQ(exports.result(source, sizeof source), 0) << "load " << load;
    ASSERT_STREQ(source, "");
    exports.burst(1000.0, 0, nullptr, 0);
    ASSERT_LT(exports.result(source, sizeof source), 0);

    const HANDLE thread = CreateThread(nullptr, 0, refused_call, &exports, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    DWORD refused = 1;
    GetExitCodeThread(thread, &refused);
    CloseHandle(thread);
    ASSERT_EQ(refused, 0u) << "load " << load;

    ASSERT_TRUE(FreeLibrary(library));
  }
  ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(GetProcessHeaps(0, nullptr), heaps);
  FreeLibrary(held_driver);
}

}  // namespace
