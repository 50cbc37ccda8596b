/*
 * Takes each figure by a brief trial allocation or a system counter and prints them as one flushed
 * line.
 */
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>

#include "tests/lifecycle/footprint.h"

namespace {

// The descriptor that opendir holds is counted too, the same extra one in each call, so
// differences between footprints are unaffected.
unsigned long open_descriptors() {
  DIR* const folder = opendir("/proc/self/fd");
  if (folder == nullptr) return 0;
  unsigned long count = 0;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(folder);
  return count;
}

// The system hands out the lowest free number, so a descriptor left open below it raises the
// result.
unsigned long next_descriptor() {
  const int descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (descriptor >= 0) close(descriptor);
  return static_cast<unsigned long>(descriptor);
}

unsigned long next_thread_key() {
  pthread_key_t key = 0;
  if (pthread_key_create(&key, nullptr) != 0) return 0;
  pthread_key_delete(key);
  return key;
}

// uordblks leaves out blocks served by mmap; hblkhd adds them.
unsigned long heap_kib() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<unsigned long>((heap.uordblks + heap.hblkhd) / 1024);
}

}  // namespace

void print_footprint(long cycles) {
  std::printf("after %ld: descriptors=%lu next_handle=%lu tls=%lu memory_kib=%lu\n", cycles,
              open_descriptors(), next_descriptor(), next_thread_key(), heap_kib());
  std::fflush(stdout);
}
