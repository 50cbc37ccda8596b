// The simulated card driver on its own: the checks a real driver makes, the
// forced results, the trace and the waveform.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "d2kdask.h"
#include "error_codes.h"
#include "process_environment.h"
#include "simulated_driver.h"

namespace {

using namespace d2ksim;

// One driver call and the result it must give.
struct Step {
  // Deferred: the table of steps is built before any simulated driver is set up, so the driver
  // call must wait until the test invokes it.
  std::function<I16()> call;
  I16 expected;
};

// Takes the card number first and the type last, the reverse of D2K_Register_Card, so that the
// type can default. A non-negative `expected` is the card ID, not the card number: with cards "2,
// 7", Register(7, 0) means that card 7 gets ID 0. The lambda captures by copy because it outlives
// these parameters.
Step Register(U16 cardNumber, I16 expected, U16 cardType = DAQ_2204) {
  return {[=] { return D2K_Register_Card(cardType, cardNumber); }, expected};
}
Step Config(U16 cardId, U16 channel, I16 expected, U16 range = AD_B_10_V) {
  return {[=] { return D2K_AI_CH_Config(cardId, channel, range); }, expected};
}
// Checks the status only; the voltage is dropped here, and its values are checked by the waveform
// tests below.
Step Read(U16 cardId, U16 channel, I16 expected) {
  return {[=] {
            double voltage = 0.0;
            return D2K_AI_VReadChannel(cardId, channel, &voltage);
          },
          expected};
}
Step ReadNull(U16 cardId, U16 channel, I16 expected) {
  return {[=] { return D2K_AI_VReadChannel(cardId, channel, nullptr); }, expected};
}
// Takes the ID that registration gave, not the card number.
Step Release(U16 cardId, I16 expected) {
  return {[=] { return D2K_Release_Card(cardId); }, expected};
}

// One driver set-up and the calls made on it in order. `fail` is a comma-separated list of
// function=result, with an optional @n that limits the forced result to the nth call of that
// function.
struct ScriptCase {
  const char* name;
  const char* fail;
  // No value and an empty string differ: without a value card 0 can be registered, with "" even
  // card 0 is refused, as NoCardsConfigured shows.
  std::optional<std::string> cards;
  std::vector<Step> steps;
};

// Steps of a case share one driver, so each result depends on the steps before it. In
// LowestFreeCardId cards 0 and 1 take IDs 0 and 1, releasing ID 0 frees it, and card 2 then gets 0
// rather than 2.
const std::vector<ScriptCase> kScripts = {
    {"UnknownCardType", "", {}, {Register(0, kErrorUnknownCardType, 4)}},
    {"UnknownCardNumber", "", {}, {Register(1, kErrorInvalidCardNumber)}},
    {"NoCardsConfigured", "", "", {Register(0, kErrorInvalidCardNumber)}},
    {"ConfiguredCardNumbers",
     "",
     "2, 7",
     {Register(0, kErrorInvalidCardNumber), Register(7, 0), Register(2, 1), Release(0, 0),
      Release(1, 0)}},
    {"MalformedCardNumbersIgnored",
     "",
     "x,70000,-1,3",
     {Register(0, kErrorInvalidCardNumber), Register(3, 0), Release(0, 0)}},
    {"ChannelOutOfRange",
     "",
     {},
     {Register(0, 0), Config(0, 63, 0), Config(0, 64, kErrorInvalidIoChannel),
      Read(0, 64, kErrorInvalidIoChannel), Release(0, 0)}},
    {"UnknownRange",
     "",
     {},
     {Register(0, 0), Config(0, 0, kErrorInvalidAdRange, 2), Config(0, 0, kErrorInvalidAdRange, 0),
      Read(0, 0, kErrorChannelNotConfigured), Release(0, 0)}},
    {"CardIdNeverRegistered",
     "",
     {},
     {Config(3, 0, kErrorCardNotRegistered), Read(3, 0, kErrorCardNotRegistered),
      Release(3, kErrorCardNotRegistered)}},
    {"CardIdAfterRelease",
     "",
     {},
     {Register(0, 0), Config(0, 0, 0), Release(0, 0), Config(0, 0, kErrorCardNotRegistered),
      Read(0, 0, kErrorCardNotRegistered), Release(0, kErrorCardNotRegistered)}},
    {"UnconfiguredChannel",
     "",
     {},
     {Register(0, 0), Config(0, 1, 0), Read(0, 2, kErrorChannelNotConfigured), Read(0, 1, 0),
      Release(0, 0)}},
    {"ConfigurationEndsWithRelease",
     "",
     {},
     {Register(0, 0), Config(0, 1, 0), Release(0, 0), Register(0, 0),
      Read(0, 1, kErrorChannelNotConfigured), Release(0, 0)}},
    {"NullVoltagePointer",
     "",
     {},
     {Register(0, 0), Config(0, 0, 0), ReadNull(0, 0, kErrorNullVoltagePointer), Release(0, 0)}},
    {"RegisteredTwice",
     "",
     {},
     {Register(0, 0), Register(0, kErrorCardAlreadyRegistered), Release(0, 0), Register(0, 0),
      Release(0, 0)}},
    {"LowestFreeCardId",
     "",
     "0,1,2",
     {Register(0, 0), Register(1, 1), Release(0, 0), Register(2, 0), Release(0, 0), Release(1, 0)}},
    {"InjectedRegistrationError",
     "D2K_Register_Card=-3",
     {},
     {Register(0, -3), Config(0, 0, kErrorCardNotRegistered), Register(0, -3)}},
    {"InjectedOnNthCallOnly",
     "D2K_Register_Card=-3@2",
     {},
     {Register(0, 0), Release(0, 0), Register(0, -3), Register(0, 0), Release(0, 0)}},
    {"InjectedCardId",
     "D2K_Register_Card=7",
     {},
     {Register(0, 7), Config(7, 0, 0), Read(7, 0, 0), Config(0, 0, kErrorCardNotRegistered),
      Release(7, 0)}},
    {"InjectedCardIdStillChecksTheCard", "D2K_Register_Card=7", {}, {Register(3, -2)}},
    {"InjectedWarningLetsConfigurationWork",
     "D2K_AI_CH_Config=4",
     {},
     {Register(0, 0), Config(0, 5, 4), Read(0, 5, 0), Release(0, 0)}},
    {"ErrorOutranksInjectedWarning",
     "D2K_AI_CH_Config=4",
     {},
     {Config(0, 5, kErrorCardNotRegistered)}},
    {"InjectedReadResult",
     "D2K_AI_VReadChannel=2@1,D2K_AI_VReadChannel=-8@2",
     {},
     {Register(0, 0), Config(0, 0, 0), Read(0, 0, 2), Read(0, 0, -8), Read(0, 0, 0),
      Release(0, 0)}},
    {"InjectedReleaseErrorKeepsTheCard",
     "D2K_Release_Card=-4@1",
     {},
     {Register(0, 0), Release(0, -4), Register(0, kErrorCardAlreadyRegistered), Release(0, 0)}},
    {"SeveralFunctionsInjected",
     " D2K_AI_CH_Config = -7 , D2K_Release_Card=+3",
     {},
     {Register(0, 0), Config(0, 0, -7), Release(0, 3), Register(0, 0)}},
    {"MalformedInjectionsIgnored",
     "D2K_Open=-1,D2K_Register_Card,D2K_Register_Card=x,D2K_Register_Card=-1@0,"
     "D2K_Register_Card=40000,D2K_AI_CH_Config=-1@",
     {},
     {Register(0, 0), Config(0, 0, 0), Release(0, 0)}},
};

// Parameterised cases show by name.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class DriverScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(DriverScript, EachCallGivesItsResult) {
  const ScriptCase& script = GetParam();
  // Must exist before the first step runs and outlive the last, since the steps call the driver's
  // global functions and do not hold this object.
  const SimulatedCardDriver driver(script.fail, script.cards);
  for (std::size_t i = 0; i < script.steps.size(); ++i) {
    EXPECT_EQ(script.steps[i].call(), script.steps[i].expected) << "step " << i;
  }
  // Refused calls and forced results leave a trace line too, so the count equals the number of
  // steps whatever they returned.
  EXPECT_EQ(driver.TraceLines().size(), script.steps.size());
}

