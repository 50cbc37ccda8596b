/* Wavegrab: voltage acquisitions through NI-DAQmx for other programs:
 * VoltBurst on the channel Dev1/ai0 (input range -5 V to +5 V), and
 * configurable acquisitions of any device, channels, range and length, or
 * without end.
 *
 * Wavegrab.dll on 32- and 64-bit Windows (link Wavegrab.lib with Visual
 * C++, libWavegrab.dll.a with MinGW), libwavegrab.so.1 on Linux. Plain C, usable
 * from C and C++; needs nothing but <stdint.h> and voltkit_version.h beside
 * it. The library loads the acquisition driver (nicaiu) at its first call
 * by full path: from the system directory (natively, the system's library
 * search), else from the library's own folder; never from the current
 * directory or PATH.
 *
 * Every text the library copies into a caller's buffer is cut, when it does
 * not fit, only between characters: on Windows by the process's ANSI code
 * page (a double-byte character of code page 936 stays whole; on a
 * single-byte code page such as 1252 any byte ends a character), natively at
 * UTF-8 boundaries. On Windows a file named in a text is in the ANSI code
 * page, '?' for each character it lacks. */
#ifndef WAVEGRAB_H
#define WAVEGRAB_H

#include <stdint.h>

#include "voltkit_version.h"

/* The exports' conventions exist on 32-bit Windows only; elsewhere there is
 * one convention. */
#if defined(_WIN32) && (defined(_M_IX86) || defined(__i386__))
#define WAVEGRAB_STDCALL __stdcall
#define WAVEGRAB_CDECL __cdecl
#else
#define WAVEGRAB_STDCALL
#define WAVEGRAB_CDECL
#endif

/* The library's own build exports these; on Windows its .def file does. */
#if defined(KIT_BUILDING_WAVEGRAB) && defined(__GNUC__) && !defined(_WIN32)
#define WAVEGRAB_API __attribute__((visibility("default")))
#else
#define WAVEGRAB_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Runs one finite acquisition on Dev1/ai0 and copies at most `len` voltages,
 * element 0 onward, into `dataToRead`; later elements keep their contents.
 * Export "VoltBurst", ordinal 1; stdcall: it removes its 20 bytes of
 * arguments. Failures go to the library's error report (standard error, or
 * a message box on Windows without one); nothing is returned. The read
 * waits at most 10 s: a longer acquisition (100 per second for 1500
 * samples) ends in the driver's time-out error, and the caller cannot tell
 * how many of the values copied arrived; the configurable acquisitions
 * below have no such limit.
 *   rate               samples per second (by value, 8-byte double)
 *   samplesPerChannel  samples to acquire (by value, signed 32-bit)
 *   dataToRead         the caller's array of `len` doubles, in volts; may be NULL
 *   len                elements the array has room for (by value, signed 32-bit) */
WAVEGRAB_API void WAVEGRAB_STDCALL VoltBurst(double rate, int32_t samplesPerChannel,
                                             double* dataToRead, int32_t len);

/* 0 when the library can run an acquisition; otherwise -900001 (driver not
 * found) or -900002 (driver lacks a function). Export "LVDLLStatus",
 * ordinal 2; cdecl: the caller removes the 12 bytes of arguments.
 *   statusText     buffer receiving a short text about the status, naming the
 *                  driver file, NUL-terminated and cut between characters
 *   statusTextLen  the buffer's size in bytes (by value, signed 32-bit)
 *   runtimeModule  receives the driver module's handle; may be NULL */
WAVEGRAB_API int32_t WAVEGRAB_CDECL LVDLLStatus(char* statusText, int32_t statusTextLen,
                                                void** runtimeModule);

/* The status of the calling thread's last VoltBurst call: 0 when it
 * succeeded or the thread made none, above 0 a warning, below 0 an error.
 * Export "VoltBurstResult", ordinal 3; cdecl: the caller removes the 8 bytes
 * of arguments.
 *   source     buffer receiving the failing operation and the driver's text
 *              ("operation: status N (the driver gave no text)" when the
 *              driver has none), NUL-terminated and cut between characters
 *   sourceLen  the buffer's size in bytes (by value, signed 32-bit) */
WAVEGRAB_API int32_t WAVEGRAB_CDECL VoltBurstResult(char* source, int32_t sourceLen);

