// Every text the kit writes to a console, as GBK (code page 936) bytes.
// Each constant carries its Unicode form in the comment above it; a test
// checks the bytes against that form.
#pragma once

namespace kit::text {

// VoltBurst: asks for the sample rate. "输入采样率："
inline constexpr char kVoltBurstRatePrompt[] = "\xca\xe4\xc8\xeb\xb2\xc9\xd1\xf9\xc2\xca\xa3\xba";
// VoltBurst: asks for the samples per channel. "输入每通道要获取数据样本数："
inline constexpr char kVoltBurstCountPrompt[] =
    "\xca\xe4\xc8\xeb\xc3\xbf\xcd\xa8\xb5\xc0\xd2\xaa\xbb\xf1\xc8\xa1\xca\xfd\xbe\xdd\xd1\xf9\xb1"
    "\xbe\xca\xfd\xa3\xba";
// VoltBurst: success line, before the samples read. "获取了"
inline constexpr char kAcquiredBefore[] = "\xbb\xf1\xc8\xa1\xc1\xcb";
// VoltBurst: success line, after the samples read. "个样本"
inline constexpr char kAcquiredAfter[] = "\xb8\xf6\xd1\xf9\xb1\xbe";
// VoltBurst: failure line, before the driver's text. "DAQmx 错误: "
inline constexpr char kDaqmxError[] = "\x44\x41\x51\x6d\x78\x20\xb4\xed\xce\xf3\x3a\x20";
// VoltBurst: the exit prompt. "按回车键退出程序"
inline constexpr char kPressEnterToExit[] =
    "\xb0\xb4\xbb\xd8\xb3\xb5\xbc\xfc\xcd\xcb\xb3\xf6\xb3\xcc\xd0\xf2";
// Grabtest: asks for the sample rate. "输入采样率:"
inline constexpr char kGrabtestRatePrompt[] = "\xca\xe4\xc8\xeb\xb2\xc9\xd1\xf9\xc2\xca\x3a";
// Grabtest: asks for the sample count. "输入获取样本数:"
inline constexpr char kGrabtestCountPrompt[] =
    "\xca\xe4\xc8\xeb\xbb\xf1\xc8\xa1\xd1\xf9\xb1\xbe\xca\xfd\x3a";
// Grabtest: the library is not ready; the status follows. "DLL加载错误："
inline constexpr char kDllLoadError[] = "\x44\x4c\x4c\xbc\xd3\xd4\xd8\xb4\xed\xce\xf3\xa3\xba";
// Grabtest: heading of the listing. "采集数据为："
inline constexpr char kAcquiredDataHeading[] = "\xb2\xc9\xbc\xaf\xca\xfd\xbe\xdd\xce\xaa\xa3\xba";
// Both programs: the sample buffer cannot be obtained. "无法分配样本缓冲区：样本数过大"
inline constexpr char kBufferUnavailable[] =
    "\xce\xde\xb7\xa8\xb7\xd6\xc5\xe4\xd1\xf9\xb1\xbe\xbb\xba\xb3\xe5\xc7\xf8\xa3\xba\xd1\xf9\xb1"
    "\xbe\xca\xfd\xb9\xfd\xb4\xf3";

// Wavegrab: heading of the error report; the status code follows. "采集错误："
inline constexpr char kAcquisitionErrorHeading[] = "\xb2\xc9\xbc\xaf\xb4\xed\xce\xf3\xa3\xba";

}  // namespace kit::text
