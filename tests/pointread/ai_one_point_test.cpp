// AI_OnePoint against the simulated card driver: which driver calls it makes,
// in which order and with which arguments, what it makes of their results,
// and what ends up at `voltage`.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pointread.h"
#include "tests/pointread/simulated_driver.h"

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
  // What AI_OnePointStatus tells besides: the failed step's result and name.
  std::int32_t driverStatus;
  const char* step;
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
     kChannel3First,
     0,
     ""},
    {"RegistrationRefused",
     "D2K_Register_Card=-3",
     0,
     3,
     0,
     {"D2K_Register_Card(5, 0) -> -3"},
     kGuard,
     -3,
     "D2K_Register_Card"},
    {"ConfigurationRefused",
     "D2K_AI_CH_Config=-7",
     0,
     3,
     0,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> -7",
      "D2K_Release_Card(0) -> 0"},
     kGuard,
     -7,
     "D2K_AI_CH_Config"},
    {"ReadingRefused",
     "D2K_AI_VReadChannel=-15",
     0,
     3,
     0,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 0",
      "D2K_AI_VReadChannel(0, 3, &) -> -15", "D2K_Release_Card(0) -> 0"},
     kGuard,
     -15,
     "D2K_AI_VReadChannel"},
    {"PositiveConfigurationIsSuccess",
     "D2K_AI_CH_Config=2",
     0,
     3,
     1,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 2",
      "D2K_AI_VReadChannel(0, 3, &) -> 0", "D2K_Release_Card(0) -> 0"},
     kChannel3First,
     0,
     ""},
    // The driver has stored a value before it answers 1; what is left is its.
    {"PositiveReadingIsFailure",
     "D2K_AI_VReadChannel=1",
     0,
     3,
     0,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 0",
      "D2K_AI_VReadChannel(0, 3, &) -> 1", "D2K_Release_Card(0) -> 0"},
     kChannel3First,
     1,
     "D2K_AI_VReadChannel"},
    {"CardIdFromTheRegistration",
     "D2K_Register_Card=9",
     0,
     3,
     1,
     {"D2K_Register_Card(5, 0) -> 9", "D2K_AI_CH_Config(9, 3, 1) -> 0",
      "D2K_AI_VReadChannel(9, 3, &) -> 0", "D2K_Release_Card(9) -> 0"},
     kChannel3First,
     0,
     ""},
    {"ReleaseResultNotExamined",
     "D2K_Release_Card=-4",
     0,
     3,
     1,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 3, 1) -> 0",
      "D2K_AI_VReadChannel(0, 3, &) -> 0", "D2K_Release_Card(0) -> -4"},
     kChannel3First,
     0,
     ""},
    {"UnknownCardNumber",
     "",
     4,
     3,
     0,
     {"D2K_Register_Card(5, 4) -> -2"},
     kGuard,
     -2,
     "D2K_Register_Card"},
    {"ChannelOutOfRange",
     "",
     0,
     64,
     0,
     {"D2K_Register_Card(5, 0) -> 0", "D2K_AI_CH_Config(0, 64, 1) -> -6",
      "D2K_Release_Card(0) -> 0"},
     kGuard,
     -6,
     "D2K_AI_CH_Config"},
    {"HighestCardNumberAndChannel",
     "",
     65535,
     65535,
     0,
     {"D2K_Register_Card(5, 65535) -> -2"},
     kGuard,
     -2,
     "D2K_Register_Card"},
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

// The same calls and result, and also the reason: the failed step's result
// and name, 0 and "" after a success (written over what the caller left).
TEST_P(OnePoint, WithStatusAlsoTellsTheFailedStep) {
  const OnePointCase& c = GetParam();
  const SimulatedCardDriver driver(c.fail);
  double voltage = kGuard;
  std::int32_t status = 12345;
  char step[32] = "left by the caller";
  EXPECT_EQ(AI_OnePointStatus(c.cardNumber, c.channel, &voltage, &status, step, sizeof step),
            c.result);
  EXPECT_EQ(driver.trace_lines(), c.trace);
  EXPECT_EQ(voltage, c.voltage);
  EXPECT_EQ(status, c.driverStatus);
  EXPECT_STREQ(step, c.step);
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

// Each call tells its own reason: nothing is kept from the one before.
TEST(PointreadStatus, EachCallTellsItsOwnReason) {
  const SimulatedCardDriver driver("D2K_AI_VReadChannel=-15@1,D2K_Register_Card=-3@3");
  const struct {
    std::int32_t result;
    std::int32_t status;
    const char* step;
  } calls[] = {
      {0, -15, "D2K_AI_VReadChannel"}, {1, 0, ""}, {0, -3, "D2K_Register_Card"}, {1, 0, ""}};
  for (const auto& want : calls) {
    double voltage = kGuard;
    std::int32_t status = 12345;
    char step[32] = "x";
    EXPECT_EQ(AI_OnePointStatus(0, 3, &voltage, &status, step, sizeof step), want.result);
    EXPECT_EQ(status, want.status);
    EXPECT_STREQ(step, want.step);
  }
}

// The reason's out-parameters may be left out; a short buffer gets the name cut short.
TEST(PointreadStatus, TheReasonGoesOnlyWhereThereIsRoom) {
  const SimulatedCardDriver driver("D2K_AI_CH_Config=-7");
  double voltage = kGuard;
  EXPECT_EQ(AI_OnePointStatus(0, 3, &voltage, nullptr, nullptr, 0), 0);
  EXPECT_EQ(AI_OnePointStatus(0, 3, &voltage, nullptr, nullptr, 32), 0);
  std::int32_t status = 0;
  char step[8] = "abcdefg";
  EXPECT_EQ(AI_OnePointStatus(0, 3, &voltage, &status, step, 0), 0);
  EXPECT_STREQ(step, "abcdefg");
  EXPECT_EQ(status, -7);
  EXPECT_EQ(AI_OnePointStatus(0, 3, &voltage, &status, step, -1), 0);
  EXPECT_STREQ(step, "abcdefg");
  EXPECT_EQ(AI_OnePointStatus(0, 3, &voltage, &status, step, 5), 0);
  EXPECT_EQ(std::string(step, sizeof step), std::string("D2K_\0fg\0", sizeof step));
  EXPECT_EQ(driver.trace_lines().size(), 15U);  // five calls of three driver calls each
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
