// The binaries whose resources the tests read. They lie beside the test
// program and are loaded as data files, so none of their code runs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "shared/pinned.h"

// Resource types for the wide functions (RT_RCDATA, RT_VERSION and RT_MANIFEST
// follow UNICODE).
inline const LPCWSTR kTypelibType = L"TYPELIB";
inline const LPCWSTR kRcdataType = MAKEINTRESOURCEW(10);
inline const LPCWSTR kVersionType = MAKEINTRESOURCEW(16);
inline const LPCWSTR kManifestType = MAKEINTRESOURCEW(24);

// The platform of the binaries, as a type library names it.
#ifdef _WIN64
inline constexpr SYSKIND kBinariesSyskind = SYS_WIN64;
#else
inline constexpr SYSKIND kBinariesSyskind = SYS_WIN32;
#endif

// The path of `file` in the test program's folder.
std::wstring beside_the_test_program(const std::wstring& file);
std::string beside_the_test_program_a(const std::string& file);

// Wavegrab.dll's path, whose type library and marker the tests read.
std::wstring resource_dll_path();
std::string resource_dll_path_a();

class ResourceDll : kit::Pinned {
 public:
  ResourceDll();
  explicit ResourceDll(const std::wstring& path);
  ~ResourceDll();

  HMODULE module() const { return module_; }

  // The resource's bytes, or nothing when the DLL has no such resource.
  std::optional<std::string> bytes(LPCWSTR type, LPCWSTR name) const;

 private:
  HMODULE module_;
};
