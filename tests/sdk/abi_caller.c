/* A caller of the package's exports as another compiler's program makes
 * the calls: built with clang for i686-pc-windows-msvc or
 * x86_64-pc-windows-msvc and lld-link against the package's headers and
 * Visual C++ import libraries, without a C run-time; the same way with
 * MinGW's gcc and its import libraries; natively with the system's compiler,
 * by pkg-config, against the package's shared libraries. It calls each
 * export as the headers declare it and prints, per call, how far the stack
 * pointer moved across it (0 when caller and callee agree on who removes
 * the arguments on x86; on x64 the caller always does) and the results'
 * bits as hexadecimal words, for the test to check against the stand-ins'
 * values. */
#ifndef _WIN32
#define _POSIX_C_SOURCE 200112L
#endif
#include <stdint.h>

#include "pointread.h"
#include "wavegrab.h"

#ifdef _WIN32
/* The few kernel32 functions it needs, declared here: the SDK needs nothing
 * of the Windows SDK. */
__declspec(dllimport) void* __stdcall GetStdHandle(uint32_t which);
__declspec(dllimport) int __stdcall WriteFile(void* file, const void* data, uint32_t size,
                                              uint32_t* written, void* overlapped);
__declspec(dllimport) void __stdcall ExitProcess(uint32_t code);

/* The compiler refers to it whenever floating point is used; without a C
 * run-time the program defines it. */
int _fltused = 0;

#define STD_OUTPUT_HANDLE ((uint32_t)-11)

static void write_out(const char* text, uint32_t size) {
  uint32_t written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, size, &written, 0);
}
#else
#include <unistd.h>

static void write_out(const char* text, uint32_t size) {
  while (size > 0) {
    const ssize_t written = write(1, text, size);
    if (written <= 0) return;
    text += written;
    size -= (uint32_t)written;
  }
}
#endif

#define SAMPLES 16
#define GUARD (-12345.0)

/* The stack pointer, read where the statement stands. */
#if defined(_M_X64) || defined(__x86_64__)
#define STACK_POINTER(into) __asm__ volatile("movq %%rsp, %0" : "=r"(into) : : "memory")
#else
#define STACK_POINTER(into) __asm__ volatile("movl %%esp, %0" : "=r"(into) : : "memory")
#endif

static char line[512];
static uint32_t line_length;

static void put_text(const char* text) {
  while (*text != '\0' && line_length < sizeof line) line[line_length++] = *text++;
}

static void put_word(uint32_t word) {
  static const char digits[] = "0123456789abcdef";
  put_text(" ");
  for (int shift = 28; shift >= 0; shift -= 4) {
    if (line_length < sizeof line) line[line_length++] = digits[(word >> shift) & 0xF];
  }
}

static void put_double(double value) {
  union {
    double value;
    uint32_t words[2];
  } bits;
  bits.value = value;
  put_word(bits.words[1]);
  put_word(bits.words[0]);
}

/* A text of several lines as one word: a tab as \t, a line's end as \n. */
static void put_lines(const char* text) {
  for (; *text != '\0'; ++text) {
    if (*text == '\t') {
      put_text("\\t");
    } else if (*text == '\n') {
      put_text("\\n");
    } else {
      const char one[2] = {*text, '\0'};
      put_text(one);
    }
  }
}

static void end_line(void) {
  put_text("\n");
  write_out(line, line_length);
  line_length = 0;
}

/* Ends a line with a call's result and its text. */
static void end_with_text(int32_t result, const char* text) {
  put_word((uint32_t)result);
  put_text(" ");
  put_text(text);
  end_line();
}

/* Starts a line with `label`, runs `statement` and adds how far the stack
 * pointer moved across it. */
#define MEASURED(label, statement)          \
  do {                                      \
    uintptr_t before_, after_;              \
    put_text(label);                        \
    STACK_POINTER(before_);                 \
    statement;                              \
    STACK_POINTER(after_);                  \
    put_word((uint32_t)(after_ - before_)); \
  } while (0)

