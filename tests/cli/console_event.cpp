// Runs a program and, once a line arrives on its own standard input, hands
// the program a console control event as the system hands one: a thread of
// the program's own, started at kernel32's CtrlRoutine with the event.
// GenerateConsoleCtrlEvent raises only Ctrl-C and Ctrl-Break; a console's
// close, a logoff and a shutdown come this way. Ends with the program's
// exit status, or 255 when the program or the thread could not be started.
//
//   console_event EVENT PROGRAM [ARGUMENT]...   (no argument holds a quote)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  constexpr int kNotRun = 255;
  if (argc < 3) return kNotRun;
  const auto event = static_cast<ULONG_PTR>(std::strtoul(argv[1], nullptr, 10));
  std::string command;
  for (int i = 2; i < argc; ++i) command += std::string(i > 2 ? " \"" : "\"") + argv[i] + "\"";

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fprintf(stderr, "console_event: cannot start %s (error %lu)\n", argv[2], GetLastError());
    return kNotRun;
  }
  CloseHandle(process.hThread);

  char line[16];
  int status = kNotRun;
  if (std::fgets(line, sizeof line, stdin) != nullptr) {
    // kernel32 lies at the same address in every process of a session.
    const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "CtrlRoutine")));
    const HANDLE thread = routine == nullptr
                              ? nullptr
                              : CreateRemoteThread(process.hProcess, nullptr, 0, routine,
                                                   reinterpret_cast<void*>(event), 0, nullptr);
    if (thread != nullptr) {
      CloseHandle(thread);
      status = 0;
    } else {
      std::fprintf(stderr, "console_event: no thread at CtrlRoutine (error %lu)\n", GetLastError());
    }
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = kNotRun;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  return status == 0 ? static_cast<int>(code) : kNotRun;
}
