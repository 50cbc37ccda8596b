// Loads Pointread.dll from the folder this program is in and tells whether
// the system did what the argument expects:
//   missing: the load fails with ERROR_MOD_NOT_FOUND (its driver is not there)
//   present: the load succeeds and AI_OnePoint is found
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "missing") != 0 && std::strcmp(argv[1], "present") != 0)) {
    std::fprintf(stderr, "usage: pointread_load_probe missing|present\n");
    return 2;
  }
  const bool expect_missing = std::strcmp(argv[1], "missing") == 0;
  const HMODULE library = LoadLibraryA("Pointread.dll");
  const DWORD error = GetLastError();
  bool as_expected = false;
  if (library == nullptr) {
    std::printf("LoadLibrary failed, error %lu\n", error);
    as_expected = expect_missing && error == ERROR_MOD_NOT_FOUND;
  } else {
    const bool found = GetProcAddress(library, "AI_OnePoint") != nullptr;
    std::printf("LoadLibrary succeeded, AI_OnePoint %s\n", found ? "found" : "missing");
    as_expected = !expect_missing && found;
    FreeLibrary(library);
  }
  return as_expected ? 0 : 1;
}
