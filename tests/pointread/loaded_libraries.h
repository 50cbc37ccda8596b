// Pointread and the stand-in loaded at run time, as a program of another
// vendor loads them, for the calling convention tests of both bitnesses, and
// the calls their cases must leave in the stand-in's trace. KIT_D2KDASK_FILE
// is the stand-in's file name (D2K-DASK.dll unless the build names it
// otherwise).
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

// AI_OnePoint(0, 3, ...) on the default card.
inline const std::vector<std::string> kOnePointCalls = {
    "D2K_Register_Card(5, 0) -> 0",
    "D2K_AI_CH_Config(0, 3, 1) -> 0",
    "D2K_AI_VReadChannel(0, 3, &) -> 0",
    "D2K_Release_Card(0) -> 0",
};
// AI_OnePointStatus(0, 3, ...) with D2KSIM_FAIL D2K_AI_CH_Config=-7.
inline const std::vector<std::string> kFailedConfigurationCalls = {
    "D2K_Register_Card(5, 0) -> 0",
    "D2K_AI_CH_Config(0, 3, 1) -> -7",
    "D2K_Release_Card(0) -> 0",
};
// The driver's four functions called directly: a registration, a refused
// channel 64, a read of a channel never configured, the release.
inline const std::vector<std::string> kDriverFunctionCalls = {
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
  HMODULE pointread_ = nullptr;
  HMODULE driver_ = nullptr;
};
