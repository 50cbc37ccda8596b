#include "wavegrab/configurable/piece_form.h"

#include <algorithm>
#include <cstdint>

#include "wavegrab/configurable/piece_layout.h"
#include "wavegrab/configurable/piece_reader.h"
#include "wavegrab/procedure/kit_codes.h"
#include "wavegrab/procedure/step_chain.h"

namespace wavegrab {

namespace {

StepChain chain_of(const TrackedAcquisition& acquisition) {
  return StepChain(acquisition.api.daqmx != nullptr ? acquisition.api.daqmx->get_extended_error_info
                                                    : nullptr);
}

// The samples per channel the task has taken in the run: read or lost. A
// run's length counts both, in the task's time.
std::uint64_t samples_taken(const TrackedAcquisition& acquisition) {
  return acquisition.watch.samples_read.load() + acquisition.watch.samples_lost.load();
}

void end_run(TrackedAcquisition& acquisition, const ErrorRecord& record) {
  acquisition.finished = true;
  acquisition.ended = record;
}

}  // namespace

ErrorRecord open_pieces(TrackedAcquisition& acquisition, const RunApi& api) {
  acquisition.stage = TrackedAcquisition::Stage::kOpened;
  acquisition.api = api;
  StepChain chain = chain_of(acquisition);
  if (acquisition.watch.cancelled.load()) {
    chain.enter_own(kCancelled, "the acquisition was cancelled before it started");
  } else {
    acquisition.continuous = ContinuousReads(acquisition.settings);
    acquisition.task.open(api, acquisition.settings, chain);
    if (chain.failed()) acquisition.task.close(chain);
  }
  if (chain.failed()) end_run(acquisition, chain.record());
  return chain.record();
}

void end_refused_open(TrackedAcquisition& acquisition, const ErrorRecord& refusal) {
  if (!refusal.status || acquisition.finished) return;
  acquisition.stage = TrackedAcquisition::Stage::kOpened;
  end_run(acquisition, refusal);
}

PieceRead read_next_piece(TrackedAcquisition& acquisition, double wait_seconds, float64* data,
                          int32 capacity) {
  PieceRead piece;
  if (acquisition.stage != TrackedAcquisition::Stage::kOpened) {
    fill(piece.record, kInvalidHandle, "Wavegrab",
         "the acquisition was not opened by WavegrabOpen");
    return piece;
  }
  if (acquisition.finished) {
    piece.record = acquisition.ended;
    piece.finished = true;
    return piece;
  }
  const int32 channels = acquisition.settings.channels;
  if (data == nullptr) {
    fill(piece.record, kInvalidArgument, "Wavegrab", "no array for the piece (NULL)");
    return piece;
  }
  if (capacity < channels) {
    fill(piece.record, kCapacity, "Wavegrab",
         "the piece has no room for one scan of every channel");
    return piece;
  }
  const RunSettings& settings = acquisition.settings;
  const std::uint64_t length = run_length(settings);  // 0: no end
  const auto room = static_cast<std::uint64_t>(capacity / channels);
  const auto scans =
      static_cast<int32>(length == 0 ? room : std::min(room, length - samples_taken(acquisition)));
  StepChain chain = chain_of(acquisition);
  const PieceSource source{&acquisition.api,
                           acquisition.task.handle(),
                           settings.rate,
                           channels,
                           settings.samples_per_channel,
                           without_end(settings) ? &acquisition.continuous : nullptr};
  const PiecesRead read = read_pieces(source, PieceLayout::by_scan(data, channels), scans,
                                      wait_seconds, false, acquisition.watch, chain);
  piece.record = chain.record();
  piece.scans = read.scans;
  if (read.ended || (length != 0 && samples_taken(acquisition) >= length)) {
    end_run(acquisition, piece.record);
  }
  piece.finished = acquisition.finished;
  return piece;
}

ErrorRecord close_pieces(TrackedAcquisition& acquisition) {
  StepChain chain = chain_of(acquisition);
  acquisition.task.close(chain);
  return chain.record();
}

}  // namespace wavegrab
