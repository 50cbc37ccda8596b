// Under wine: each export called as a program of another vendor calls it,
// through the build's convention (tests/support/convention_call.h): VoltBurst
// stdcall, the others cdecl (x64 has one convention for both). Each answer
// shows that every argument arrived where the convention puts it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

#include "standins/nicaiu/simulated_waveform.h"
#include "tests/support/convention_call.h"
#include "tests/support/documented_waveform.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using test_support::cdecl_call;
using test_support::ConventionCall;
using test_support::ConventionResult;
using test_support::stdcall_call;
using wavegrab_test::SimulatedAcquisitionDriver;

// Looks each export up by its plain name at run time, calls it with arguments listed in order and
// compares what comes back with exact expected values. Every call goes through call_export, which
// finds the function, makes the call, checks that the convention held and hands back the 32-bit
// result. The acquisition tests carry one handle from new_acquisition to its close, and settings
// builds the leading arguments that acquire and open share.
constexpr double kRate = 1000.0;
// A descending range: ai1 comes first in the results and ai0 second, so an export that sorted the
// channels would fail the sample checks.
constexpr char kChannels[] = "Dev1/ai1:0";

// Each lookup adds a reference to the library that is not given back, so the library and its open
// acquisitions stay in place from one call to the next. Null means that either the library or the
// name was not found.
const void* export_named(const char* name) {
  const HMODULE library = LoadLibraryA("Wavegrab.dll");
  return library == nullptr ? nullptr
                            : reinterpret_cast<const void*>(GetProcAddress(library, name));
}

// The export `name` called with `call`: the convention kept, its 32-bit result (EAX).
std::int32_t call_export(const char* name, const ConventionCall& call) {
  const void* const function = export_named(name);
  EXPECT_NE(function, nullptr) << name;
  // The expectation above does not end the function, so this return keeps a null pointer from
  // being called. The 1 also fails callers that expect a status of 0.
  if (function == nullptr) return 1;
  const ConventionResult result = call.call(function);
  EXPECT_EQ(result.broken, "") << name;
  return result.result32();
}

TEST(WavegrabCallingConvention, VoltBurstIsStdcall) {
  const SimulatedAcquisitionDriver driver;
  // Ten samples are asked for; the eleventh element stays 0.0 unless the export writes past len.
  double samples[11] = {};
  // rate, samplesPerChannel, dataToRead, len: one array element beyond len.
  call_export("VoltBurst", stdcall_call().number(kRate).int32(10).pointer(samples).int32(10));
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(samples[k], nisim::simulated_sample(0, k, kRate, -5.0, 5.0)) << "sample " << k;
  }
  EXPECT_EQ(samples[10], 0.0);
}

TEST(WavegrabCallingConvention, LVDLLStatusIsCdecl) {
  char text[64] = {};
  void* module = nullptr;
  // statusText, statusTextLen, runtimeModule
  EXPECT_EQ(
      call_export("LVDLLStatus", cdecl_call().pointer(text).int32(sizeof text).pointer(&module)),
      0);
  EXPECT_NE(text[0], '\0');
  // GetModuleHandleA finds only a module that is already loaded, so the pointer is compared with
  // the driver in this process and nothing is loaded by the check.
  EXPECT_EQ(module, reinterpret_cast<void*>(GetModuleHandleA("nicaiu.dll")));
}

// For the configurable exports, whose arguments from the fifth on come from
// the stack on x64 too, doubles among them: a new acquisition handle, or 0.
std::intptr_t new_acquisition() {
  std::intptr_t acquisition = 0;
  EXPECT_EQ(call_export("WavegrabNew", cdecl_call().pointer(&acquisition)), 0);
  return acquisition;
}

// handle, channels, terminalConfig, minVolts, maxVolts, rate, samplesPerChannel
ConventionCall settings(std::intptr_t acquisition) {
  // The list is returned by value, so each caller appends its own trailing arguments. The -1
  // travels as 32 set bits, which a signed 32-bit parameter reads as -1 again.
  return cdecl_call()
      .handle(acquisition)
      .pointer(kChannels)
      .int32(static_cast<std::uint32_t>(-1))
      .number(-5.0)
      .number(5.0)
      .number(kRate)
      .int32(10);
}