// The case name becomes the last part of the test's name, so it must be unique in the table and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(D2kdaskStandin, DriverScript, testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(D2kdaskStandin, ErrorCodesAreDistinctAndNegative) {
  const std::set<I16> codes = {kErrorUnknownCardType,       kErrorInvalidCardNumber,
                               kErrorTooManyCardRegistered, kErrorCardNotRegistered,
                               kErrorInvalidIoChannel,      kErrorInvalidAdRange,
                               kErrorChannelNotConfigured,  kErrorNullVoltagePointer,
                               kErrorCardAlreadyRegistered, kErrorSimulatorFault};
  // The set drops duplicates, so two codes with the same value would make it smaller than 10.
  EXPECT_EQ(codes.size(), 10U);
  // The set is ordered: if its largest code is below zero, so are the others. The sign matters
  // because zero and above mean success, a card ID or a warning.
  EXPECT_LT(*codes.rbegin(), 0);
}

TEST(D2kdaskStandin, AtMostThirtyTwoCardsRegisteredAtOnce) {
  std::string cards;
  // Gives 33 card numbers, 0 to 32, one more than can be registered at once.
  for (int number = 0; number <= 32; ++number) {
    cards += std::to_string(number) + ",";
  }
  const SimulatedCardDriver driver("", cards);
  for (U16 number = 0; number < 32; ++number) {
    // With nothing released in between, the lowest free ID equals the card number. The releases
    // below rely on this, hence ASSERT.
    ASSERT_EQ(D2K_Register_Card(DAQ_2204, number), static_cast<I16>(number));
  }
  // Card 32 is configured, so the refusal comes from the limit and not from the number; once ID 5
  // is free, the same call succeeds and gets 5.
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
  // Both arguments are bad and the type is judged first: the result is -1, where a bad number
  // alone gives -2. The trace must show 65535, not -1, for the unsigned arguments.
  D2K_Register_Card(65535, 65535);
  D2K_AI_CH_Config(0, 17, AD_B_10_V);
  D2K_AI_VReadChannel(0, 17, &voltage);
  D2K_AI_VReadChannel(0, 17, nullptr);
  D2K_Release_Card(0);
  // The voltage pointer appears only as & or NULL, which keeps the expected text independent of
  // the address.
  EXPECT_EQ(driver.TraceLines(), (std::vector<std::string>{
                                     "D2K_Register_Card(5, 0) -> 0",
                                     "D2K_Register_Card(65535, 65535) -> -1",
                                     "D2K_AI_CH_Config(0, 17, 1) -> 0",
                                     "D2K_AI_VReadChannel(0, 17, &) -> 0",
                                     "D2K_AI_VReadChannel(0, 17, NULL) -> -16",
                                     "D2K_Release_Card(0) -> 2",
                                 }));
}

