// The device queries: what each configured device reports (names, product
// types, analog-input channels, largest rate), how the text getters answer
// a size query and buffers of every size, and what they leave untouched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/standins/nicaiu/support.h"

namespace nicaiu_test {
namespace {

// Compares what the device queries report with what each group of settings should give. The text
// getters share the TextCall shape; answer_of runs one on a buffer of a chosen size, and answers
// asks for the size first and then for the text. Devices walks through kSetups and feeds the
// reported channels and rate back into a task, while TextGetters and DeviceTextGetters try sizes
// and bad arguments on kGetters under one fixed setting. RateGetter covers the query that returns
// a number. Settings have to be in place before the queries they are meant to affect.
struct Device {
  const char* asked_as;  // the name the query passes
  const char* product;
  std::string channels;
  double rate;
};

// A group of settings with the answers it should produce. With no devices the loop over them does
// nothing, and only the empty list of names is checked.
struct DeviceSetup {
  const char* name;
  std::vector<std::pair<const char*, const char*>> env;
  const char* names;
  std::vector<Device> devices;
};

// GoogleTest finds this by argument type and prints the name in its messages; without it the
// parameter would appear as raw bytes.
void PrintTo(const DeviceSetup& setup, std::ostream* out) { *out << setup.name; }

// Builds the list in the driver's format: "Big" and 2 give "Big/ai0, Big/ai1". A count of 0 gives
// an empty string.
std::string channel_list(const std::string& device, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i > 0 ? ", " : "") + device + "/ai" + std::to_string(i);
  return list;
}

// The rows also pin how an entry is split. Spaces around an entry and before its product type are
// dropped while inner ones stay, and only the first two colons separate fields, so
// Big:256:Simulated:256 has the product type Simulated:256.
const DeviceSetup kSetups[] = {
    {"Defaults",
     {},
     "Dev1",
     {{"Dev1", "Simulated DAQ",
       "Dev1/ai0, Dev1/ai1, Dev1/ai2, Dev1/ai3, Dev1/ai4, Dev1/ai5, Dev1/ai6, Dev1/ai7",
       250000.0}}},
    {"ProductTypesBesideTheDefault",
     {{"NISIM_DEVICES", "Dev1:2, PXI1Slot2:3:PXIe-6363 ,USB:1:  NI USB-6009 (BNC)"}},
     "Dev1, PXI1Slot2, USB",
     {{"Dev1", "Simulated DAQ", "Dev1/ai0, Dev1/ai1", 250000.0},
      // Matched ignoring case; answered in the device's own spelling.
      {"pxi1slot2", "PXIe-6363", "PXI1Slot2/ai0, PXI1Slot2/ai1, PXI1Slot2/ai2", 250000.0},
      {"USB", "NI USB-6009 (BNC)", "USB/ai0", 250000.0}}},
    {"TheLargestRateIsTheConfiguredOne",
     {{"NISIM_DEVICES", "Dev2:4:PCIe-6321"}, {"NISIM_RATE_MAX", "1000.5"}},
     "Dev2",
     {{"Dev2", "PCIe-6321", "Dev2/ai0, Dev2/ai1, Dev2/ai2, Dev2/ai3", 1000.5}}},
    {"TheMostChannels",
     {{"NISIM_DEVICES", "Big:256:Simulated:256"}},
     "Big",
     {{"Big", "Simulated:256", channel_list("Big", 256), 250000.0}}},
    {"NoDevice", {{"NISIM_DEVICES", ""}}, "", {}},
};

// The three text getters as one shape: a device (ignored by the list of
// devices), the buffer and its size.
using TextCall = std::function<int32(const char* device, char* data, uInt32 size)>;

// Drops the device argument, so the one getter that takes none fits the common shape.
int32 names_call(const char*, char* data, uInt32 size) { return DAQmxGetSysDevNames(data, size); }

// Binds the device, since text_answer expects a callable that takes only a buffer and its size.
TextAnswer answer_of(const TextCall& call, const char* device, uInt32 size) {
  return text_answer([&](char* data, uInt32 n) { return call(device, data, n); }, size);
}
TextAnswer device_names(uInt32 size) { return answer_of(names_call, nullptr, size); }
TextAnswer product_type(const char* device, uInt32 size) {
  return answer_of(DAQmxGetDevProductType, device, size);
}
TextAnswer physical_channels(const char* device, uInt32 size) {
  return answer_of(DAQmxGetDevAIPhysicalChans, device, size);
}

// A size query, then a buffer of exactly that size.
::testing::AssertionResult answers(const std::function<TextAnswer(uInt32)>& getter,
                                   const std::string& want) {
  // A size of 0 makes the getter return the bytes needed, including the NUL, as a positive status.
  // "Dev1" gives 5, and an empty list still gives 1.
  const TextAnswer size = getter(0);
  if (size.status != static_cast<int32>(want.size() + 1)) {
    return ::testing::AssertionFailure() << "size query gave " << size.status;
  }
  // The buffer has exactly the size just reported. Comparing the bytes with the NUL included
  // catches a text that fits but is not terminated.
  const TextAnswer got = getter(static_cast<uInt32>(want.size() + 1));
  if (got.status != 0 || got.bytes != want + '\0') {
    return ::testing::AssertionFailure() << "status " << got.status << ", text \"" << got.text()
                                         << "\" instead of \"" << want << "\"";
  }
  return ::testing::AssertionSuccess();
}

class Devices : public DriverTest, public ::testing::WithParamInterface<DeviceSetup> {};

TEST_P(Devices, ReportWhatTheSettingsGive) {
  const DeviceSetup& setup = GetParam();
  // Set before the first query of the test, so that every answer below comes from this row.
  for (const auto& [name, value] : setup.env) env_.set(name, value);
  EXPECT_TRUE(answers(device_names, setup.names));
  for (const Device& d : setup.devices) {
    EXPECT_TRUE(answers([&d](uInt32 n) { return product_type(d.asked_as, n); }, d.product))
        << d.asked_as;
    EXPECT_TRUE(answers([&d](uInt32 n) { return physical_channels(d.asked_as, n); }, d.channels))
        << d.asked_as;
    double rate = 0.0;
    EXPECT_EQ(DAQmxGetDevAIMaxSingleChanRate(d.asked_as, &rate), 0) << d.asked_as;
    // An exact comparison is right here: the rate is handed through from the setting or the
    // default, and 1000.5 has an exact binary form.
    EXPECT_EQ(rate, d.rate) << d.asked_as;
    // The channel list is itself a channel list a task takes, and the rate one it runs at.
    Task task;
    // Each device gets its own task, destroyed at the end of the pass. The list goes back
    // unchanged, so for Big all 256 channels have to be accepted.
    EXPECT_EQ(task.voltage(d.channels.c_str()), 0) << error_text();
    // The reported rate is used as it is, which shows that the upper limit itself is allowed.
    EXPECT_EQ(task.timing(rate, 10), 0);
    EXPECT_EQ(DAQmxStartTask(task.handle()), 0) << error_text();
  }
}

INSTANTIATE_TEST_SUITE_P(Driver, Devices, ::testing::ValuesIn(kSetups),
                         [](const ::testing::TestParamInfo<DeviceSetup>& info) {
                           return std::string(info.param.name);
                         });

struct Getter {
  const char* name;
  TextCall call;
  std::string text;  // of Dev1 on "Dev1:2:PCI-6221, Dev2:1"

