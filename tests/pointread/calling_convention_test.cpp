// Under wine: Pointread and the stand-in as a program of another vendor loads
// them at run time and calls them, through the build's convention
// (tests/support/convention_call.h): Pointread's exports are cdecl, the
// driver's functions stdcall (x64 has one convention for both), each takes
// only the low 16 bits of a 16-bit argument, and the driver's 16-bit results
// come back in AX. KIT_D2KDASK_FILE is the stand-in's file name (D2K-DASK.dll
// unless the build names it otherwise).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pointread.h"
#include "tests/pointread/simulated_driver.h"
#include "tests/support/convention_call.h"

namespace {

using test_support::cdecl_call;
using test_support::ConventionCall;
using test_support::ConventionResult;
using test_support::stdcall_call;

// AI_OnePoint(0, 3, ...) on the default card.
const std::vector<std::string> kOnePointCalls = {
    "D2K_Register_Card(5, 0) -> 0",
    "D2K_AI_CH_Config(0, 3, 1) -> 0",
    "D2K_AI_VReadChannel(0, 3, &) -> 0",
    "D2K_Release_Card(0) -> 0",
};
// AI_OnePointStatus(0, 3, ...) with D2KSIM_FAIL D2K_AI_CH_Config=-7.
const std::vector<std::string> kFailedConfigurationCalls = {
    "D2K_Register_Card(5, 0) -> 0",
    "D2K_AI_CH_Config(0, 3, 1) -> -7",
    "D2K_Release_Card(0) -> 0",
};
// The driver's four functions called directly: a registration, a refused
// channel 64, a read of a channel never configured, the release.
const std::vector<std::string> kDriverFunctionCalls = {
    "D2K_Register_Card(5, 0) -> 0",
    "D2K_AI_CH_Config(0, 64, 1) -> -6",
    "D2K_AI_VReadChannel(0, 0, &) -> -15",
    "D2K_Release_Card(0) -> 0",
};

class LoadedLibraries : public testing::Test {
 protected:
  void SetUp() override {
    pointread_ = LoadLibraryA("Pointread.dll");
    driver_ = LoadLibraryA(KIT_D2KDASK_FILE);
    ASSERT_NE(pointread_, nullptr) << GetLastError();
    ASSERT_NE(driver_, nullptr) << GetLastError();
  }
  void TearDown() override {
    if (pointread_ != nullptr) {
      FreeLibrary(pointread_);
    }
    if (driver_ != nullptr) {
      FreeLibrary(driver_);
    }
  }
  // The function `name` of `library`, as a caller binds it by name.
  static const void* function(HMODULE library, const char* name) {
    return reinterpret_cast<const void*>(GetProcAddress(library, name));
  }
  HMODULE pointread_ = nullptr;
  HMODULE driver_ = nullptr;
};

TEST_F(LoadedLibraries, AiOnePointIsCdeclAndTakesTheLow16BitsOfItsNumbers) {
  const SimulatedCardDriver driver;
  const void* const ai_one_point = function(pointread_, "AI_OnePoint");
  ASSERT_NE(ai_one_point, nullptr);
  double voltage = 0.0;
  const ConventionResult call = cdecl_call().int16(0).int16(3).pointer(&voltage).call(ai_one_point);
  EXPECT_EQ(call.broken, "");
  EXPECT_EQ(call.result32(), 1);
  EXPECT_EQ(voltage, volts_of_code(613));
  EXPECT_EQ(driver.trace_lines(), kOnePointCalls);
}

// AI_OnePointStatus's fifth and sixth arguments come from the stack on x64 too.
TEST_F(LoadedLibraries, TheStatusAndVersionExportsAreCdecl) {
  const SimulatedCardDriver driver("D2K_AI_CH_Config=-7");
  const void* const status_export = function(pointread_, "AI_OnePointStatus");
  const void* const version_export = function(pointread_, "PointreadVersion");
  ASSERT_NE(status_export, nullptr);
  ASSERT_NE(version_export, nullptr);
  double voltage = 0.0;
  std::int32_t status = 0;
  char step[32] = "";
  const ConventionResult reading = cdecl_call()
                                       .int16(0)
                                       .int16(3)
                                       .pointer(&voltage)
                                       .pointer(&status)
                                       .pointer(step)
                                       .int32(sizeof step)
                                       .call(status_export);
  EXPECT_EQ(reading.broken, "");
  EXPECT_EQ(reading.result32(), 0);
  EXPECT_EQ(status, -7);
  EXPECT_STREQ(step, "D2K_AI_CH_Config");
  EXPECT_EQ(driver.trace_lines(), kFailedConfigurationCalls);
  char text[16] = "";
  const ConventionResult version =
      cdecl_call().pointer(text).int32(sizeof text).call(version_export);
  EXPECT_EQ(version.broken, "");
  EXPECT_EQ(version.result32(), POINTREAD_VERSION_MAJOR * 10000 + POINTREAD_VERSION_MINOR * 100 +
                                    POINTREAD_VERSION_PATCH);
  EXPECT_STREQ(text, POINTREAD_VERSION_STRING);
}

TEST_F(LoadedLibraries, DriverFunctionsAreStdcallWith16BitResults) {
  const SimulatedCardDriver driver;
  double voltage = 0.0;
  const struct {
    const char* name;
    ConventionCall call;
    std::int16_t result;
  } cases[] = {
      {"D2K_Register_Card", stdcall_call().int16(5).int16(0), 0},
      {"D2K_AI_CH_Config", stdcall_call().int16(0).int16(64).int16(1), -6},
      {"D2K_AI_VReadChannel", stdcall_call().int16(0).int16(0).pointer(&voltage), -15},
      {"D2K_Release_Card", stdcall_call().int16(0), 0},
  };
  for (const auto& c : cases) {
    const void* const driver_function = function(driver_, c.name);
    ASSERT_NE(driver_function, nullptr) << c.name;
    const ConventionResult result = c.call.call(driver_function);
    EXPECT_EQ(result.broken, "") << c.name;
    EXPECT_EQ(result.result16(), c.result) << c.name;
  }
  EXPECT_EQ(driver.trace_lines(), kDriverFunctionCalls);
}

}  // namespace
