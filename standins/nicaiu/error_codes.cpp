/*
 * Builds the statuses that operations end with and turns them into the text a caller reads. An
 * operation starts a Status from a code and chains explain and field onto it; describe then looks
 * the code up in the constant table and lays out message, explanation, function, fields and code.
 * The finished text is kept per thread through set_last_error, so last_error hands a thread its
 * own latest text.
 */
#include "standins/nicaiu/error_codes.h"

#include "standins/common/thread_text.h"

namespace nisim {

namespace {

// A constant table: nothing to destroy while late calls may still look in it.
constexpr ErrorEntry kErrorTable[] = {
    {kErrInvalidTask, "Task specified is invalid or does not exist."},
    {kErrDuplicateTask, "Task name specified conflicts with an existing task name."},
    {kErrInvalidDeviceID, "Device identifier is invalid."},
    {kErrPhysicalChanDoesNotExist, "Physical channel specified does not exist on this device."},
    {kErrDuplicateChan,
     "Specified channel cannot be added to the task, because a channel with the same name is "
     "already in the task."},
    {kErrInvalidAttributeValue, "Requested value is not a supported value for this property."},
    {kErrMinNotLessThanMax, "Minimum value is not less than the maximum value."},
    {kErrNoChansInTask,
     "Specified operation cannot be performed when there are no channels in the task."},
    {kErrTaskRunning, "Specified operation cannot be performed while the task is running."},
    {kErrTimingNotConfigured, "Sample clock timing has not been configured for the task."},
    {kErrInvalidSampClkSrc, "Source terminal to be routed could not be found on the device."},
    {kErrResourceReserved,
     "The specified resource is reserved. The operation could not be completed as specified."},
    {kErrSamplesNotYetAvailable,
     "Some or all of the samples requested have not yet been acquired."},
    {kErrSamplesWillNeverBeAvailable,
     "Attempted to read a sample beyond the final sample acquired."},
    {kErrSamplesNoLongerAvailable,
     "Attempted to read samples that are no longer available. The requested sample was "
     "previously available, but has since been overwritten."},
    {kErrTransferAborted,
     "No transfer is in progress because the transfer was aborted by the client"},
    {kErrReadBufferTooSmall, "Buffer is too small to fit read data."},
    {kErrStringBufferTooSmall, "Buffer is too small to fit the string."},
    {kErrFiniteAcqStopped,
     "Finite acquisition or generation has been stopped before the requested number of "
     "samples were acquired or generated."},
    {kErrNullPtr, "Null pointer was passed for a required parameter."},
    {kErrSimConfigInvalid, "The configuration of the simulated devices is invalid."},
};

}  // namespace

// A linear scan of the table. The pointer leads into static storage, so it stays valid and is not
// the caller's to free.
const ErrorEntry* find_error(std::int32_t code) {
  for (const ErrorEntry& e : kErrorTable) {
    if (e.code == code) return &e;
  }
  return nullptr;
}

// Replaces an earlier explanation rather than adding to it. The reference lets calls chain; when
// chained on a temporary Status, the result has to be copied within the same expression.
Status& Status::explain(std::string text) {
  explanation = std::move(text);
  return *this;
}

// Fields keep the order they were added in, and a repeated key gives a second line instead of
// replacing the first.
Status& Status::field(std::string key, std::string value) {
  fields.emplace_back(std::move(key), std::move(value));
  return *this;
}

std::string describe(const Status& status, std::string_view function) {
  std::string text;
  // A code outside the table still gets a first line, its sign choosing the word: -12345 reads
  // "Error -12345 occurred...", 12345 "Warning 12345 occurred...".
  if (const ErrorEntry* entry = find_error(status.code)) {
    text = entry->message;
  } else if (status.code < 0) {
    text = "Error " + std::to_string(status.code) + " occurred in the simulated device.";
  } else {
    text = "Warning " + std::to_string(status.code) + " occurred in the simulated device.";
  }
  // The line break comes with the explanation, so an empty one leaves no blank line.
  if (!status.explanation.empty()) text += "\n" + status.explanation;
  text += "\nFunction: ";
  text += function;
  // For kErrNullPtr with the field Parameter=errorString, the line "Parameter: errorString" lands
  // between "Function: ..." and "Status Code: -200604".
  for (const auto& [key, value] : status.fields) {
    text += '\n';
    text += key;
    text += ": ";
    text += value;
  }
  text += "\nStatus Code: ";
  text += std::to_string(status.code);
  return text;
}

void set_last_error(std::string text) { standin::set_thread_text(std::move(text)); }
std::string last_error() { return standin::thread_text(); }

}  // namespace nisim
