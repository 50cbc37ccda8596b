// The exported device queries: each one call (sim_call.h) around what the
// configuration says of its devices (sim_devices.h), traced with its
// arguments as received and what it wrote (text= or rate=).
#include <string>

#include "drivers/nicaiu.h"
#include "standins/common/text.h"
#include "standins/nicaiu/sim_call.h"
#include "standins/nicaiu/sim_devices.h"

using nisim::Call;
using nisim::Function;
using nisim::Status;

namespace {

// A text getter: `text_of` gives the text (or why not), which is handed out
// as the caller's buffer allows. A size query's positive status is no error
// of the thread.
template <class TextOf>
int32 text_getter(Call& call, char* data, uInt32 bufferSize, TextOf text_of) {
  call.trace().pointer(data).unsigned_integer(bufferSize);
  int32 status = call.refusal();
  bool wrote = false;
  std::string text;
  if (status == 0) {
    Status own = text_of(call.config(), text);
    if (!own.failed()) own = nisim::hand_out_text(text, data, bufferSize, wrote);
    status = call.conclude(own, own.code <= 0);
  }
  call.traced_status(status);
  if (wrote) call.trace().output("text", standin::quote(text));
  call.write_trace();
  return status;
}

// A getter of one device's text.
template <class TextOfDevice>
int32 device_text_getter(Function function, const char* device, char* data, uInt32 bufferSize,
                         TextOfDevice text_of_device) {
  Call call(function);
  call.trace().text(device);
  return text_getter(call, data, bufferSize,
                     [device, &text_of_device](const nisim::Config& config, std::string& text) {
                       const nisim::DeviceSpec* found = nullptr;
                       Status s = nisim::find_device(config, device, found);
                       if (!s.failed()) text = text_of_device(*found);
                       return s;
                     });
}

}  // namespace

extern "C" {

int32 KIT_STDCALL DAQmxGetSysDevNames(char* data, uInt32 bufferSize) {
  Call call(Function::GetSysDevNames);
  return text_getter(call, data, bufferSize, [](const nisim::Config& config, std::string& text) {
    text = nisim::device_names(config);
    return Status();
  });
}

int32 KIT_STDCALL DAQmxGetDevProductType(const char* device, char* data, uInt32 bufferSize) {
  return device_text_getter(Function::GetDevProductType, device, data, bufferSize,
                            [](const nisim::DeviceSpec& d) { return d.product_type; });
}

int32 KIT_STDCALL DAQmxGetDevAIPhysicalChans(const char* device, char* data, uInt32 bufferSize) {
  return device_text_getter(Function::GetDevAIPhysicalChans, device, data, bufferSize,
                            nisim::physical_channel_list);
}

int32 KIT_STDCALL DAQmxGetDevAIMaxSingleChanRate(const char* device, float64* data) {
  Call call(Function::GetDevAIMaxSingleChanRate);
  call.trace().text(device).pointer(data);
  int32 status = call.refusal();
  bool wrote = false;
  if (status == 0) {
    const nisim::DeviceSpec* found = nullptr;
    Status own = nisim::find_device(call.config(), device, found);
    if (own.code == 0 && data == nullptr) {
      own = Status(nisim::kErrNullPtr).field("Parameter", "data");
    } else if (own.code == 0) {
      // Every device's sample clock goes up to the configured largest rate.
      *data = call.config().rate_max;
      wrote = true;
    }
    status = call.conclude(own);
  }
  call.traced_status(status);
  if (wrote) call.trace().output("rate", standin::format_double(call.config().rate_max));
  call.write_trace();
  return status;
}

}  // extern "C"