static void call_each(void) {
  int32_t result;
  char text[256];
  void* module = 0;
  text[0] = '\0';
  MEASURED("LVDLLStatus", result = LVDLLStatus(text, (int32_t)sizeof text, &module));
  put_word((uint32_t)result);
  put_word(module != 0);
  put_text(" ");
  put_text(text);
  end_line();

  /* One element more than the call may write, to see that it stops at len. */
  double data[SAMPLES + 1];
  for (int k = 0; k <= SAMPLES; ++k) data[k] = GUARD;
  MEASURED("VoltBurst", VoltBurst(1000.0, SAMPLES, data, SAMPLES));
  for (int k = 0; k <= SAMPLES; ++k) put_double(data[k]);
  end_line();

  MEASURED("VoltBurstResult", result = VoltBurstResult(text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  end_line();

  /* The configurable exports, each refusing or answering without a driver
   * call; their texts show that every argument arrived where it belongs. */
  MEASURED("WavegrabVersion", result = WavegrabVersion(text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  put_text(" ");
  put_text(text);
  end_line();

  int32_t count = -1;
  MEASURED("WavegrabExpandChannels",
           result = WavegrabExpandChannels("Dev1/ai1:0", text, (int32_t)sizeof text, &count));
  put_word((uint32_t)result);
  put_word((uint32_t)count);
  put_text(" ");
  put_text(text);
  end_line();

  intptr_t acquisition = 0;
  MEASURED("WavegrabNew", result = WavegrabNew(&acquisition));
  put_word((uint32_t)result);
  put_word(acquisition != 0);
  end_line();

  /* One value short of 2 channels of 8 samples: refused before the driver. */
  int32_t samples = -1;
  MEASURED("WavegrabAcquire",
           result = WavegrabAcquire(acquisition, "Dev1/ai0:1", -1, -5.0, 5.0, 1000.0, 8, -1.0, data,
                                    15, &samples, text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  put_word((uint32_t)samples);
  put_text(" ");
  put_text(text);
  end_line();

  int32_t progress = -1;
  MEASURED("WavegrabProgress", result = WavegrabProgress(acquisition, &progress));
  put_word((uint32_t)result);
  put_word((uint32_t)progress);
  end_line();

  /* The settings by name on the same handle, unstarted: a double between a
   * name and a text, a double's bits handed back, and two starts refused
   * for the setting still missing, before any driver call. */
  MEASURED("WavegrabSetText", result = WavegrabSetText(acquisition, "channels", "Dev1/ai1:0", text,
                                                       (int32_t)sizeof text));
  put_word((uint32_t)result);
  end_line();

  MEASURED("WavegrabSetNumber",
           result = WavegrabSetNumber(acquisition, "rate", 2500.0, text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  end_line();

  double rate = GUARD;
  MEASURED("WavegrabGetNumber",
           result = WavegrabGetNumber(acquisition, "rate", &rate, text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  put_double(rate);
  end_line();

  MEASURED("WavegrabGetText", result = WavegrabGetText(acquisition, "channel_names", text,
                                                       (int32_t)sizeof text, 0, 0));
  put_word((uint32_t)result);
  put_text(" ");
  put_text(text);
  end_line();

  MEASURED("WavegrabRun",
           result = WavegrabRun(acquisition, data, 15, &samples, text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  put_word((uint32_t)samples);
  put_text(" ");
  put_text(text);
  end_line();

  MEASURED("WavegrabStart", result = WavegrabStart(acquisition, text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  put_text(" ");
  put_text(text);
  end_line();

  /* Sets refused for each reason, each naming the setting, and the rate as
   * it was: a refused set changes nothing. */
  MEASURED("unknown",
           result = WavegrabSetNumber(acquisition, "speed", 1.0, text, (int32_t)sizeof text));
  end_with_text(result, text);

  MEASURED("type",
           result = WavegrabSetText(acquisition, "rate", "1000", text, (int32_t)sizeof text));
  end_with_text(result, text);

  MEASURED("range",
           result = WavegrabSetNumber(acquisition, "rate", 0.0, text, (int32_t)sizeof text));
  end_with_text(result, text);

  MEASURED("read_only", result = WavegrabSetNumber(acquisition, "channel_count", 3.0, text,
                                                   (int32_t)sizeof text));
  end_with_text(result, text);

  rate = GUARD;
  MEASURED("rate_kept",
           result = WavegrabGetNumber(acquisition, "rate", &rate, text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  put_double(rate);
  end_line();

  /* The list: its size asked first (a NUL-terminated text's length + 1),
   * then the list itself. */
  char list[512];
  MEASURED("list_size", result = WavegrabListSettings(list, 0, text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  end_line();

  MEASURED("WavegrabListSettings",
           result = WavegrabListSettings(list, (int32_t)sizeof list, text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  put_text(" ");
  put_lines(list);
  end_line();

  double channel_count = GUARD;
  MEASURED("channel_count", result = WavegrabGetNumber(acquisition, "channel_count", &channel_count,
                                                       text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  put_double(channel_count);
  end_line();

  /* Now complete (no limit on the time, so that each read waits as the
   * trace can show): 2 channels of 8 samples into an array of 17 whose last
   * element keeps its guard; then the rate may no longer change. */
  MEASURED("samples",
           result = WavegrabSetNumber(acquisition, "samples", 8.0, text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  MEASURED(" timeout",
           result = WavegrabSetNumber(acquisition, "timeout", -1.0, text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  end_line();

  for (int k = 0; k <= SAMPLES; ++k) data[k] = GUARD;
  samples = -1;
  MEASURED("run",
           result = WavegrabRun(acquisition, data, SAMPLES, &samples, text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  put_word((uint32_t)samples);
  for (int k = 0; k <= SAMPLES; ++k) put_double(data[k]);
  end_line();

  MEASURED("started",
           result = WavegrabSetNumber(acquisition, "rate", 1000.0, text, (int32_t)sizeof text));
  end_with_text(result, text);

  MEASURED("WavegrabCancel", result = WavegrabCancel(acquisition));
  put_word((uint32_t)result);
  end_line();

  MEASURED("WavegrabClose", result = WavegrabClose(acquisition, text, (int32_t)sizeof text));
  put_word((uint32_t)result);
  MEASURED(" closed", result = WavegrabCancel(acquisition));
  put_word((uint32_t)result);
  end_line();

  double voltage = GUARD;
  MEASURED("AI_OnePoint", result = AI_OnePoint(0, 3, &voltage));
  put_word((uint32_t)result);
  put_double(voltage);
  end_line();
}

#ifdef _WIN32
void caller_main(void) {
  call_each();
  ExitProcess(0);
}
#else
int main(void) {
  call_each();
  return 0;
}
#endif