/* ---- Configurable acquisitions (kit 1.1) --------------------------------
 * All cdecl, all quiet: nothing is written to standard error and no box is
 * shown; every result is handed back by the call itself, so a LabVIEW node
 * may run in any thread. Statuses: 0 success, above 0 a warning, below 0 an
 * error (the driver's own codes, or the WAVEGRAB_E_* codes below); over the
 * steps of one call the first error wins, else the first warning. Texts
 * ("operation: driver text"; "operation: status N (the driver gave no
 * text)" when the driver has none) are cut at a character boundary (by the
 * rule at the top of this file) and NUL-terminated within their size; a size
 * of 0 or a NULL buffer skips them.
 * WavegrabAcquire and WavegrabOpen also need the driver's DAQmxStartTask and
 * DAQmxStopTask, WavegrabListDevices its device queries: each is bound at
 * the first call that needs it, and a driver without it fails only those
 * calls, with WAVEGRAB_E_FUNCTION_MISSING and a text naming the function.
 *
 * Channel expressions (one grammar for every form): items separated by
 * commas, blanks and tabs around them ignored; an item is "Device/aiN" or a
 * range "Device/aiN:M", ascending or descending ("Dev1/ai3:0" is ai3, ai2,
 * ai1, ai0). Device: 1 to 255 bytes, none of them a blank, a control
 * character, '/', ':', ',' or '"'; "ai" in either case; N and M decimal
 * digits, 0 to 65535; at most 65536 channels in all. The channels are
 * acquired in the order the expression names them, and reach the driver as
 * that list ("Dev1/ai3, Dev1/ai2, ..."); WavegrabExpandChannels gives it.
 * Whether a device or channel exists, or is named twice, is the driver's
 * verdict.
 *
 * Handles: one acquisition per handle, run by WavegrabAcquire or WavegrabRun,
 * or opened by WavegrabOpen or WavegrabStart; each holds the acquisition's
 * settings (below, "Settings"). A second start on it is refused with
 * WAVEGRAB_E_BUSY (as is any call while another one runs on it). Start a
 * new one with a new handle. Looking a handle up takes the same time however
 * many are open.
 *
 * fork() (natively): a process may fork while its other threads are inside
 * the library; the child can call it at once. The calls those threads had
 * under way go on only in the parent: in the child no call runs on any
 * acquisition, and each may be used and closed there.
 *
 * Unload: the host must not unload the library while one of its calls runs.
 * Acquisitions still open when it unloads the library are forgotten: their
 * handles become invalid and their memory is freed, but no driver call may
 * run then, so their tasks are neither stopped nor cleared by the kit (the
 * driver ends them with the process). Close every acquisition first. */

#define WAVEGRAB_VERSION_MAJOR VOLTKIT_VERSION_MAJOR
#define WAVEGRAB_VERSION_MINOR VOLTKIT_VERSION_MINOR
#define WAVEGRAB_VERSION_PATCH VOLTKIT_VERSION_PATCH
#define WAVEGRAB_VERSION_STRING VOLTKIT_VERSION_STRING

/* The kit's own statuses (the driver never uses this range). */
#define WAVEGRAB_E_DRIVER_NOT_FOUND (-900001)  /* no acquisition driver */
#define WAVEGRAB_E_DRIVER_INCOMPLETE (-900002) /* the driver lacks one of VoltBurst's functions */
#define WAVEGRAB_E_OUT_OF_MEMORY (-900003)     /* no memory for what the call needs */
#define WAVEGRAB_E_RESULT_NOT_KEPT (-900004)   /* no memory to keep the thread's VoltBurstResult */
#define WAVEGRAB_E_CANCELLED (-900005)         /* WavegrabCancel ended the acquisition */
#define WAVEGRAB_E_INVALID_ARGUMENT (-900006)  /* a NULL or out-of-range argument */
#define WAVEGRAB_E_CAPACITY (-900007)          /* the caller's array is too small */
#define WAVEGRAB_E_INVALID_HANDLE (-900008)    /* not an open acquisition of this library */
#define WAVEGRAB_E_FUNCTION_MISSING (-900009)  /* the driver lacks a function this form needs */
#define WAVEGRAB_E_BAD_CHANNELS (-900010)      /* the channel expression cannot be parsed */
#define WAVEGRAB_E_BUSY (-900011)              /* a call runs on this acquisition, or it has run */
#define WAVEGRAB_E_NO_SAMPLES (-900012)        /* a read succeeded but delivered nothing */
#define WAVEGRAB_E_TOO_MANY_HANDLES (-900013)  /* 65,536 acquisitions are open already */
#define WAVEGRAB_E_UNKNOWN_SETTING (-900014)   /* no setting has this name */
#define WAVEGRAB_E_SETTING_TYPE (-900015)      /* a number set as text, or the reverse */
#define WAVEGRAB_E_SETTING_RANGE (-900016)     /* a value the setting does not take */
#define WAVEGRAB_E_SETTING_LOCKED (-900017)    /* read-only, or the acquisition has started */