TEST(WavegrabCallingConvention, AcquireProgressAndCloseAreCdecl) {
  const SimulatedAcquisitionDriver driver;
  // Starts non-empty, so the empty text expected after the close must have been written by a call.
  char text[256] = "unchanged";
  const std::intptr_t acquisition = new_acquisition();
  ASSERT_NE(acquisition, 0);
  double data[20];
  std::int32_t samples = -1;
  const ConventionCall acquire = settings(acquisition)
                                     .number(-1.0)
                                     .pointer(data)
                                     .int32(20)
                                     .pointer(&samples)
                                     .pointer(text)
                                     .int32(sizeof text);
  EXPECT_EQ(call_export("WavegrabAcquire", acquire), 0) << text;
  // Fatal, because data has no initial values and the loop below may read it only if all 20
  // elements were filled.
  ASSERT_EQ(samples, 10);
  for (int c = 0; c < 2; ++c) {
    for (int k = 0; k < 10; ++k) {
      // Samples are grouped by channel: data[13] has c = 1 and k = 3, so it is sample 3 of ai0,
      // the second channel listed.
      EXPECT_EQ(data[c * 10 + k], test_support::documented_sample(1 - c, k, kRate, 5.0))
          << "channel " << c << ", sample " << k;
    }
  }
  std::int32_t progress = -1;
  EXPECT_EQ(call_export("WavegrabProgress", cdecl_call().handle(acquisition).pointer(&progress)),
            0);
  // Progress counts samples per channel, hence 10 and not the 20 values stored.
  EXPECT_EQ(progress, 10);
  const ConventionCall close = cdecl_call().handle(acquisition).pointer(text).int32(sizeof text);
  EXPECT_EQ(call_export("WavegrabClose", close), 0);
  EXPECT_STREQ(text, "");
}

TEST(WavegrabCallingConvention, OpenReadCancelAndCloseAreCdecl) {
  const SimulatedAcquisitionDriver driver;
  char text[256] = "unchanged";
  const std::intptr_t acquisition = new_acquisition();
  ASSERT_NE(acquisition, 0);
  EXPECT_EQ(call_export("WavegrabOpen", settings(acquisition).pointer(text).int32(sizeof text)), 0)
      << text;
  double piece[8];
  std::int32_t scans = -1;
  std::int32_t finished = -1;
  // The list holds addresses, not results, so the same object serves for the read after the cancel
  // and overwrites scans, finished and text.
  const ConventionCall read = cdecl_call()
                                  .handle(acquisition)
                                  .number(-1.0)
                                  .pointer(piece)
                                  .int32(8)
                                  .pointer(&scans)
                                  .pointer(&finished)
                                  .pointer(text)
                                  .int32(sizeof text);
  EXPECT_EQ(call_export("WavegrabRead", read), 0) << text;
  // Room for 8 values holds 4 scans of 2 channels. The run has 10 scans, so the read succeeds
  // without finishing it.
  ASSERT_EQ(scans, 4);
  EXPECT_EQ(finished, 0);
  for (int k = 0; k < 8; ++k) {
    // Values are interleaved by scan here: piece[5] has k % 2 = 1 and k / 2 = 2, so it is ai0 in
    // scan 2.
    EXPECT_EQ(piece[k], test_support::documented_sample(1 - k % 2, k / 2, kRate, 5.0)) << k;
  }
  EXPECT_EQ(call_export("WavegrabCancel", cdecl_call().handle(acquisition)), 0);
  // A cancel leaves the handle valid: the next read reports it and marks the run finished, and the
  // handle still has to be closed.
  EXPECT_EQ(call_export("WavegrabRead", read), WAVEGRAB_E_CANCELLED);
  EXPECT_EQ(finished, 1);
  EXPECT_STREQ(text, "Wavegrab: the acquisition was cancelled");
  EXPECT_EQ(call_export("WavegrabClose",
                        cdecl_call().handle(acquisition).pointer(text).int32(sizeof text)),
            0);
}

