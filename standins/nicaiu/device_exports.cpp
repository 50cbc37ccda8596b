// The exported device queries: each one simulated call (calls.h) around what
// the settings say of the devices (devices.h), traced with its arguments as
// received and what it wrote (text= or rate=).
#include <string>

#include "drivers/nicaiu.h"
#include "shared/number_text.h"
#include "standins/common/text.h"
#include "standins/nicaiu/calls.h"
#include "standins/nicaiu/devices.h"

using nisim::Call;
using nisim::Function;
using nisim::Status;

namespace {

// A text getter's call (its last arguments `data` and `bufferSize`):
// `text_of` gives the text (or why not), which is handed out as the caller's
// buffer allows. A size query's positive status is no error of the thread.
template <class TextOf>
int32 text_getter(Call& call, char* data, uInt32 bufferSize, TextOf text_of) {
  bool wrote = false;
  std::string text;
  return call.run(
      [&] {
        Status own = text_of(call.settings(), text);
        if (!own.failed()) own = nisim::hand_out_text(text, data, bufferSize, wrote);
        return own;
      },
      [&](standin::TraceLine& trace) {
        if (wrote) trace.output("text", standin::quote(text));
      });
}

// A getter of one device's text.
template <class TextOfDevice>
int32 device_text_getter(Function function, const char* device, char* data, uInt32 bufferSize,
                         TextOfDevice text_of_device) {
  Call call(function, device, data, bufferSize);
  return text_getter(call, data, bufferSize,
                     [device, &text_of_device](const nisim::Settings& settings, std::string& text) {
                       const nisim::DeviceSpec* found = nullptr;
                       Status s = nisim::find_device(settings, device, found);
                       if (!s.failed()) text = text_of_device(*found);
                       return s;
                     });
}

}  // namespace

extern "C" {

int32 KIT_STDCALL DAQmxGetSysDevNames(char* data, uInt32 bufferSize) {
  Call call(Function::kGetSysDevNames, data, bufferSize);
  return text_getter(call, data, bufferSize,
                     [](const nisim::Settings& settings, std::string& text) {
                       text = nisim::device_names(settings);
                       return Status();
                     });
}

int32 KIT_STDCALL DAQmxGetDevProductType(const char* device, char* data, uInt32 bufferSize) {
  return device_text_getter(Function::kGetDevProductType, device, data, bufferSize,
                            [](const nisim::DeviceSpec& d) { return d.product_type; });
}

int32 KIT_STDCALL DAQmxGetDevAIPhysicalChans(const char* device, char* data, uInt32 bufferSize) {
  return device_text_getter(Function::kGetDevAIPhysicalChans, device, data, bufferSize,
                            nisim::physical_channel_list);
}

int32 KIT_STDCALL DAQmxGetDevAIMaxSingleChanRate(const char* device, float64* data) {
  Call call(Function::kGetDevAIMaxSingleChanRate, device, data);
  bool wrote = false;
  return call.run(
      [&] {
        const nisim::DeviceSpec* found = nullptr;
        Status own = nisim::find_device(call.settings(), device, found);
        if (own.code == 0 && data == nullptr) {
          own = Status(nisim::kErrNullPtr).field("Parameter", "data");
        } else if (own.code == 0) {
          // Every device's sample clock goes up to the configured largest rate.
          *data = call.settings().rate_max;
          wrote = true;
        }
        return own;
      },
      [&](standin::TraceLine& trace) {
        if (wrote) trace.output("rate", kit::shortest_text(call.settings().rate_max));
      });
}

}  // extern "C"