/* The kit's own warnings (LabVIEW's error cluster takes a positive code as
 * one). */
#define WAVEGRAB_W_SAMPLES_LOST (900001) /* a run without end went on past lost samples */

/* Terminal configurations, the driver's own values, passed to it as given. */
#define WAVEGRAB_TERMINAL_DEFAULT (-1)       /* the driver's default (the lab's wiring decides) */
#define WAVEGRAB_TERMINAL_RSE (10083)        /* referenced single-ended */
#define WAVEGRAB_TERMINAL_NRSE (10078)       /* non-referenced single-ended */
#define WAVEGRAB_TERMINAL_DIFF (10106)       /* differential */
#define WAVEGRAB_TERMINAL_PSEUDODIFF (12529) /* pseudo-differential */

/* A new acquisition handle (pointer-sized, opaque, checked): nothing is
 * started and its settings are the defaults. Set them and hand it to
 * WavegrabRun or WavegrabStart (or to WavegrabAcquire or WavegrabOpen with
 * the settings as arguments); another thread may WavegrabProgress and
 * WavegrabCancel it at any time, also before the start (a cancel that comes
 * first sticks). Free it with WavegrabClose. At most
 * 65,536 handles are open at once: another is refused with
 * WAVEGRAB_E_TOO_MANY_HANDLES (and *acquisition 0) until one is closed. A
 * handle's value is not handed out again before 2^31 further WavegrabNew
 * calls, so a closed handle is refused rather than taken for a later one.
 * Ordinal 4. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabNew(intptr_t* acquisition);

/* One finite acquisition, the whole of it in this call. `acquisition` is a
 * handle from WavegrabNew, or 0 for none (then it cannot be watched or
 * cancelled). Values are grouped by channel: channel c's sample i at
 * data[c * samplesPerChannel + i], also after a partial read; the elements
 * not read keep their contents and nothing is written at or past
 * `capacity`. A capacity below channels x samplesPerChannel is refused
 * before any driver call. `timeoutSeconds` bounds the whole acquisition
 * from the task's start (negative: no limit; its time is the clock's or the
 * time the samples read took, whichever is more); after a time-out, a
 * driver error or a cancel, the samples that arrived are in place and
 * counted in *samplesPerChannelRead. A time-out is the driver's status
 * -200284 with "DAQmxReadAnalogF64: the acquisition timed out after T s (K
 * of N samples per channel read)": T the timeoutSeconds, K the samples per
 * channel read, N samplesPerChannel. A read that the driver reports as a
 * success but that delivers no sample ends the acquisition with
 * WAVEGRAB_E_NO_SAMPLES and "DAQmxReadAnalogF64: the driver reported
 * success but delivered no samples (K of N per channel read)". The task is
 * started explicitly and read in pieces of about 0.1 s of samples (at least
 * one), stopped and cleared before the call returns, a clear that fails
 * being tried once more. Ordinal 5.
 *   channels        channel expression (above)
 *   terminalConfig  the driver's terminal configuration, a WAVEGRAB_TERMINAL_* value
 *   minVolts, maxVolts  the input range
 *   rate            samples per second per channel
 *   samplesPerChannel  samples to acquire per channel, 1 and up
 *   data, capacity  the caller's array and its size in values
 *   samplesPerChannelRead  receives the samples per channel in place; may be NULL
 *   errorText, errorTextSize  receives "operation: driver text" of the status */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabAcquire(
    intptr_t acquisition, const char* channels, int32_t terminalConfig, double minVolts,
    double maxVolts, double rate, int32_t samplesPerChannel, double timeoutSeconds, double* data,
    int32_t capacity, int32_t* samplesPerChannelRead, char* errorText, int32_t errorTextSize);