TEST(WavegrabCallingConvention, ChannelDeviceAndVersionExportsAreCdecl) {
  const SimulatedAcquisitionDriver driver;
  char text[256] = "unchanged";
  char names[64];
  std::int32_t count = -1;
  const ConventionCall expand =
      cdecl_call().pointer(kChannels).pointer(names).int32(sizeof names).pointer(&count);
  EXPECT_EQ(call_export("WavegrabExpandChannels", expand), 0);
  EXPECT_STREQ(names, "Dev1/ai1, Dev1/ai0");
  EXPECT_EQ(count, 2);
  char list[512];
  const ConventionCall list_devices =
      cdecl_call().pointer(list).int32(sizeof list).pointer(text).int32(sizeof text);
  EXPECT_EQ(call_export("WavegrabListDevices", list_devices), 0) << text;
  // Searching backwards from position 0 can match only at the start, so this tests that the list
  // begins with Dev1 and a tab.
  EXPECT_EQ(std::string(list).rfind("Dev1\t", 0), 0u) << list;
  char version[16];
  // The result is the version packed into one number, two decimal digits each for minor and patch:
  // 1.2.3 would give 10203.
  EXPECT_EQ(call_export("WavegrabVersion", cdecl_call().pointer(version).int32(sizeof version)),
            WAVEGRAB_VERSION_MAJOR * 10000 + WAVEGRAB_VERSION_MINOR * 100 + WAVEGRAB_VERSION_PATCH);
  EXPECT_STREQ(version, WAVEGRAB_VERSION_STRING);
}

// handle, name, then the value and the error text.
ConventionCall named(std::intptr_t acquisition, const char* name) {
  return cdecl_call().handle(acquisition).pointer(name);
}

TEST(WavegrabCallingConvention, SettingsExportsAreCdecl) {
  const SimulatedAcquisitionDriver driver;
  char text[256] = "unchanged";
  const std::intptr_t run = new_acquisition();
  const std::intptr_t started = new_acquisition();
  ASSERT_NE(run, 0);
  ASSERT_NE(started, 0);
  for (const std::intptr_t acquisition : {run, started}) {
    EXPECT_EQ(
        call_export(
            "WavegrabSetText",
            named(acquisition, "channels").pointer(kChannels).pointer(text).int32(sizeof text)),
        0)
        << text;
    for (const auto& [name, value] :
         {std::pair<const char*, double>{"rate", kRate}, {"samples", 10.0}}) {
      EXPECT_EQ(
          call_export("WavegrabSetNumber",
                      named(acquisition, name).number(value).pointer(text).int32(sizeof text)),
          0)
          << text;
    }
  }
  double count = -1;
  EXPECT_EQ(
      call_export("WavegrabGetNumber",
                  named(run, "channel_count").pointer(&count).pointer(text).int32(sizeof text)),
      0);
  EXPECT_EQ(count, 2.0);
  char names[64];
  EXPECT_EQ(call_export("WavegrabGetText", named(run, "channel_names")
                                               .pointer(names)
                                               .int32(sizeof names)
                                               .pointer(text)
                                               .int32(sizeof text)),
            0);
  EXPECT_STREQ(names, "Dev1/ai1, Dev1/ai0");
  char list[512];
  EXPECT_EQ(
      call_export("WavegrabListSettings",
                  cdecl_call().pointer(list).int32(sizeof list).pointer(text).int32(sizeof text)),
      0);
  EXPECT_EQ(std::string(list).rfind("channels\ttext\t\trw\n", 0), 0u) << list;

  double data[20];
  std::int32_t samples = -1;
  EXPECT_EQ(
      call_export(
          "WavegrabRun",
          cdecl_call().handle(run).pointer(data).int32(20).pointer(&samples).pointer(text).int32(
              sizeof text)),
      0)
      << text;
  ASSERT_EQ(samples, 10);
  for (int c = 0; c < 2; ++c) {
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(data[c * 10 + k], test_support::documented_sample(1 - c, k, kRate, 10.0))
          << "channel " << c << ", sample " << k;
    }
  }
  EXPECT_EQ(
      call_export("WavegrabStart", cdecl_call().handle(started).pointer(text).int32(sizeof text)),
      0)
      << text;
  for (const std::intptr_t acquisition : {run, started}) {
    EXPECT_EQ(call_export("WavegrabClose",
                          cdecl_call().handle(acquisition).pointer(text).int32(sizeof text)),
              0);
  }
}

}  // namespace
