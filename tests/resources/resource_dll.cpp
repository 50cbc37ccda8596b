#include "resource_dll.h"

namespace {

template <typename Char, typename GetName>
std::basic_string<Char> BesideTheProgram(const std::basic_string<Char>& file, GetName get_name) {
  Char program[MAX_PATH];
  const DWORD length = get_name(nullptr, program, MAX_PATH);
  std::basic_string<Char> path(program, length);
  return path.substr(0, path.find_last_of(static_cast<Char>('\\')) + 1) + file;
}

}  // namespace

std::wstring ResourceDllPath() {
  return BesideTheProgram<wchar_t>(L"" KIT_RESOURCE_DLL, GetModuleFileNameW);
}

std::string ResourceDllPathA() {
  return BesideTheProgram<char>(KIT_RESOURCE_DLL, GetModuleFileNameA);
}

ResourceDll::ResourceDll()
    : module_(LoadLibraryExW(ResourceDllPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}

ResourceDll::~ResourceDll() {
  if (module_ != nullptr) FreeLibrary(module_);
}

std::optional<std::string> ResourceDll::Bytes(LPCWSTR type, LPCWSTR name) const {
  HRSRC found = FindResourceW(module_, name, type);
  if (found == nullptr) return std::nullopt;
  HGLOBAL loaded = LoadResource(module_, found);
  const auto* data = static_cast<const char*>(LockResource(loaded));
  return std::string(data, SizeofResource(module_, found));
}
