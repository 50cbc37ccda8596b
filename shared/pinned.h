// A base for a class whose objects hold something tied to where they are (a
// lock, a thread, a loaded library, an open file, a scoped setting): such an
// object may be neither copied nor moved.
#pragma once

namespace kit {

class Pinned {
 public:
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;

 protected:
  Pinned() = default;
  ~Pinned() = default;
};

}  // namespace kit
