// The trace reader on lines of both stand-ins and on lines that are no call.
#include "tests/support/trace_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace test_support {
namespace {

// One line and the parts expected from it; the fields after `line` mirror those of TraceCall.
struct ReadCase {
  std::string line;
  std::string function;
  std::vector<std::string> args;
  long long status;
  std::map<std::string, std::string> outputs;
};

TEST(TraceLine, ReadsEveryPart) {
  // Quoted text must come back with its quotes and escapes untouched, and a comma or an escaped
  // quote inside it must not end the argument. An empty quoted argument still counts as one, while
  // F() has none.
  const ReadCase cases[] = {
      {R"(DAQmxCreateTask("", &) -> 0 task=T1)",
       "DAQmxCreateTask",
       {R"("")", "&"},
       0,
       {{"task", "T1"}}},
      {R"(DAQmxCreateAIVoltageChan(T1, "Dev1/ai0", "", -1, -10, 10, 10348, NULL) -> 0)",
       "DAQmxCreateAIVoltageChan",
       {"T1", R"("Dev1/ai0")", R"("")", "-1", "-10", "10", "10348", "NULL"},
       0,
       {}},
      {R"(DAQmxCreateTask("Burst \"A\", 2", &) -> -200089 task=0)",
       "DAQmxCreateTask",
       {R"("Burst \"A\", 2")", "&"},
       -200089,
       {{"task", "0"}}},
      {R"(DAQmxReadAnalogF64(T2, -1, 2.5, 0, &, 100, &, NULL) -> -200284 read=25)",
       "DAQmxReadAnalogF64",
       {"T2", "-1", "2.5", "0", "&", "100", "&", "NULL"},
       -200284,
       {{"read", "25"}}},
      {R"(DAQmxGetExtendedErrorInfo(&, 40) -> 0 text="Device id=x.\nThe \"statu")",
       "DAQmxGetExtendedErrorInfo",
       {"&", "40"},
       0,
       {{"text", R"("Device id=x.\nThe \"statu")"}}},
      {"DAQmxStopTask(0xabc0) -> -200088", "DAQmxStopTask", {"0xabc0"}, -200088, {}},
      {"D2K_Register_Card(5, 0) -> 7", "D2K_Register_Card", {"5", "0"}, 7, {}},
      {"D2K_AI_VReadChannel(0, 3, &) -> -58", "D2K_AI_VReadChannel", {"0", "3", "&"}, -58, {}},
      {"F() -> 1", "F", {}, 1, {}},
  };
  for (const ReadCase& c : cases) {
    const auto call = parse_trace_line(c.line);
    // Ends the test at the first line that does not parse, because the checks below dereference
    // the result.
    ASSERT_TRUE(call) << c.line;
    EXPECT_EQ(call->function, c.function) << c.line;
    EXPECT_EQ(call->args, c.args) << c.line;
    EXPECT_EQ(call->status, c.status) << c.line;
    EXPECT_EQ(call->outputs, c.outputs) << c.line;
  }
}

// Each line breaks the format at one point. A space after the status promises an output, so "0 "
// fails for want of a key, "0 =3" for an empty key and "0  read=3" because the key would start
// with a space. In the last line two calls run together, and the status "0DAQmxStopTask(0)" is not
// a whole number.
TEST(TraceLine, RefusesWhatIsNoWholeCall) {
  const char* const lines[] = {
      "",
      "DAQmxStopTask",
      "DAQmxStopTask(0)",
      "DAQmxStopTask(0) -> ",
      "DAQmxStopTask(0) -> x",
      "DAQmxStopTask(0) -> 12x",
      "DAQmxStopTask(0) -> -",
      "DAQmxStopTask(0) -> 0 ",
      "DAQmxStopTask(0) -> 0 read",
      "DAQmxStopTask(0) -> 0 =3",
      "DAQmxStopTask(0) -> 0  read=3",
      R"(DAQmxCreateTask("open, &) -> 0)",
      R"(DAQmxGetExtendedErrorInfo(&, 8) -> 0 text="open)",
      "DAQmxStop Task(0) -> 0",
      "(0) -> 0",
      "DAQmxStopTask(0) -> 0DAQmxStopTask(0) -> 0",
  };
  for (const char* line : lines) EXPECT_FALSE(parse_trace_line(line)) << line;
}

TEST(TraceLine, OutputOfAbsentKeyIsEmpty) {
  const auto call = parse_trace_line("DAQmxReadAnalogF64(T1) -> 0 read=3");
  ASSERT_TRUE(call);
  EXPECT_EQ(output_of(*call, "read"), "3");
  // A quoted empty output would come back as two quote characters, so it stays distinct from an
  // absent one.
  EXPECT_EQ(output_of(*call, "task"), "");
}

}  // namespace
}  // namespace test_support
