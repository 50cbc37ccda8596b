/*
 * Builds paths beside the running test program and reads raw resources from the binaries found
 * there. A ResourceDll holds its module handle from constructor to destructor, and bytes returns a
 * copy, which outlives it.
 */
#include "tests/resources/resource_dll.h"

namespace {

template <typename Char, typename GetName>
std::basic_string<Char> BesideTheProgram(const std::basic_string<Char>& file, GetName get_name) {
  Char program[MAX_PATH];
  const DWORD length = get_name(nullptr, program, MAX_PATH);
  std::basic_string<Char> path(program, length);
  // Keeps the text up to and including the last backslash: C:\t\a.exe with x.dll gives C:\t\x.dll.
  // With no backslash, npos + 1 wraps to 0 and the file name alone remains.
  return path.substr(0, path.find_last_of(static_cast<Char>('\\')) + 1) + file;
}

}  // namespace

std::wstring beside_the_test_program(const std::wstring& file) {
  return BesideTheProgram<wchar_t>(file, GetModuleFileNameW);
}

std::string beside_the_test_program_a(const std::string& file) {
  return BesideTheProgram<char>(file, GetModuleFileNameA);
}

std::wstring resource_dll_path() { return beside_the_test_program(L"" KIT_RESOURCE_DLL); }

std::string resource_dll_path_a() { return beside_the_test_program_a(KIT_RESOURCE_DLL); }

ResourceDll::ResourceDll() : ResourceDll(resource_dll_path()) {}

ResourceDll::ResourceDll(const std::wstring& path)
    : module_(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}

ResourceDll::~ResourceDll() {
  if (module_ != nullptr) FreeLibrary(module_);
}

std::optional<std::string> ResourceDll::bytes(LPCWSTR type, LPCWSTR name) const {
  HRSRC found = FindResourceW(module_, name, type);
  if (found == nullptr) return std::nullopt;
  HGLOBAL loaded = LoadResource(module_, found);
  const auto* data = static_cast<const char*>(LockResource(loaded));
  // The explicit size keeps zero bytes inside the resource.
  return std::string(data, SizeofResource(module_, found));
}
