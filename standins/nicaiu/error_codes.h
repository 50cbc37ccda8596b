// The stand-in's statuses: one table of codes and their driver texts, the
// status an operation ends with, and each thread's most recent error text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nisim {

enum ErrorCode : std::int32_t {
  kErrInvalidTask = -200088,
  kErrDuplicateTask = -200089,
  kErrInvalidDeviceID = -200220,
  kErrPhysicalChanDoesNotExist = -200170,
  kErrDuplicateChan = -200489,
  kErrInvalidAttributeValue = -200077,
  kErrMinNotLessThanMax = -200082,
  kErrNoChansInTask = -200478,
  kErrTaskRunning = -200479,
  kErrTimingNotConfigured = -200300,
  kErrInvalidSampClkSrc = -89120,
  kErrResourceReserved = -50103,
  kErrSamplesNotYetAvailable = -200284,
  kErrSamplesWillNeverBeAvailable = -200278,
  kErrSamplesNoLongerAvailable = -200279,
  kErrTransferAborted = -50405,
  kErrReadBufferTooSmall = -200229,
  kErrStringBufferTooSmall = -200228,
  kErrFiniteAcqStopped = -200010,
  kErrNullPtr = -200604,
  kErrSimConfigInvalid = -50150,
};

struct ErrorEntry {
  std::int32_t code;
  const char* message;  // the first line of the extended error text
};

// The entry of a code the stand-in reports by itself; null for others.
const ErrorEntry* find_error(std::int32_t code);

// How an operation ended: 0, or a status with what the text should tell.
struct Status {
  std::int32_t code = 0;
  std::string explanation;  // sentences after the message, may be empty
  std::vector<std::pair<std::string, std::string>> fields;

  Status() = default;
  explicit Status(std::int32_t c) : code(c) {}
  Status& explain(std::string text);
  Status& field(std::string key, std::string value);
  bool failed() const { return code < 0; }
};

// The extended error text: message, explanation, "Function: <function>", the
// fields as "Key: value" lines, and "Status Code: <code>", one per line.
std::string describe(const Status& status, std::string_view function);

// The calling thread's most recent error (or warning) text; empty when none.
void set_last_error(std::string text);
std::string last_error();

}  // namespace nisim
