// VoltBurst: asks for a sample rate and a sample count, runs one finite
// acquisition on Dev1/ai0, reports the samples read or the driver's error
// text, and waits for Enter. Every path ends with exit status 0.
#include "console/console_writer.h"
#include "console/number_reader.h"
#include "shared/sample_array.h"
#include "shared/texts.h"
#include "voltburst/acquisition.h"

namespace {

void report_buffer_unavailable(console::ConsoleWriter& out) {
  out.line_end();
  out.write(kit::text::kBufferUnavailable);
  out.line_end();
}

void ask_for_enter(console::ConsoleWriter& out, console::NumberReader& in) {
  out.line_end();
  out.write(kit::text::kPressEnterToExit);
  out.line_end();
  // What followed the count on its line belongs to the answers, so only a
  // further line (or the end of input) ends the wait.
  in.read_byte_after_line();
}

}  // namespace

int main() {
  console::keep_running_without_reader();
  console::ConsoleWriter out;
  console::NumberReader in(console::NumberReader::standard_input());

  // A failed read leaves its value unset; both then stay 0 and the run goes on.
  float64 rate = 0.0;
  uInt32 count = 0;
  console::ask(out, in, kit::text::kVoltBurstRatePrompt, rate);
  console::ask(out, in, kit::text::kVoltBurstCountPrompt, count);

  // A buffer smaller than the count is never handed to the driver: without
  // the whole buffer the acquisition does not run at all.
  {
    kit::SampleArray buffer(count, kit::SampleArray::Contents::kUnset);
    if (buffer.obtained()) {
      voltburst::acquire_and_report(out, rate, buffer);
    } else {
      report_buffer_unavailable(out);
    }
  }  // the buffer is freed before the wait

  ask_for_enter(out, in);
  return 0;
}
