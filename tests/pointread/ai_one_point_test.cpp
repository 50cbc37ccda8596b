// AI_OnePoint against the simulated card driver: which driver calls it makes,
// in which order and with which arguments, what it makes of their results,
// and what ends up at `voltage`.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pointread.h"
#include "simulated_driver.h"

namespace {

// What the caller's variable holds before the call; the driver never writes it.
constexpr double kGuard = -12345.0;

struct OnePointCase {
  const char* name;
  const char* fail;  // D2KSIM_FAIL
  std::uint16_t cardNumber;
  std::uint16_t channel;
  std::int32_t result;
  std::vector<std::string> trace;
  double voltage;
};

// Channel 3's first reading is code 613, its second 640 (see the README's waveform).
const double kChannel3First = volts_of_code(613);
const double kChannel3Second = volts_of_code(640);

const std::vector<OnePointCase> kCases = {
    {"Success",
     "",
     0,
     3,
     1,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 0",
      "D2K_AI_VReadChannel(0, 3, &) -> 0", "D2K_Release_Card(0) -> 0"},
     kChannel3First},
    {"RegistrationRefused",
     "D2K_Register_Card=-3",
     0,
     3,
     0,
     {"D2K_Register_Card(5, 0) -> -3"},
     kGuard},
    {"ConfigurationRefused",
     "D2K_AI_CH_Config=-7",
     0,
     3,
     0,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> -7",
      "D2K_Release_Card(0) -> 0"},
     kGuard},
    {"ReadingRefused",
     "D2K_AI_VReadChannel=-15",
     0,
     3,
     0,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 0",
      "D2K_AI_VReadChannel(0, 3, &) -> -15", "D2K_Release_Card(0) -> 0"},
     kGuard},
    {"PositiveConfigurationIsSuccess",
     "D2K_AI_CH_Config=2",
     0,
     3,
     1,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 2",
      "D2K_AI_VReadChannel(0, 3, &) -> 0", "D2K_Release_Card(0) -> 0"},
     kChannel3First},
    // The driver has stored a value before it answers 1; what is left is its.
    {"PositiveReadingIsFailure",
     "D2K_AI_VReadChannel=1",
     0,
     3,
     0,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 0",
      "D2K_AI_VReadChannel(0, 3, &) -> 1", "D2K_Release_Card(0) -> 0"},
     kChannel3First},
    {"CardIdFromTheRegistration",
     "D2K_Register_Card=9",
     0,
     3,
     1,
     {"D2K_Register_Card(5, 0) -> 9", "D2K_AI_CH_Config(9, 3, 1) -> 0",
      "D2K_AI_VReadChannel(9, 3, &) -> 0", "D2K_Release_Card(9) -> 0"},
     kChannel3First},
    {"ReleaseResultNotExamined",
     "D2K_Release_Card=-4",
     0,
     3,
     1,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 0",
      "D2K_AI_VReadChannel(0, 3, &) -> 0", "D2K_Release_Card(0) -> -4"},
     kChannel3First},
    {"UnknownCardNumber", "", 4, 3, 0, {"D2K_Register_Card(5, 4) -> -2"}, kGuard},
    {"ChannelOutOfRange",
     "",
     0,
     64,
     0,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 64, 1) -> -6",
      "D2K_Release_Card(0) -> 0"},
     kGuard},
    {"HighestCardNumberAndChannel",
     "",
     65535,
     65535,
     0,
     {"D2K_Register_Card(5, 65535) -> -2"},
     kGuard},
};

// Parameterised cases show by name.
void PrintTo(const OnePointCase& c, std::ostream* out) { *out << c.name; }

class OnePoint : public testing::TestWithParam<OnePointCase> {};

TEST_P(OnePoint, CallsTheDriverAndPassesOnOnlySuccess) {
  const OnePointCase& c = GetParam();
  const SimulatedCardDriver driver(c.fail);
  double voltage = kGuard;
  EXPECT_EQ(AI_OnePoint(c.cardNumber, c.channel, &voltage), c.result);
  EXPECT_EQ(driver.trace_lines(), c.trace);
  EXPECT_EQ(voltage, c.voltage);
}

INSTANTIATE_TEST_SUITE_P(Pointread, OnePoint, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pointread, TwoCallsInARowEachRegisterAndRelease) {
  const SimulatedCardDriver driver;
  double first = kGuard;
  double second = kGuard;
  EXPECT_EQ(AI_OnePoint(0, 3, &first), 1);
  EXPECT_EQ(AI_OnePoint(0, 3, &second), 1);
  const std::vector<std::string> once = {
      "D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 0",
      "D2K_AI_VReadChannel(0, 3, &) -> 0", "D2K_Release_Card(0) -> 0"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(driver.trace_lines(), twice);
  EXPECT_EQ(first, kChannel3First);
  EXPECT_EQ(second, kChannel3Second);
}

TEST(Pointread, CallAfterAFailedOneStartsAfresh) {
  const SimulatedCardDriver driver("D2K_AI_CH_Config=-7@1");
  double voltage = kGuard;
  EXPECT_EQ(AI_OnePoint(0, 3, &voltage), 0);
  EXPECT_EQ(voltage, kGuard);
  EXPECT_EQ(AI_OnePoint(0, 3, &voltage), 1);
  EXPECT_EQ(voltage, kChannel3First);
  EXPECT_EQ(driver.trace_lines().size(), 7U);
}

// The library passes the address on untested; this driver refuses a null one.
TEST(Pointread, NullVoltageIsTheDriversToRefuse) {
  const SimulatedCardDriver driver;
  EXPECT_EQ(AI_OnePoint(0, 3, nullptr), 0);
  EXPECT_EQ(driver.trace_lines(), (std::vector<std::string>{
                                      "D2K_Register_Card(5, 0) -> 0",
                                      "D2K_AI_CH_Config(0, 3, 1) -> 0",
                                      "D2K_AI_VReadChannel(0, 3, NULL) -> -16",
                                      "D2K_Release_Card(0) -> 0",
                                  }));
}

}  // namespace
