// Wavegrab's handles with many open: the time per WavegrabNew while 40,000
// are made, per WavegrabProgress on them in a scattered order, and per
// WavegrabClose of all of them in another. Each library named on the command
// line (one built before the handle table had its index, for one) is loaded
// side by side with the one beside this program, the rounds interleaved, the
// best of each kept; it prints the times and how many times the other takes.
// Exits with 1 when a library named is not at least 10 times slower in every
// call (so the one built here has lost its index).
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "wavegrab.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOpen = 40000;
constexpr int kRounds = 2;
constexpr double kLeast = 10.0;

struct Library {
  std::string path;
  decltype(&WavegrabNew) make = nullptr;
  decltype(&WavegrabProgress) progress = nullptr;
  decltype(&WavegrabClose) close = nullptr;
};

// Loaded apart from every other (RTLD_LOCAL), so that two builds of one
// library serve side by side; null members when it cannot be.
Library load(const std::string& path) {
  Library library{path};
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return library;
  }
  library.make = reinterpret_cast<decltype(&WavegrabNew)>(dlsym(module, "WavegrabNew"));
  library.progress =
      reinterpret_cast<decltype(&WavegrabProgress)>(dlsym(module, "WavegrabProgress"));
  library.close = reinterpret_cast<decltype(&WavegrabClose)>(dlsym(module, "WavegrabClose"));
  return library;
}

// Seconds per call of each kind.
struct PerCall {
  double make = 0.0;
  double progress = 0.0;
  double close = 0.0;
};

double seconds_per(Clock::time_point start, int calls) {
  return std::chrono::duration<double>(Clock::now() - start).count() / calls;
}

// One round; false when a call fails.
bool measure(const Library& library, PerCall& per_call) {
  std::vector<std::intptr_t> handles(kOpen, 0);
  auto start = Clock::now();
  for (std::intptr_t& handle : handles) {
    if (library.make(&handle) != 0) return false;
  }
  per_call.make = seconds_per(start, kOpen);
  std::mt19937 order(1);
  std::shuffle(handles.begin(), handles.end(), order);
  start = Clock::now();
  for (const std::intptr_t handle : handles) {
    std::int32_t samples = 0;
    if (library.progress(handle, &samples) != 0) return false;
  }
  per_call.progress = seconds_per(start, kOpen);
  std::shuffle(handles.begin(), handles.end(), order);
  start = Clock::now();
  for (const std::intptr_t handle : handles) {
    if (library.close(handle, nullptr, 0) != 0) return false;
  }
  per_call.close = seconds_per(start, kOpen);
  return true;
}

void keep_best(PerCall& best, const PerCall& round, bool first) {
  if (first) {
    best = round;
    return;
  }
  best.make = std::min(best.make, round.make);
  best.progress = std::min(best.progress, round.progress);
  best.close = std::min(best.close, round.close);
}

std::string beside_this_program(const char* program) {
  const std::string path = program;
  const std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) +
         "/libwavegrab.so.1";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Library> libraries = {load(beside_this_program(argv[0]))};
  for (int i = 1; i < argc; ++i) libraries.push_back(load(argv[i]));
  for (const Library& library : libraries) {
    if (library.make == nullptr || library.progress == nullptr || library.close == nullptr) {
      std::fprintf(stderr, "%s: not a Wavegrab library\n", library.path.c_str());
      return 1;
    }
  }
  std::vector<PerCall> best(libraries.size());
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t i = 0; i < libraries.size(); ++i) {
      PerCall per_call;
      if (!measure(libraries[i], per_call)) {
        std::fprintf(stderr, "%s: a call failed\n", libraries[i].path.c_str());
        return 1;
      }
      keep_best(best[i], per_call, round == 0);
    }
  }
  bool met = true;
  const PerCall& here = best[0];
  for (std::size_t i = 0; i < libraries.size(); ++i) {
    const PerCall& b = best[i];
    std::printf("%s, %d open: WavegrabNew %.3g us, WavegrabProgress %.3g us, WavegrabClose %.3g us",
                libraries[i].path.c_str(), kOpen, b.make * 1e6, b.progress * 1e6, b.close * 1e6);
    if (i > 0) {
      const PerCall ratio{b.make / here.make, b.progress / here.progress, b.close / here.close};
      std::printf(" (%.0f, %.0f and %.0f times this build's)", ratio.make, ratio.progress,
                  ratio.close);
      met = met && std::min({ratio.make, ratio.progress, ratio.close}) >= kLeast;
    }
    std::printf("\n");
  }
  return met ? 0 : 1;
}