TEST(D2kdaskStandin, ChangedVariablesStartAfresh) {
  SimulatedCardDriver driver("D2K_Register_Card=-3@2");
  ASSERT_EQ(D2K_Register_Card(DAQ_2204, 0), 0);
  // The same values again are no change: the count goes on, the card stays registered.
  test_support::set_variable("D2KSIM_FAIL", "D2K_Register_Card=-3@2");
  // This is the second call, so @2 applies; had the count started again, it would be the first and
  // the forced -3 would not come until the next one.
  EXPECT_EQ(D2K_Register_Card(DAQ_2204, 0), -3);
  // Clears both the registration and the count: card 0 can be registered again at once, and -3
  // comes back on the second call from here.
  driver.Restart();
  EXPECT_EQ(D2K_Register_Card(DAQ_2204, 0), 0);
  EXPECT_EQ(D2K_Register_Card(DAQ_2204, 0), -3);
  EXPECT_EQ(D2K_Release_Card(0), 0);
}

// Takes `count` readings of one channel, each under a registration of its own.
std::vector<double> Readings(U16 cardNumber, U16 channel, int count) {
  std::vector<double> readings;
  for (int i = 0; i < count; ++i) {
    // Registration and configuration are repeated for each reading because a release ends the
    // configuration. The waveform's position survives the release, so successive readings still
    // move along it.
    const I16 card = D2K_Register_Card(DAQ_2204, cardNumber);
    double voltage = 0.0;
    EXPECT_EQ(D2K_AI_CH_Config(static_cast<U16>(card), channel, AD_B_10_V), 0);
    EXPECT_EQ(D2K_AI_VReadChannel(static_cast<U16>(card), channel, &voltage), 0);
    EXPECT_EQ(D2K_Release_Card(static_cast<U16>(card)), 0);
    readings.push_back(voltage);
  }
  return readings;
}

