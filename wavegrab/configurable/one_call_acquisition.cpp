#include "wavegrab/configurable/one_call_acquisition.h"

#include <cstddef>
#include <memory>
#include <new>

#include "wavegrab/configurable/driver_task.h"
#include "wavegrab/configurable/piece_reader.h"
#include "wavegrab/procedure/kit_codes.h"

namespace wavegrab {

int32 acquire_in_one_call(const RunApi& api, const RunSettings& settings, double timeout_seconds,
                          float64* data, AcquisitionWatch& watch, StepChain& chain,
                          ErrorRecord& closed) {
  // Room for one piece of every channel, for moving them into place; one
  // channel is read straight into place.
  const int32 piece = piece_scans(settings.rate, settings.samples_per_channel);
  std::unique_ptr<float64[]> scratch;
  if (settings.channels > 1) {
    scratch.reset(new (std::nothrow) float64[static_cast<std::size_t>(piece) * settings.channels]);
    if (!scratch) {
      chain.enter_own(kOutOfMemory, "no memory for a piece of the channels' samples");
      return 0;
    }
  }
  if (watch.cancelled.load()) {
    chain.enter_own(kCancelled, "the acquisition was cancelled before it started");
    return 0;
  }
  DriverTask task;
  task.open(api, settings, chain);
  int32 samples = 0;
  if (!chain.failed()) {
    const PieceSource source{&api, task.handle(), settings.rate, settings.channels,
                             settings.samples_per_channel};
    const PieceLayout layout = PieceLayout::by_channel(data, settings.channels,
                                                       settings.samples_per_channel, scratch.get());
    samples = read_pieces(source, layout, settings.samples_per_channel, timeout_seconds, true,
                          watch, chain)
                  .scans;
  }
  // A chain of its own: an error of the run would hide the stop's and the
  // clear's, which a close must tell.
  StepChain closing(api.daqmx->get_extended_error_info);
  task.close(closing);
  closed = closing.record();
  chain.enter_from(closed);
  return samples;
}

}  // namespace wavegrab
