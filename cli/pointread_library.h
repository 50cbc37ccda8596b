// Pointread, loaded only when a reading is asked for, so that the tool runs
// on a PC without the card driver: from the program's own folder by full
// path, else by the system's search; never from the current directory.
#pragma once

#include <cstdint>
#include <string>

#include "pointread.h"
#include "shared/pinned.h"

namespace cli {

using OnePointStatusFunction = int32_t(POINTREAD_CDECL*)(uint16_t, uint16_t, double*, int32_t*,
                                                         char*, int32_t);

class PointreadLibrary : kit::Pinned {
 public:
  PointreadLibrary();
  ~PointreadLibrary();

  // Null when the library could not be loaded or lacks the function;
  // `problem` then says why.
  OnePointStatusFunction one_point_status() const { return one_point_status_; }
  const std::string& problem() const { return problem_; }

 private:
  // Loads the library (on Windows its card driver first); false with
  // `problem_` set when it cannot.
  bool load();

  void* library_ = nullptr;
  void* card_driver_ = nullptr;  // Windows: loaded first, by full path
  OnePointStatusFunction one_point_status_ = nullptr;
  std::string problem_;
};

}  // namespace cli
