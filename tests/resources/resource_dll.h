// The DLL whose resources the tests read. It lies beside the test program and
// is loaded as a data file, so none of its code runs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Resource types for the wide functions (RT_RCDATA and RT_VERSION follow UNICODE).
inline const LPCWSTR kTypelibType = L"TYPELIB";
inline const LPCWSTR kRcdataType = MAKEINTRESOURCEW(10);
inline const LPCWSTR kVersionType = MAKEINTRESOURCEW(16);

std::wstring ResourceDllPath();
std::string ResourceDllPathA();

class ResourceDll {
 public:
  ResourceDll();
  ~ResourceDll();
  ResourceDll(const ResourceDll&) = delete;
  ResourceDll& operator=(const ResourceDll&) = delete;

  HMODULE module() const { return module_; }

  // The resource's bytes, or nothing when the DLL has no such resource.
  std::optional<std::string> Bytes(LPCWSTR type, LPCWSTR name) const;

 private:
  HMODULE module_;
};
