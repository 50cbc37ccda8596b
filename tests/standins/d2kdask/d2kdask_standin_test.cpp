// The simulated card driver on its own: the checks a real driver makes, the
// forced results, the trace and the waveform.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "drivers/d2kdask.h"
#include "standins/d2kdask/error_codes.h"
#include "tests/pointread/simulated_driver.h"
#include "tests/support/process_environment.h"

namespace {

using namespace d2ksim;

// One driver call and the result it must give.
struct Step {
  // The call is kept to be run later: the tables below are built at start-up, before a test has
  // set up its driver.
  std::function<I16()> call;
  I16 expected;
};

// A registration that succeeds returns the card id, 0 or above, so `expected` is either that id or
// a negative error. The lambdas here and in the next helpers capture by value because the helper's
// parameters are gone by the time the step runs.
Step register_card(U16 card_number, I16 expected, U16 card_type = DAQ_2204) {
  return {[=] { return D2K_Register_Card(card_type, card_number); }, expected};
}
Step configure(U16 card_id, U16 channel, I16 expected, U16 range = AD_B_10_V) {
  return {[=] { return D2K_AI_CH_Config(card_id, channel, range); }, expected};
}
Step read(U16 card_id, U16 channel, I16 expected) {
  return {[=] {
            double voltage = 0.0;
            return D2K_AI_VReadChannel(card_id, channel, &voltage);
          },
          expected};
}
Step read_null(U16 card_id, U16 channel, I16 expected) {
  return {[=] { return D2K_AI_VReadChannel(card_id, channel, nullptr); }, expected};
}
Step release(U16 card_id, I16 expected) {
  return {[=] { return D2K_Release_Card(card_id); }, expected};
}

// `cards` may have no value at all; in the scripts that leave it so, card 0 can be registered and
// card 1 is refused. The steps run in order against one driver, so each depends on what the
// earlier ones left behind.
struct ScriptCase {
  const char* name;
  const char* fail;
  std::optional<std::string> cards;
  std::vector<Step> steps;
};

// Unless a result is forced, registration gives the lowest free id: with cards "2, 7", registering
// 7 first gives id 0, then 2 gives id 1. Function=result@N forces only that function's Nth call,
// and without @N each call: in InjectedReadResult three reads give 2, -8 and 0. A forced negative
// result keeps the call from taking effect, so after a release forced to -4 the card is still
// registered. A forced positive one lets the call do its work, but a real error takes precedence
// over it.
const std::vector<ScriptCase> kScripts = {
    {"UnknownCardType", "", {}, {register_card(0, kErrorUnknownCardType, 4)}},
    {"UnknownCardNumber", "", {}, {register_card(1, kErrorInvalidCardNumber)}},
    {"NoCardsConfigured", "", "", {register_card(0, kErrorInvalidCardNumber)}},
    {"ConfiguredCardNumbers",
     "",
     "2, 7",
     {register_card(0, kErrorInvalidCardNumber), register_card(7, 0), register_card(2, 1),
      release(0, 0), release(1, 0)}},
    {"MalformedCardNumbersRefused",
     "",
     "x,70000,-1,3",
     {register_card(0, kErrorSettingsInvalid), register_card(3, kErrorSettingsInvalid),
      release(0, kErrorSettingsInvalid)}},
    {"ChannelOutOfRange",
     "",
     {},
     {register_card(0, 0), configure(0, 63, 0), configure(0, 64, kErrorInvalidIoChannel),
      read(0, 64, kErrorInvalidIoChannel), release(0, 0)}},
    {"UnknownRange",
     "",
     {},
     {register_card(0, 0), configure(0, 0, kErrorInvalidAdRange, 2),
      configure(0, 0, kErrorInvalidAdRange, 0), read(0, 0, kErrorChannelNotConfigured),
      release(0, 0)}},
    {"CardIdNeverRegistered",
     "",
     {},
     {configure(3, 0, kErrorCardNotRegistered), read(3, 0, kErrorCardNotRegistered),
      release(3, kErrorCardNotRegistered)}},
    {"CardIdAfterRelease",
     "",
     {},
     {register_card(0, 0), configure(0, 0, 0), release(0, 0),
      configure(0, 0, kErrorCardNotRegistered), read(0, 0, kErrorCardNotRegistered),
      release(0, kErrorCardNotRegistered)}},
    {"UnconfiguredChannel",
     "",
     {},
     {register_card(0, 0), configure(0, 1, 0), read(0, 2, kErrorChannelNotConfigured),
      read(0, 1, 0), release(0, 0)}},
    {"ConfigurationEndsWithRelease",
     "",
     {},
     {register_card(0, 0), configure(0, 1, 0), release(0, 0), register_card(0, 0),
      read(0, 1, kErrorChannelNotConfigured), release(0, 0)}},
    {"NullVoltagePointer",
     "",
     {},
     {register_card(0, 0), configure(0, 0, 0), read_null(0, 0, kErrorNullVoltagePointer),
      release(0, 0)}},
    {"RegisteredTwice",
     "",
     {},
     {register_card(0, 0), register_card(0, kErrorCardAlreadyRegistered), release(0, 0),
      register_card(0, 0), release(0, 0)}},
    {"LowestFreeCardId",
     "",
     "0,1,2",
     {register_card(0, 0), register_card(1, 1), release(0, 0), register_card(2, 0), release(0, 0),
      release(1, 0)}},
    {"InjectedRegistrationError",
     "D2K_Register_Card=-3",
     {},
     {register_card(0, -3), configure(0, 0, kErrorCardNotRegistered), register_card(0, -3)}},
    {"InjectedOnNthCallOnly",
     "D2K_Register_Card=-3@2",
     {},
     {register_card(0, 0), release(0, 0), register_card(0, -3), register_card(0, 0),
      release(0, 0)}},
    {"InjectedCardId",
     "D2K_Register_Card=7",
     {},
     {register_card(0, 7), configure(7, 0, 0), read(7, 0, 0),
      configure(0, 0, kErrorCardNotRegistered), release(7, 0)}},
    {"InjectedCardIdStillChecksTheCard", "D2K_Register_Card=7", {}, {register_card(3, -2)}},
    {"InjectedWarningLetsConfigurationWork",
     "D2K_AI_CH_Config=4",
     {},
     {register_card(0, 0), configure(0, 5, 4), read(0, 5, 0), release(0, 0)}},
    {"ErrorOutranksInjectedWarning",
     "D2K_AI_CH_Config=4",
     {},
     {configure(0, 5, kErrorCardNotRegistered)}},
    {"InjectedReadResult",
     "D2K_AI_VReadChannel=2@1,D2K_AI_VReadChannel=-8@2",
     {},
     {register_card(0, 0), configure(0, 0, 0), read(0, 0, 2), read(0, 0, -8), read(0, 0, 0),
      release(0, 0)}},
    {"InjectedReleaseErrorKeepsTheCard",
     "D2K_Release_Card=-4@1",
     {},
     {register_card(0, 0), release(0, -4), register_card(0, kErrorCardAlreadyRegistered),
      release(0, 0)}},
    {"SeveralFunctionsInjected",
     " D2K_AI_CH_Config = -7 , D2K_Release_Card=+3",
     {},
     {register_card(0, 0), configure(0, 0, -7), release(0, 3), register_card(0, 0)}},
    {"MalformedInjectionsRefused",
     "D2K_Open=-1,D2K_Register_Card,D2K_Register_Card=x,D2K_Register_Card=-1@0,"
     "D2K_Register_Card=40000,D2K_AI_CH_Config=-1@",
     {},
     {register_card(0, kErrorSettingsInvalid), configure(0, 0, kErrorSettingsInvalid),
      release(0, kErrorSettingsInvalid)}},
};

// Parameterised cases show by name.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class DriverScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(DriverScript, EachCallGivesItsResult) {
  const ScriptCase& script = GetParam();
  const SimulatedCardDriver driver(script.fail, script.cards);
  for (std::size_t i = 0; i < script.steps.size(); ++i) {
    EXPECT_EQ(script.steps[i].call(), script.steps[i].expected) << "step " << i;
  }
  // Refused calls are traced as well, so there is one line per step whatever the results were.
  EXPECT_EQ(driver.trace_lines().size(), script.steps.size());
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(D2kdaskStandin, DriverScript, testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// A setting that cannot be read as described, and the reason the trace gives.
struct MalformedCase {
  const char* name;
  const char* fail;
  const char* cards;
  const char* traced;  // what the trace line carries after the result
};

// Each row breaks one setting and leaves the other usable, except FirstProblemNamed, which breaks
// both: the trace then names D2KSIM_CARDS, so the cards are reported ahead of the forced results.
// The value is quoted whole, as "0,x", even where only one entry in it is wrong.
const MalformedCase kMalformed[] = {
    {"CardNotANumber", "", "0,x",
     R"(variable=D2KSIM_CARDS value="0,x" reason="a card number is not a whole number from 0 to 65535")"},
    {"CardBeyond16Bits", "", "70000",
     R"(variable=D2KSIM_CARDS value="70000" reason="a card number is not a whole number from 0 to 65535")"},
    {"NegativeCard", "", "-1",
     R"(variable=D2KSIM_CARDS value="-1" reason="a card number is not a whole number from 0 to 65535")"},
    {"EmptyCardEntry", "", "0,,1",
     R"(variable=D2KSIM_CARDS value="0,,1" reason="a card number is not a whole number from 0 to 65535")"},
    {"UnknownFunction", "D2K_Open=-1", "0",
     R"(variable=D2KSIM_FAIL value="D2K_Open=-1" reason="no driver function is named D2K_Open")"},
    {"NoResult", "D2K_Register_Card", "0",
     R"(variable=D2KSIM_FAIL value="D2K_Register_Card" reason="each entry is written Function=result or Function=result@N")"},
    {"ResultNotANumber", "D2K_Register_Card=x", "0",
     R"(variable=D2KSIM_FAIL value="D2K_Register_Card=x" reason="a result is not a 16-bit integer")"},
    {"ResultBeyond16Bits", "D2K_Register_Card=40000", "0",
     R"(variable=D2KSIM_FAIL value="D2K_Register_Card=40000" reason="a result is not a 16-bit integer")"},
    {"CallZero", "D2K_Register_Card=-1@0", "0",
     R"(variable=D2KSIM_FAIL value="D2K_Register_Card=-1@0" reason="the call after @ is not a number from 1 up")"},
    {"CallMissing", "D2K_AI_CH_Config=-1@", "0",
     R"(variable=D2KSIM_FAIL value="D2K_AI_CH_Config=-1@" reason="the call after @ is not a number from 1 up")"},
    {"FirstProblemNamed", "D2K_Open=-1", "x",
     R"(variable=D2KSIM_CARDS value="x" reason="a card number is not a whole number from 0 to 65535")"},
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedSetting : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSetting, RefusesEveryCallAndTracesWhatIsWrong) {
  const MalformedCase& c = GetParam();
  const SimulatedCardDriver driver(c.fail, std::string(c.cards));
  // 99.0 is a marker: finding it unchanged after the refused read shows that nothing was written
  // through the pointer.
  double voltage = 99.0;
  EXPECT_EQ(D2K_Register_Card(DAQ_2204, 0), kErrorSettingsInvalid);
  EXPECT_EQ(D2K_AI_CH_Config(0, 0, AD_B_10_V), kErrorSettingsInvalid);
  EXPECT_EQ(D2K_AI_VReadChannel(0, 0, &voltage), kErrorSettingsInvalid);
  EXPECT_EQ(voltage, 99.0);
  EXPECT_EQ(D2K_Release_Card(0), kErrorSettingsInvalid);
  // -98 is kErrorSettingsInvalid as the trace writes it. The same result and reason must follow
  // each of the four calls.
  const std::string traced = std::string(" -> -98 ") + c.traced;
  EXPECT_EQ(driver.trace_lines(), (std::vector<std::string>{
                                      "D2K_Register_Card(5, 0)" + traced,
                                      "D2K_AI_CH_Config(0, 0, 1)" + traced,
                                      "D2K_AI_VReadChannel(0, 0, &)" + traced,
                                      "D2K_Release_Card(0)" + traced,
                                  }));
}

INSTANTIATE_TEST_SUITE_P(D2kdaskStandin, MalformedSetting, testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(D2kdaskStandin, UsableSettingsAgainEndTheRefusal) {
  SimulatedCardDriver driver("", std::string("x"));
  EXPECT_EQ(D2K_Register_Card(DAQ_2204, 0), kErrorSettingsInvalid);
  // The variable changes while the same driver object stands, so the next call must notice it
  // without a restart(). The refused registration took no id: the card now gets 0.
  test_support::set_variable("D2KSIM_CARDS", "0");
  EXPECT_EQ(D2K_Register_Card(DAQ_2204, 0), 0);
  EXPECT_EQ(D2K_Release_Card(0), 0);
}

TEST(D2kdaskStandin, ErrorCodesAreDistinctAndNegative) {
  // A set drops duplicates, so the 11 codes listed leave 11 elements only if no two are equal. A
  // code added to the list raises the count below.
  const std::set<I16> codes = {
      kErrorUnknownCardType,      kErrorInvalidCardNumber,  kErrorTooManyCardRegistered,
      kErrorCardNotRegistered,    kErrorInvalidIoChannel,   kErrorInvalidAdRange,
      kErrorChannelNotConfigured, kErrorNullVoltagePointer, kErrorCardAlreadyRegistered,
      kErrorSettingsInvalid,      kErrorSimulatorFault};
  EXPECT_EQ(codes.size(), 11U);
  // The last element of an ordered set is its largest, so if that is below 0 they all are. A code
  // of 0 or more could be taken for a card id.
  EXPECT_LT(*codes.rbegin(), 0);
}

TEST(D2kdaskStandin, AtMostThirtyTwoCardsRegisteredAtOnce) {
  // Numbers 0 to 32 make 33 configured cards, one more than can be registered at a time.
  std::string cards = "0";
  for (int number = 1; number <= 32; ++number) {
    cards += "," + std::to_string(number);
  }
  const SimulatedCardDriver driver("", cards);
  for (U16 number = 0; number < 32; ++number) {
    ASSERT_EQ(D2K_Register_Card(DAQ_2204, number), static_cast<I16>(number));
  }
  // Card 32 is configured, so its number is not what is wrong: it is refused because all 32 ids
  // are taken. Releasing id 5 frees one, and the same card then gets id 5.
  EXPECT_EQ(D2K_Register_Card(DAQ_2204, 32), kErrorTooManyCardRegistered);
  EXPECT_EQ(D2K_Release_Card(5), 0);
  EXPECT_EQ(D2K_Register_Card(DAQ_2204, 32), 5);
  for (U16 id = 0; id < 32; ++id) {
    EXPECT_EQ(D2K_Release_Card(id), 0);
  }
}

TEST(D2kdaskStandin, TraceShowsArgumentsAsReceivedAndResults) {
  const SimulatedCardDriver driver("D2K_Release_Card=2");
  double voltage = 0.0;
  D2K_Register_Card(DAQ_2204, 0);
  // 65535 would read as -1 if it were taken as signed, so this call shows that arguments are
  // traced unsigned and results signed.
  D2K_Register_Card(65535, 65535);
  D2K_AI_CH_Config(0, 17, AD_B_10_V);
  D2K_AI_VReadChannel(0, 17, &voltage);
  // A pointer is traced as & or NULL, not as its address, so the expected lines are the same on
  // each run.
  D2K_AI_VReadChannel(0, 17, nullptr);
  D2K_Release_Card(0);
  EXPECT_EQ(driver.trace_lines(), (std::vector<std::string>{
                                      "D2K_Register_Card(5, 0) -> 0",
                                      "D2K_Register_Card(65535, 65535) -> -1",
                                      "D2K_AI_CH_Config(0, 17, 1) -> 0",
                                      "D2K_AI_VReadChannel(0, 17, &) -> 0",
                                      "D2K_AI_VReadChannel(0, 17, NULL) -> -16",
                                      "D2K_Release_Card(0) -> 2",
                                  }));
}

// A folder named in three scripts, which no single ANSI code page holds: the
// trace is written into it all the same.
TEST(D2kdaskStandin, TraceInAFolderOfAnyScript) {
  std::filesystem::path folder = test_support::fresh_temp_path("d2ksim");
  folder += std::filesystem::u8path(u8" 数据 측정 ข้อมูล");
  std::filesystem::create_directory(folder);
  const std::filesystem::path trace = folder / std::filesystem::u8path(u8"跟踪.trace");
  {
    // The driver's scope ends before the trace is read and the folder removed. The trace variable
    // is set after the driver is constructed and before the first call, so both lines go to this
    // file.
    const SimulatedCardDriver driver;
    test_support::set_path_variable("D2KSIM_TRACE", trace);
    D2K_Register_Card(DAQ_2204, 0);
    D2K_Release_Card(0);
  }
  std::vector<std::string> lines;
  {
    // The stream closes at the end of this block, because Windows does not normally delete a file
    // that is still open. Binary mode keeps a carriage return as part of the line, so the
    // comparison would show one.
    std::ifstream in(trace, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  std::filesystem::remove_all(folder);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"D2K_Register_Card(5, 0) -> 0", "D2K_Release_Card(0) -> 0"}));
}

TEST(D2kdaskStandin, ChangedVariablesStartAfresh) {
  SimulatedCardDriver driver("D2K_Register_Card=-3@2");
  ASSERT_EQ(D2K_Register_Card(DAQ_2204, 0), 0);
  // The same values again are no change: the count goes on, the card stays registered.
  test_support::set_variable("D2KSIM_FAIL", "D2K_Register_Card=-3@2");
  // This is the second registration, so it gives -3. Had setting the same text started a new
  // count, it would be the first again and give 0.
  EXPECT_EQ(D2K_Register_Card(DAQ_2204, 0), -3);
  // restart() clears the registrations along with the count: card 0 registers again with id 0
  // although it was not released.
  driver.restart();
  EXPECT_EQ(D2K_Register_Card(DAQ_2204, 0), 0);
  EXPECT_EQ(D2K_Register_Card(DAQ_2204, 0), -3);
  EXPECT_EQ(D2K_Release_Card(0), 0);
}

// Takes `count` readings of one channel, each under a registration of its own.
std::vector<double> readings_of(U16 card_number, U16 channel, int count) {
  std::vector<double> readings;
  for (int i = 0; i < count; ++i) {
    const I16 card = D2K_Register_Card(DAQ_2204, card_number);
    double voltage = 0.0;
    // These are EXPECTs because an ASSERT returns without a value, which a function with a result
    // does not allow. After a failure the loop goes on, so the result has `count` elements all the
    // same and callers may index it.
    EXPECT_EQ(D2K_AI_CH_Config(static_cast<U16>(card), channel, AD_B_10_V), 0);
    EXPECT_EQ(D2K_AI_VReadChannel(static_cast<U16>(card), channel, &voltage), 0);
    EXPECT_EQ(D2K_Release_Card(static_cast<U16>(card)), 0);
    readings.push_back(voltage);
  }
  return readings;
}

TEST(D2kdaskStandin, WaveformFollowsTheDocumentedCodes) {
  const SimulatedCardDriver driver;
  // 257 readings reach index 256, one past a full period, so the return to the start can be
  // checked. The release after each reading does not set the waveform back.
  const std::vector<double> channel0 = readings_of(0, 0, 257);
  EXPECT_EQ(channel0[0], volts_of_code(205));
  EXPECT_EQ(channel0[64], volts_of_code(2048));
  EXPECT_EQ(channel0[128], volts_of_code(3890));
  EXPECT_EQ(channel0[256], channel0[0]);  // one period is 256 readings
  // From code 205 at reading 0 to 3890 at reading 128 is 3685 codes in 128 steps, about 29 a step.
  // The bound catches a jump, also where the period starts again at index 256.
  for (std::size_t i = 1; i < channel0.size(); ++i) {
    EXPECT_LE(std::fabs(channel0[i] - channel0[i - 1]), 0.15) << "reading " << i;
  }
  // Channel 3 starts at its own code, 613, even after 257 readings of channel 0 on the same card.
  EXPECT_EQ(readings_of(0, 3, 2), (std::vector<double>{volts_of_code(613), volts_of_code(640)}));
  EXPECT_EQ(readings_of(0, 63, 1), std::vector<double>{volts_of_code(1832)});
}

TEST(D2kdaskStandin, EachCardAndChannelCountsItsOwnReadings) {
  const SimulatedCardDriver driver("", "0,1");
  EXPECT_EQ(readings_of(0, 3, 1), std::vector<double>{volts_of_code(613)});
  // Both cards get id 0 here, since each is released before the next is registered. Card 1 still
  // starts at 613, so readings are counted by card number, not by id.
  EXPECT_EQ(readings_of(1, 3, 1), std::vector<double>{volts_of_code(613)});
  EXPECT_EQ(readings_of(0, 5, 1), std::vector<double>{volts_of_code(869)});
  // The second reading of channel 3 on card 0 goes on to 640, unmoved by the readings of card 1
  // and channel 5 in between.
  EXPECT_EQ(readings_of(0, 3, 1), std::vector<double>{volts_of_code(640)});
}

TEST(D2kdaskStandin, FailedReadingWritesNothingAndCountsNoReading) {
  const SimulatedCardDriver driver("D2K_AI_VReadChannel=-8@1");
  const I16 card = D2K_Register_Card(DAQ_2204, 0);
  ASSERT_EQ(D2K_AI_CH_Config(static_cast<U16>(card), 3, AD_B_10_V), 0);
  double voltage = 99.0;
  EXPECT_EQ(D2K_AI_VReadChannel(static_cast<U16>(card), 3, &voltage), -8);
  EXPECT_EQ(voltage, 99.0);
  EXPECT_EQ(D2K_AI_VReadChannel(static_cast<U16>(card), 3, &voltage), 0);
  // Code 613 is the first reading of channel 3. Had the failed call counted as a reading, this one
  // would give 640.
  EXPECT_EQ(voltage, volts_of_code(613));
  EXPECT_EQ(D2K_Release_Card(static_cast<U16>(card)), 0);
}

}  // namespace