  // The size counts the terminating NUL: "PCI-6221" has 8 characters and needs 9 bytes.
  uInt32 needed() const { return static_cast<uInt32>(text.size() + 1); }
};

void PrintTo(const Getter& getter, std::ostream* out) { *out << getter.name; }

// The texts belong to the setting made in the TextGetters constructor and must change with it. The
// list of devices has to stay first, because kDeviceGetters skips exactly one entry.
const Getter kGetters[] = {
    {"DAQmxGetSysDevNames", names_call, "Dev1, Dev2"},
    {"DAQmxGetDevProductType", DAQmxGetDevProductType, "PCI-6221"},
    {"DAQmxGetDevAIPhysicalChans", DAQmxGetDevAIPhysicalChans, "Dev1/ai0, Dev1/ai1"},
};
// The getters of one device's text.
const Getter* const kDeviceGetters = kGetters + 1;

class TextGetters : public DriverTest, public ::testing::WithParamInterface<Getter> {
 protected:
  TextGetters() {
    env_.set("NISIM_DEVICES", "Dev1:2:PCI-6221, Dev2:1");
    DAQmxGetExtendedErrorInfo(nullptr, 0);
  }
  // Reads the getter from the running test's parameter, so it can be called only inside a
  // parameterised test.
  static TextAnswer answer(uInt32 size, const char* device = "Dev1") {
    return answer_of(GetParam().call, device, size);
  }
};

TEST_P(TextGetters, ASizeQueryWritesNothing) {
  // Provokes a known failure first, so there is an error text that the size query could disturb.
  EXPECT_EQ(DAQmxStopTask(nullptr), -200088);
  const std::string before = error_text();
  EXPECT_EQ(answer(0).status, static_cast<int32>(GetParam().needed()));
  // Not an error: the thread's error text stays as it was.
  EXPECT_EQ(error_text(), before);
}

TEST_P(TextGetters, TheWholeTextInABufferOfItsSizeOrLarger) {
  const uInt32 needed = GetParam().needed();
  // Covers the exact fit, one byte to spare and plenty of room. The longest text here needs 19
  // bytes, so 64 is larger than every needed size.
  for (const uInt32 size : {needed, needed + 1, uInt32{64}}) {
    const TextAnswer got = answer(size);
    EXPECT_EQ(got.status, 0) << size;
    EXPECT_EQ(got.text(), GetParam().text) << size;
    ASSERT_EQ(got.bytes[needed - 1], '\0') << size;
    // Nothing past the NUL.
    EXPECT_EQ(got.bytes.find_first_not_of('x', needed), std::string::npos) << size;
  }
}

TEST_P(TextGetters, ASmallerBufferGetsAnErrorAndNothingWritten) {
  const uInt32 needed = GetParam().needed();
  // One byte short and almost no room at all. The text must not be cut to fit, so even a single
  // missing byte leaves the buffer untouched.
  for (const uInt32 size : {needed - 1, uInt32{1}}) {
    const TextAnswer got = answer(size);
    EXPECT_EQ(got.status, -200228) << size;
    EXPECT_TRUE(got.untouched()) << got.bytes;
    const std::string text = error_text();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message comes first.
    EXPECT_EQ(text.rfind("Buffer is too small to fit the string.\n", 0), 0u) << text;
    EXPECT_NE(text.find("Function: " + std::string(GetParam().name)), std::string::npos) << text;
    EXPECT_NE(text.find("Buffer Size in Bytes: " + std::to_string(size)), std::string::npos);
    EXPECT_NE(text.find("Required Buffer Size in Bytes: " + std::to_string(needed)),
              std::string::npos)
        << text;
  }
}

TEST_P(TextGetters, ANullBufferWithASizeIsRefused) {
  // A null buffer is refused once a size is given with it; the size is 64 here, so this is not a
  // size query.
  EXPECT_EQ(GetParam().call("Dev1", nullptr, 64), -200604);
  EXPECT_NE(error_text().find("Parameter: data"), std::string::npos);
}

// A suite of its own, so that its test runs only with getters that take a device. The tests of
// TextGetters are not repeated for it.
class DeviceTextGetters : public TextGetters {};

TEST_P(DeviceTextGetters, AnUnknownOrNullDeviceIsRefusedEvenForTheSize) {
  // Size 0 is included because a size query must check the device as well: there is no length to
  // report for an unknown one.
  for (const uInt32 size : {uInt32{0}, uInt32{64}}) {
    const TextAnswer unknown = answer(size, "Dev3");
    EXPECT_EQ(unknown.status, -200220) << size;
    EXPECT_TRUE(unknown.untouched());
    const std::string text = error_text();
    EXPECT_NE(text.find("Device Specified: Dev3\nSuggested Device(s): Dev1, Dev2"),
              std::string::npos)
        << text;
    const TextAnswer null = answer(size, nullptr);
    EXPECT_EQ(null.status, -200604) << size;
    EXPECT_TRUE(null.untouched());
    EXPECT_NE(error_text().find("Parameter: device"), std::string::npos);
  }
}

std::string getter_name(const ::testing::TestParamInfo<Getter>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Driver, TextGetters, ::testing::ValuesIn(kGetters), getter_name);
// Starts at the second getter and runs to the end of kGetters, leaving out the list of devices,
// which ignores the device argument.
INSTANTIATE_TEST_SUITE_P(Driver, DeviceTextGetters,
                         ::testing::ValuesIn(kDeviceGetters, std::end(kGetters)), getter_name);

class RateGetter : public DriverTest {};

TEST_F(RateGetter, RefusesWhatItCannotAnswerAndLeavesTheRate) {
  ScopedEnv env{{"NISIM_DEVICES", "Dev1:2"}, {"NISIM_RATE_MAX", "5000"}};
  double rate = -1.0;
  EXPECT_EQ(DAQmxGetDevAIMaxSingleChanRate("Dev2", &rate), -200220);
  EXPECT_NE(error_text().find("Device Specified: Dev2\nSuggested Device(s): Dev1"),
            std::string::npos);
  EXPECT_EQ(DAQmxGetDevAIMaxSingleChanRate(nullptr, &rate), -200604);
  EXPECT_NE(error_text().find("Parameter: device"), std::string::npos);
  // Checked after both refusals, so neither the unknown nor the null device wrote to the result.
  EXPECT_EQ(rate, -1.0);
  EXPECT_EQ(DAQmxGetDevAIMaxSingleChanRate("Dev1", nullptr), -200604);
  // The parameter line has to be followed directly by the status line, so the text holds no device
  // line in between.
  EXPECT_NE(error_text().find("Parameter: data\nStatus Code: -200604"), std::string::npos);
  // The device name is matched ignoring case here too, and the rate is the configured 5000 in
  // place of the default.
  EXPECT_EQ(DAQmxGetDevAIMaxSingleChanRate("DEV1", &rate), 0);
  EXPECT_EQ(rate, 5000.0);
}

// A setting that cannot be read refuses the queries too, and says why.
TEST_F(RateGetter, AnUnusableSettingRefusesEveryQuery) {
  // The second colon announces a product type but none follows, which makes the whole setting
  // unusable and not just this entry.
  ScopedEnv env{{"NISIM_DEVICES", "Dev1:8:"}};
  double rate = -1.0;
  EXPECT_EQ(DAQmxGetDevAIMaxSingleChanRate("Dev1", &rate), -50150);
  EXPECT_EQ(rate, -1.0);
  EXPECT_EQ(device_names(64).status, -50150);
  // Even a size query is refused, as no length can be worked out from a setting that cannot be
  // read.
  EXPECT_EQ(product_type("Dev1", 0).status, -50150);
  EXPECT_EQ(physical_channels("Dev1", 64).status, -50150);
  EXPECT_NE(error_text().find("Function: DAQmxGetDevAIPhysicalChans\nVariable: NISIM_DEVICES"),
            std::string::npos);
}

}  // namespace
}  // namespace nicaiu_test
