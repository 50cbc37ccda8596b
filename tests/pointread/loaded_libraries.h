// Pointread and the stand-in loaded at run time, as a program of another
// vendor loads them, for the calling convention tests. KIT_D2KDASK_FILE is
// the stand-in's file name (D2K-DASK.dll unless the build names it otherwise).
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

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
