// A host that drives one of the kit's libraries (a stand-in driver, Wavegrab
// or Pointread, or the fixture that throws) through the life cycles that host
// programs give them:
//
//   life_cycle_probe LIBRARY cycles N load|call
//       loads and unloads the library N times: `load` calls nothing, `call`
//       makes a call of each kind (success and error) in every cycle, in
//       every other cycle from a thread that ends only after the unload, as
//       a thread of a host's pool would. It prints what the process holds
//       after the first hundred cycles and after the last (footprint.h)
//   life_cycle_probe LIBRARY late-thread
//       a worker gets an error from the library and ends only after the
//       host has unloaded it; the process must then exit
//   life_cycle_probe LIBRARY exit-race
//       workers call without pause while main returns
//
// Exit status 0 when every call gave what it should; the caller's test judges
// the rest (the footprints, the process ending, the sanitizers' reports).
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <sched.h>

#include <thread>
#endif

#include "drivers/callconv.h"
#include "tests/lifecycle/footprint.h"
#include "tests/support/test_thread.h"

namespace {

#ifdef _WIN32
void* open_library(const char* path) { return LoadLibraryA(path); }
void* find(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
void close_library(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
void yield_now() { Sleep(0); }
struct Start {
  void (*body)(void*);
  void* argument;
};
DWORD WINAPI run_start(LPVOID start) {
  const Start run = *static_cast<Start*>(start);
  delete static_cast<Start*>(start);
  run.body(run.argument);
  return 0;
}
void start_detached(void (*body)(void*), void* argument) {
  const HANDLE thread = CreateThread(nullptr, 0, run_start, new Start{body, argument}, 0, nullptr);
  if (thread == nullptr) std::abort();
  CloseHandle(thread);
}
#else
void* open_library(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
void* find(void* library, const char* name) { return dlsym(library, name); }
void close_library(void* library) { dlclose(library); }
void yield_now() { sched_yield(); }
void start_detached(void (*body)(void*), void* argument) { std::thread(body, argument).detach(); }
#endif

template <class Function>
Function bound(void* library, const char* name) {
  void* const address = find(library, name);
  if (address == nullptr) {
    std::fprintf(stderr, "no %s\n", name);
    std::exit(2);
  }
  return reinterpret_cast<Function>(address);
}

// One library's calls: `succeeds` must succeed, `fails` must be refused.
struct Calls {
  bool (*succeeds)(void* library);
  bool (*fails)(void* library);
};

using CreateTaskFn = std::int32_t(KIT_STDCALL*)(const char*, void**);
using TaskFn = std::int32_t(KIT_STDCALL*)(void*);
using ErrorInfoFn = std::int32_t(KIT_STDCALL*)(char*, std::uint32_t);
using RegisterFn = std::int16_t(KIT_STDCALL*)(std::uint16_t, std::uint16_t);
using ConfigFn = std::int16_t(KIT_STDCALL*)(std::uint16_t, std::uint16_t, std::uint16_t);
using ReadFn = std::int16_t(KIT_STDCALL*)(std::uint16_t, std::uint16_t, double*);
using ReleaseFn = std::int16_t(KIT_STDCALL*)(std::uint16_t);
using VoltBurstFn = void(KIT_STDCALL*)(double, std::int32_t, double*, std::int32_t);
using OnePointFn = std::int32_t(KIT_CDECL*)(std::uint16_t, std::uint16_t, double*);

constexpr double kGuard = -1234.5;

const Calls kNicaiu = {
    [](void* l) {
      void* task = nullptr;
      return bound<CreateTaskFn>(l, "DAQmxCreateTask")("", &task) == 0 &&
             bound<TaskFn>(l, "DAQmxClearTask")(task) == 0;
    },
    // A start of no task: an error and its text, the calling thread's.
    [](void* l) {
      char text[64] = {};
      return bound<TaskFn>(l, "DAQmxStartTask")(nullptr) < 0 &&
             bound<ErrorInfoFn>(l, "DAQmxGetExtendedErrorInfo")(text, sizeof text) == 0 &&
             text[0] != '\0';
    },
};

const Calls kD2kdask = {
    [](void* l) {
      const std::int16_t card = bound<RegisterFn>(l, "D2K_Register_Card")(5, 0);
      double volts = 0.0;
      return card >= 0 && bound<ConfigFn>(l, "D2K_AI_CH_Config")(card, 3, 1) == 0 &&
             bound<ReadFn>(l, "D2K_AI_VReadChannel")(card, 3, &volts) == 0 &&
             bound<ReleaseFn>(l, "D2K_Release_Card")(card) == 0;
    },
    [](void* l) { return bound<RegisterFn>(l, "D2K_Register_Card")(1, 0) < 0; },
};

const Calls kWavegrab = {
    [](void* l) {
      double samples[4] = {kGuard, kGuard, kGuard, kGuard};
      bound<VoltBurstFn>(l, "VoltBurst")(1000.0, 4, samples, 4);
      return samples[3] != kGuard;
    },
    // A rate the device refuses: the driver's error, reported by the library.
    [](void* l) {
      double samples[4] = {kGuard, kGuard, kGuard, kGuard};
      bound<VoltBurstFn>(l, "VoltBurst")(1e9, 4, samples, 4);
      return samples[0] == kGuard;
    },
};

const Calls kPointread = {
    [](void* l) {
      double volts = kGuard;
      return bound<OnePointFn>(l, "AI_OnePoint")(0, 3, &volts) == 1 && volts != kGuard;
    },
    [](void* l) {
      double volts = kGuard;
      return bound<OnePointFn>(l, "AI_OnePoint")(0, 64, &volts) == 0;
    },
};

using ParseNumberFn = std::int32_t(KIT_CDECL*)(const char*, std::int32_t*);

const Calls kThrowing = {
    [](void* l) {
      std::int32_t value = 0;
      return bound<ParseNumberFn>(l, "parse_number")("42", &value) == 0 && value == 42;
    },
    // Refused through an exception thrown and caught inside the library.
    [](void* l) {
      std::int32_t value = 0;
      return bound<ParseNumberFn>(l, "parse_number")("volts", &value) == -1;
    },
};

const Calls* calls_for(const std::string& path) {
  const auto named = [&path](const char* part) { return path.find(part) != std::string::npos; };
  if (named("nicaiu")) return &kNicaiu;
  if (named(KIT_D2KDASK_FILE)) return &kD2kdask;
  if (named("avegrab")) return &kWavegrab;
  if (named("ointread")) return &kPointread;
  if (named("throwing")) return &kThrowing;
  return nullptr;
}

void* open_or_exit(const char* path) {
  void* const library = open_library(path);
  if (library == nullptr) {
    std::fprintf(stderr, "cannot load %s\n", path);
    std::exit(2);
  }
  return library;
}

constexpr long kFirstCycles =
    100;  // what a library keeps for good (a driver it pins) is taken by then

// The calls made by a thread that ends only after the host has unloaded the
// library.
bool calls_in_outliving_thread(void* library, const Calls& calls) {
  bool gave_what_they_should = false;
  std::atomic<int> stage{0};  // 1: the calls are made, 2: the library is unloaded
  test_support::Thread worker([&] {
    gave_what_they_should = calls.succeeds(library) && calls.fails(library);
    stage = 1;
    while (stage.load() != 2) yield_now();
  });
  while (stage.load() != 1) yield_now();
  close_library(library);
  stage = 2;
  worker.join();
  return gave_what_they_should;
}

int cycles(const char* path, const Calls& calls, long count, bool call) {
  // Before the first footprint: the output's buffer is allocated at the first output.
  std::printf("%ld cycles of %s, %s\n", count, path, call ? "with calls" : "without calls");
  for (long i = 1; i <= count; ++i) {
    void* const library = open_or_exit(path);
    bool gave_what_they_should = true;
    if (call && i % 2 == 0) {
      gave_what_they_should = calls_in_outliving_thread(library, calls);
    } else {
      if (call) gave_what_they_should = calls.succeeds(library) && calls.fails(library);
      close_library(library);
    }
    if (!gave_what_they_should) {
      std::fprintf(stderr, "cycle %ld: a call did not give what it should\n", i);
      return 1;
    }
    if (i == kFirstCycles || i == count) print_footprint(i);
  }
  return 0;
}

struct Worker {
  const Calls* calls;
  void* library;
  std::atomic<int> stage{0};  // 1: got its error, 2: the library is unloaded, 3: ending
  std::atomic<bool> failed{false};
};

int late_thread(const char* path, const Calls& calls) {
  Worker worker{&calls, open_or_exit(path)};
  start_detached(
      [](void* w) {
        auto& me = *static_cast<Worker*>(w);
        if (!me.calls->fails(me.library)) me.failed = true;
        me.stage = 1;
        while (me.stage.load() != 2) yield_now();
        me.stage = 3;
      },
      &worker);
  while (worker.stage.load() != 1) yield_now();
  close_library(worker.library);
  worker.stage = 2;
  while (worker.stage.load() != 3) yield_now();
  std::printf("worker ended\n");
  return worker.failed ? 1 : 0;
}

constexpr int kRacers = 4;
constexpr long kCallsBeforeExit = 50;

int exit_race(const char* path, const Calls& calls) {
  struct Racer {
    const Calls* calls;
    void* library;
    std::atomic<long> made{0};
  };
  static Racer racers[kRacers];  // never destroyed: the racers outlive main
  void* const library = open_or_exit(path);
  for (Racer& r : racers) {
    r.calls = &calls;
    r.library = library;
    start_detached(
        [](void* p) {
          auto& r = *static_cast<Racer*>(p);
          for (;;) {
            r.calls->succeeds(r.library);
            r.calls->fails(r.library);
            ++r.made;
          }
        },
        &r);
  }
  for (const Racer& r : racers) {
    while (r.made.load() < kCallsBeforeExit) yield_now();
  }
  return 0;  // the racers are still calling
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: life_cycle_probe LIBRARY cycles N load|call|late-thread|exit-race\n");
    return 2;
  }
  const Calls* const calls = calls_for(argv[1]);
  if (calls == nullptr) {
    std::fprintf(stderr, "not a library of the kit: %s\n", argv[1]);
    return 2;
  }
  const std::string what = argv[2];
  if (what == "cycles" && argc == 5) {
    return cycles(argv[1], *calls, std::strtol(argv[3], nullptr, 10),
                  std::strcmp(argv[4], "call") == 0);
  }
  if (what == "late-thread") return late_thread(argv[1], *calls);
  if (what == "exit-race") return exit_race(argv[1], *calls);
  std::fprintf(stderr, "unknown request %s\n", argv[2]);
  return 2;
}
