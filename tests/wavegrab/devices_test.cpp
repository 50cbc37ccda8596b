// WavegrabListDevices against several simulated device sets: the documented
// text form, the size rules, and a failing query's status and text.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using wavegrab_test::SimulatedAcquisitionDriver;
using wavegrab_test::Variables;

// The expected line for one device: name, product type, rate and channel list, separated by tabs.
// With 2 channels Dev1 gives "Dev1\tSimulated DAQ\t250000\tDev1/ai0, Dev1/ai1" and a newline. The
// rate comes in as text, so the table fixes its spelling and the test does no number formatting of
// its own.
std::string device_line(const std::string& name, const std::string& product,
                        const std::string& rate, int channels) {
  std::string line = name + "\t" + product + "\t" + rate + "\t";
  for (int n = 0; n < channels; ++n) {
    line += (n == 0 ? "" : ", ") + name + "/ai" + std::to_string(n);
  }
  return line + "\n";
}

struct DeviceCase {
  const char* name;
  Variables variables;
  std::string list;
};

const DeviceCase kDeviceCases[] = {
    {"default", {}, device_line("Dev1", "Simulated DAQ", "250000", 8)},
    {"none", {{"NISIM_DEVICES", ""}}, ""},
    {"two_with_a_product_type",
     {{"NISIM_DEVICES", "Dev1:2,Dev2:1:PCIe-6321"}},
     device_line("Dev1", "Simulated DAQ", "250000", 2) +
         device_line("Dev2", "PCIe-6321", "250000", 1)},
    {"spelling_order_and_blanks_kept",
     {{"NISIM_DEVICES", "cDAQ1Mod1:4: NI 9205 ,dev3:1"}},
     device_line("cDAQ1Mod1", "NI 9205", "250000", 4) +
         device_line("dev3", "Simulated DAQ", "250000", 1)},
    {"rate_in_its_shortest_form",
     {{"NISIM_DEVICES", "Dev1:1"}, {"NISIM_RATE_MAX", "12345.678"}},
     device_line("Dev1", "Simulated DAQ", "12345.678", 1)},
    {"large_rate_in_its_shortest_form",
     {{"NISIM_DEVICES", "Dev1:1"}, {"NISIM_RATE_MAX", "10000000"}},
     device_line("Dev1", "Simulated DAQ", "1e+07", 1)},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DeviceCase.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class DeviceList : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceList, OneLinePerDeviceInTheDocumentedForm) {
  const DeviceCase& c = GetParam();
  SimulatedAcquisitionDriver driver(c.variables);
  char text[256] = "unchanged";
  // A null buffer of size 0 asks for the size, NUL included. `text` starts as "unchanged", so the
  // empty text checked below must have been written by the call.
  const std::int32_t needed = WavegrabListDevices(nullptr, 0, text, sizeof text);
  EXPECT_EQ(needed, static_cast<std::int32_t>(c.list.size() + 1)) << text;
  EXPECT_STREQ(text, "");

  // Index size() takes the NUL, so the 'x' still at size() + 1 shows that the byte right after
  // `needed` was left alone.
  std::vector<char> list(c.list.size() + 8, 'x');
  EXPECT_EQ(WavegrabListDevices(list.data(), needed, text, sizeof text), 0) << text;
  EXPECT_EQ(std::string(list.data()), c.list);
  EXPECT_EQ(list[c.list.size() + 1], 'x');

  // An empty list needs 1 byte; one less would leave no room for the NUL that a short call must
  // write, so that case has no short call.
  if (needed > 1) {
    std::vector<char> short_list(list.size(), 'x');
    EXPECT_EQ(WavegrabListDevices(short_list.data(), needed - 1, text, sizeof text),
              WAVEGRAB_E_CAPACITY);
    EXPECT_EQ(std::string(text), "Wavegrab: the list needs " + std::to_string(needed) + " bytes");
    // A refused list leaves an empty string, not its first part: the byte after the NUL is still
    // the filler.
    EXPECT_EQ(short_list[0], '\0');
    EXPECT_EQ(short_list[1], 'x');
  }
  // The queries only: no task, no error text asked for.
  for (const auto& call : driver.calls()) {
    EXPECT_EQ(call.function.rfind("DAQmxGet", 0), 0u) << call.function;
    // This name starts with "DAQmxGet" too and would pass the prefix check, so it is ruled out by
    // itself.
    EXPECT_NE(call.function, "DAQmxGetExtendedErrorInfo");
  }
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, DeviceList, ::testing::ValuesIn(kDeviceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct QueryFault {
  const char* fault;
  std::int32_t status;
  const char* operation;
};

const QueryFault kQueryFaults[] = {
    {"DAQmxGetSysDevNames=-200220@1", -200220, "DAQmxGetSysDevNames"},
    {"DAQmxGetSysDevNames=-50150@2", -50150, "DAQmxGetSysDevNames"},
    {"DAQmxGetDevProductType=-200220@3", -200220, "DAQmxGetDevProductType"},
    {"DAQmxGetDevAIPhysicalChans=-200220@2", -200220, "DAQmxGetDevAIPhysicalChans"},
    {"DAQmxGetDevAIMaxSingleChanRate=-200220@2", -200220, "DAQmxGetDevAIMaxSingleChanRate"},
    // A warning keeps the list and is its status.
    {"DAQmxGetDevProductType=200013@2", 200013, "DAQmxGetDevProductType"},
    {"DAQmxGetDevAIMaxSingleChanRate=200013", 200013, "DAQmxGetDevAIMaxSingleChanRate"},
};

void PrintTo(const QueryFault& c, std::ostream* os) { *os << c.fault; }

class DeviceQueryFault : public ::testing::TestWithParam<QueryFault> {};

TEST_P(DeviceQueryFault, StatusAndTextOfTheFailingQuery) {
  const QueryFault& c = GetParam();
  SimulatedAcquisitionDriver driver({{"NISIM_DEVICES", "Dev1:1,Dev2:2"}, {"NISIM_FAIL", c.fault}});
  const std::string whole = device_line("Dev1", "Simulated DAQ", "250000", 1) +
                            device_line("Dev2", "Simulated DAQ", "250000", 2);
  // The filler makes the empty list expected after an error something the call has to write.
  std::vector<char> list(512, 'x');
  char text[2048];
  EXPECT_EQ(WavegrabListDevices(list.data(), 512, text, sizeof text), c.status);
  EXPECT_EQ(std::string(text).rfind(std::string(c.operation) + ": ", 0), 0u) << text;
  EXPECT_NE(std::string(text).find("Status Code: " + std::to_string(c.status)), std::string::npos)
      << text;
  // The sign decides: the positive 200013 must leave both devices' lines, a negative status no
  // line at all, even when the fault hits a later query.
  EXPECT_EQ(std::string(list.data()), c.status > 0 ? whole : "");
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, DeviceQueryFault, ::testing::ValuesIn(kQueryFaults));

TEST(WavegrabDeviceListArguments, NoBufferWithASizeRefused) {
  SimulatedAcquisitionDriver driver;
  char text[256];
  // NULL is accepted with size 0, as the size query above; with a size of 16 it is an argument
  // error.
  EXPECT_EQ(WavegrabListDevices(nullptr, 16, text, sizeof text), WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_STREQ(text, "Wavegrab: no buffer for the list (NULL)");
  char list[16];
  EXPECT_EQ(WavegrabListDevices(list, -1, nullptr, 0), WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_TRUE(driver.lines().empty());
}

}  // namespace