/* Piece by piece: creates, configures and starts the acquisition's task with
 * the same settings as WavegrabAcquire. An open that fails on a new handle,
 * also one refused for its arguments before any driver call, clears its task
 * at once; the run has then ended: every WavegrabRead returns the open's
 * status and text with *finished 1, another WavegrabOpen or WavegrabAcquire
 * on the handle is refused with WAVEGRAB_E_BUSY, and the handle still wants
 * WavegrabClose. Ordinal 6. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabOpen(intptr_t acquisition, const char* channels,
                                                 int32_t terminalConfig, double minVolts,
                                                 double maxVolts, double rate,
                                                 int32_t samplesPerChannel, char* errorText,
                                                 int32_t errorTextSize);

/* Reads the next piece of an opened acquisition, interleaved by scan (scan
 * s, channel c at data[s * channels + c]): returns when `capacity` values'
 * worth of whole scans (or all that remain) are there, or when
 * `waitSeconds` are over (negative: no limit), with the scans that arrived;
 * a wait that ends early is no error. *finished becomes 1 once the run has
 * ended (every sample read, a run without end's duration, a driver error,
 * a cancel, or a read that succeeded without a sample:
 * WAVEGRAB_E_NO_SAMPLES, with the text WavegrabAcquire gives, K counting
 * the run's samples); every read after that reads nothing and returns the
 * status the run ended with. A run without end's piece also ends at a gap
 * (WAVEGRAB_W_SAMPLES_LOST, "Settings" below). A capacity
 * below one scan is refused (WAVEGRAB_E_CAPACITY); a handle that was not
 * opened, with WAVEGRAB_E_INVALID_HANDLE. The kit keeps no samples of its
 * own: each piece goes straight into `data`. Ordinal 7. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabRead(intptr_t acquisition, double waitSeconds,
                                                 double* data, int32_t capacity, int32_t* scansRead,
                                                 int32_t* finished, char* errorText,
                                                 int32_t errorTextSize);

/* Samples per channel that the acquisition has so far (any thread), in
 * place in the caller's array; the piece form's count over all its reads.
 * A run without end may outgrow it: the count stays at 2147483647 then
 * (the setting samples_read has it whole). Ordinal 8. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabProgress(intptr_t acquisition,
                                                     int32_t* samplesPerChannelRead);

/* Ends the acquisition within 0.2 s or one sample period, whichever is
 * longer, with WAVEGRAB_E_CANCELLED; the samples that arrived stay (any
 * thread). Ordinal 9. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabCancel(intptr_t acquisition);

/* Ends the acquisition and frees the handle: every later use of it is
 * refused (WAVEGRAB_E_INVALID_HANDLE). A call still running on it in another
 * thread is cancelled, and WavegrabClose waits for it to return (within the
 * time WavegrabCancel gives). The acquisition's task, if any, is then
 * stopped and cleared, a clear that fails being tried once more: by
 * WavegrabClose itself, or, when the call it waited for was WavegrabAcquire,
 * by that call before it returned (the call still returns its own result).
 * WavegrabClose returns the first error of those steps with its text
 * ("operation: driver text"), else the first warning, else 0. Ordinal 10. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabClose(intptr_t acquisition, char* errorText,
                                                  int32_t errorTextSize);

/* The physical channel names of an expression, in acquisition order,
 * separated by ", " ("Dev1/ai0, Dev1/ai1"), into `names`. With namesSize 0
 * it writes nothing and returns the size the whole text needs, its
 * terminating NUL counted (the text's length + 1);
 * otherwise 0, WAVEGRAB_E_CAPACITY when it does not fit, or
 * WAVEGRAB_E_BAD_CHANNELS. *channelCount gets the number of channels (may
 * be NULL). No driver call. Ordinal 11. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabExpandChannels(const char* channels, char* names,
                                                           int32_t namesSize,
                                                           int32_t* channelCount);

/* The devices the driver knows, one line each ending in "\n", fields
 * separated by a tab: name, product type, largest single-channel rate
 * (samples per second, shortest round-trip decimal: "250000", "1e+07"),
 * analog-input physical channels separated by ", ", for example
 * "Dev1\tPCIe-6321\t250000\tDev1/ai0, Dev1/ai1\n"; no devices, "". With
 * listSize 0 it returns the size the whole text needs, its NUL counted;
 * otherwise 0 or a status, with the failing operation and the driver's text
 * in errorText: WAVEGRAB_E_CAPACITY (and an empty list) when the text does
 * not fit, WAVEGRAB_E_FUNCTION_MISSING when the driver has no device
 * queries. Ordinal 12. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabListDevices(char* list, int32_t listSize,
                                                        char* errorText, int32_t errorTextSize);

/* The kit's version, WAVEGRAB_VERSION_STRING, into `text`; returns major * 10000 + minor *
 * 100 + patch. Ordinal 13. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabVersion(char* text, int32_t textSize);

/* ---- Settings (kit 1.2) --------------------------------------------------
 * A handle from WavegrabNew holds its acquisition's settings, each set and
 * read by name: WavegrabListSettings lists them. Set them, then start the
 * acquisition with WavegrabRun (the one-call form) or WavegrabStart (the
 * piece form, read with WavegrabRead); from the start on they are fixed.
 *   channels       text, required: a channel expression (above)
 *   terminal       number, default WAVEGRAB_TERMINAL_DEFAULT: one of the
 *                  WAVEGRAB_TERMINAL_* values
 *   min_volts      number, default -10: the input range's low end, finite
 *   max_volts      number, default 10: its high end, finite
 *   rate           number, required: samples per second per channel, above 0
 *   samples        number, required: samples per channel, a whole number
 *                  from 1 to 2147483647, or 0 for a run without end (below)
 *   timeout        number, default auto: seconds that WavegrabRun's whole
 *                  acquisition may take from the task's start, negative for
 *                  no limit; NaN is auto, samples / rate + 10 s (set NaN to
 *                  have auto again; WavegrabGetNumber gives NaN for it).
 *                  WavegrabStart's reads wait as WavegrabRead is told; with
 *                  samples 0 it bounds each wait for data instead (auto:
 *                  10 s)
 *   duration       number, default inf: seconds a run without end lasts in
 *                  the task's time, above 0; inf: until it is ended
 *   on_overrun     text, default stop: what a run without end does when
 *                  samples were overwritten before it read them, "stop" or
 *                  "continue"
 *   channel_count  number, read-only: the channels `channels` names, 0
 *                  before it is set
 *   channel_names  text, read-only: their physical names in acquisition
 *                  order, separated by ", " (as WavegrabExpandChannels gives
 *                  them), "" before `channels` is set
 *   samples_read   number, read-only: samples per channel read so far, 0
 *                  before the start; exact to 2^53, where WavegrabProgress
 *                  stops at 2147483647
 *   samples_lost   number, read-only: samples per channel the driver lost
 *                  (overwritten unread), 0 before the start
 *   gap_count      number, read-only: the gaps a run without end went on
 *                  past, 0 before the start
 *   last_gap_sample  number, read-only: where the last gap began, in
 *                  samples per channel read until it, 0 before the first
 *   last_gap_lost  number, read-only: the samples per channel lost in it, 0
 *                  before the first
 *   last_gap_seconds  number, read-only: the seconds the task stood still
 *                  in it while it was restarted (the monotonic clock's, to
 *                  the microsecond), 0 before the first
 * A set is refused, and changes nothing, for an unknown name
 * (WAVEGRAB_E_UNKNOWN_SETTING), a setting of the other type
 * (WAVEGRAB_E_SETTING_TYPE), a value the setting does not take, among them a
 * channel expression that does not parse (WAVEGRAB_E_SETTING_RANGE), a
 * read-only setting or a handle whose acquisition has started, ended or
 * been refused by the driver (WAVEGRAB_E_SETTING_LOCKED); the text names
 * the setting and says why, and no driver call is made. A set or a get while
 * another call runs on the handle is refused with WAVEGRAB_E_BUSY.
 * The read-only settings of the progress (samples_read to last_gap_seconds)
 * are read from the acquisition's own counts, as WavegrabProgress is: any
 * thread may get them at any time, also while another call runs on the
 * handle (each value whole; read while gaps come, the gap_* values may
 * belong to successive gaps).
 * WavegrabAcquire and WavegrabOpen set the handle's settings to their
 * arguments: they refuse what kit 1.1 refused, as it did, and hand every
 * other value to the driver as given, also one that a set here refuses (a
 * rate of 0, a terminal configuration not named above). Their 0 samples
 * stay refused ("Wavegrab: samplesPerChannel 0 is below 1").
 *
 * A run without end: samples 0, started by WavegrabStart and read by
 * WavegrabRead (WavegrabRun refuses it with WAVEGRAB_E_INVALID_ARGUMENT, as
 * a start refuses a duration with samples above 0). The driver's task is
 * continuous; the run ends at a cancel, a close, its duration (after
 * ceil(duration x rate) samples per channel, read and lost counted, the
 * rate as asked for), or an error, and keeps what arrived before. The reads
 * go in pieces of about 0.1 s; the kit keeps no samples of its own, and
 * nothing it holds grows with the run's length. Each read waits for data at
 * most `timeout` seconds in all since the last sample came (the waits of
 * every read counted: the driver's time-outs it was given, not the time
 * between reads); then the device counts as stalled and the run ends with
 * -200284 and "DAQmxReadAnalogF64: the device sent no samples for T s (K
 * samples per channel read)". A read told to wait less returns early with
 * what came, as ever. Overruns (the driver's -200279, and -200361 and
 * -200141 that devices report): with on_overrun "stop" the run ends with
 * that status; with "continue" the task is stopped and started again at
 * once and the run goes on. Either way the loss is the driver's total
 * acquired at the failure (DAQmxGetReadTotalSampPerChanAcquired) minus the
 * samples read since the task's start, added to samples_lost. A gap gone
 * on past ends the piece that meets it: the read returns the scans before
 * it with WAVEGRAB_W_SAMPLES_LOST and "Wavegrab: L samples per channel
 * lost after sample S (T s)" (L lost, S read before it, T the restart's
 * dead time), *finished 0, and the next read goes on after the gap; no
 * piece spans one. A lost device (-50405, -201003) ends the run like any
 * other error. A driver without DAQmxGetReadTotalSampPerChanAcquired fails
 * only these runs' start, with WAVEGRAB_E_FUNCTION_MISSING naming it. */