TEST(D2kdaskStandin, WaveformFollowsTheDocumentedCodes) {
  const SimulatedCardDriver driver;
  // One reading more than a period, so that reading 256 can be compared with reading 0.
  const std::vector<double> channel0 = Readings(0, 0, 257);
  EXPECT_EQ(channel0[0], VoltsOfCode(205));
  EXPECT_EQ(channel0[64], VoltsOfCode(2048));
  EXPECT_EQ(channel0[128], VoltsOfCode(3890));
  EXPECT_EQ(channel0[256], channel0[0]);  // one period is 256 readings
  for (std::size_t i = 1; i < channel0.size(); ++i) {
    // Bounds the step between neighbours, including the one from reading 255 to 256, so the wave
    // has no jump where it repeats.
    EXPECT_LE(std::fabs(channel0[i] - channel0[i - 1]), 0.15) << "reading " << i;
  }
  // Channel 3 begins at its own code, 613, although channel 0 has already been read 257 times.
  // Channel 63 is the highest the driver accepts.
  EXPECT_EQ(Readings(0, 3, 2), (std::vector<double>{VoltsOfCode(613), VoltsOfCode(640)}));
  EXPECT_EQ(Readings(0, 63, 1), std::vector<double>{VoltsOfCode(1832)});
}

TEST(D2kdaskStandin, EachCardAndChannelCountsItsOwnReadings) {
  const SimulatedCardDriver driver("", "0,1");
  EXPECT_EQ(Readings(0, 3, 1), std::vector<double>{VoltsOfCode(613)});
  // Card 1 is registered alone and so gets ID 0, the ID card 0 had just before. Still reading 613
  // rather than 640 shows that the count belongs to the card number, not to the ID.
  EXPECT_EQ(Readings(1, 3, 1), std::vector<double>{VoltsOfCode(613)});
  EXPECT_EQ(Readings(0, 5, 1), std::vector<double>{VoltsOfCode(869)});
  // The second reading of card 0, channel 3: it moves on to 640, unaffected by the readings of
  // card 1 and channel 5 in between.
  EXPECT_EQ(Readings(0, 3, 1), std::vector<double>{VoltsOfCode(640)});
}

TEST(D2kdaskStandin, FailedReadingWritesNothingAndCountsNoReading) {
  const SimulatedCardDriver driver("D2K_AI_VReadChannel=-8@1");
  const I16 card = D2K_Register_Card(DAQ_2204, 0);
  ASSERT_EQ(D2K_AI_CH_Config(static_cast<U16>(card), 3, AD_B_10_V), 0);
  // A marker value; finding it unchanged after the failed call shows that nothing was written.
  double voltage = 99.0;
  EXPECT_EQ(D2K_AI_VReadChannel(static_cast<U16>(card), 3, &voltage), -8);
  EXPECT_EQ(voltage, 99.0);
  EXPECT_EQ(D2K_AI_VReadChannel(static_cast<U16>(card), 3, &voltage), 0);
  // The first code of channel 3, not the second, 640: the failed reading did not advance the
  // waveform.
  EXPECT_EQ(voltage, VoltsOfCode(613));
  EXPECT_EQ(D2K_Release_Card(static_cast<U16>(card)), 0);
}

}  // namespace
