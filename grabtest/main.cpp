// Grabtest: exercises the Wavegrab library end to end. It asks for a rate and
// a sample count, checks the library's status, runs one acquisition into its
// own array and lists every value of it. Every path ends with exit status 0.
#include <cstddef>
#include <cstdint>

#include "console/console_writer.h"
#include "console/number_reader.h"
#include "grabtest/listing_writer.h"
#include "shared/sample_array.h"
#include "shared/texts.h"
#include "wavegrab.h"

namespace {

constexpr std::int32_t kStatusTextSize = 2048;

}  // namespace

int main() {
  console::keep_running_without_reader();
  console::ConsoleWriter out;
  console::NumberReader in(console::NumberReader::standard_input());

  // Both answers come before the library is consulted; a failed read leaves
  // its value at 0 and the run goes on.
  double rate = 0.0;
  std::int32_t samplesPerChannel = 0;
  console::ask(out, in, kit::text::kGrabtestRatePrompt, rate);
  console::ask(out, in, kit::text::kGrabtestCountPrompt, samplesPerChannel);
  const std::int32_t len = samplesPerChannel;

  // Zeroed: elements the library does not write list as 0. No elements, no
  // array: the library then gets null.
  kit::SampleArray dataToRead =
      len > 0 ? kit::SampleArray(static_cast<std::size_t>(len), kit::SampleArray::Contents::kZeroed)
              : kit::SampleArray();
  if (!dataToRead.obtained()) {
    out.write(kit::text::kBufferUnavailable);
    out.line_end();
    return 0;
  }

  // The library's text is never shown; only the status decides.
  char statusText[kStatusTextSize] = {};
  const std::int32_t status = LVDLLStatus(statusText, kStatusTextSize, nullptr);
  if (status != 0) {
    out.write(kit::text::kDllLoadError);
    out.write_integer(status);
    out.line_end();
    return 0;
  }

  VoltBurst(rate, samplesPerChannel, dataToRead.data(), len);

  out.line_end();
  out.write(kit::text::kAcquiredDataHeading);
  out.line_end();
  grabtest::write_listing(out, dataToRead.data(), dataToRead.size());
  return 0;
}