/* Sets a number setting. Ordinal 14. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabSetNumber(intptr_t acquisition, const char* name,
                                                      double value, char* errorText,
                                                      int32_t errorTextSize);

/* Sets a text setting to a copy of `value` (NUL-terminated). Ordinal 15. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabSetText(intptr_t acquisition, const char* name,
                                                    const char* value, char* errorText,
                                                    int32_t errorTextSize);

/* A number setting's value into *value (0 when refused). A required setting
 * not set yet is refused with WAVEGRAB_E_INVALID_ARGUMENT. Ordinal 16. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabGetNumber(intptr_t acquisition, const char* name,
                                                      double* value, char* errorText,
                                                      int32_t errorTextSize);

/* A text setting's value into `value`, as WavegrabGetNumber gives a
 * number's. With valueSize 0 it writes nothing and returns the size the
 * whole text needs, its terminating NUL counted (the text's length + 1);
 * otherwise 0, WAVEGRAB_E_CAPACITY (and "") when it does not fit, or the
 * refusal (and ""). Ordinal 17. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabGetText(intptr_t acquisition, const char* name,
                                                    char* value, int32_t valueSize, char* errorText,
                                                    int32_t errorTextSize);

/* WavegrabOpen by the handle's settings: then WavegrabRead, WavegrabClose.
 * Refused with WAVEGRAB_E_INVALID_ARGUMENT and the first required setting
 * not set ("Wavegrab: rate is required and not set"), before anything
 * starts: set it and start again. Any other failure ends the run as a
 * failed WavegrabOpen does. Ordinal 18. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabStart(intptr_t acquisition, char* errorText,
                                                  int32_t errorTextSize);

/* WavegrabAcquire by the handle's settings, into `data` grouped by channel.
 * Refused as WavegrabStart is for a required setting not set, and as
 * WavegrabAcquire is for the array; the handle is then unstarted still.
 * Ordinal 19. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabRun(intptr_t acquisition, double* data,
                                                int32_t capacity, int32_t* samplesPerChannelRead,
                                                char* errorText, int32_t errorTextSize);

/* Every setting, one line each ending in "\n", fields separated by a tab:
 * name, type ("number" or "text"), default (shortest round-trip decimal;
 * "" for a required setting, "auto" for the automatic time-out), access
 * ("rw", or "ro" for read-only), for example "rate\tnumber\t\trw\n". With
 * textSize 0 it returns the size the whole text needs, its NUL counted;
 * otherwise 0, or WAVEGRAB_E_CAPACITY (and "") when it does not fit. No
 * driver call. Ordinal 20. */
WAVEGRAB_API int32_t WAVEGRAB_CDECL WavegrabListSettings(char* text, int32_t textSize,
                                                         char* errorText, int32_t errorTextSize);

#ifdef __cplusplus
}
#endif

#endif /* WAVEGRAB_H */
