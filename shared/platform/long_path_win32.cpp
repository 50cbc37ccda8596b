#include <windows.h>

#include <cwchar>
#include <new>

#include "shared/platform/long_path.h"

namespace kit {

namespace {

bool starts_with(const wchar_t* text, const wchar_t* start) {
  return std::wcsncmp(text, start, std::wcslen(start)) == 0;
}

// `head` then `tail`, in a new buffer.
WidePath joined(const wchar_t* head, const wchar_t* tail) {
  const std::size_t head_length = std::wcslen(head);
  const std::size_t tail_length = std::wcslen(tail);
  WidePath text(new (std::nothrow) wchar_t[head_length + tail_length + 1]);
  if (text == nullptr) return nullptr;
  std::wmemcpy(text.get(), head, head_length);
  std::wmemcpy(text.get() + head_length, tail, tail_length + 1);
  return text;
}

WidePath full_path(const wchar_t* path) {
  const DWORD needed = GetFullPathNameW(path, 0, nullptr, nullptr);  // with its NUL
  if (needed == 0) return nullptr;
  WidePath full(new (std::nothrow) wchar_t[needed]);
  if (full == nullptr) return nullptr;
  const DWORD length = GetFullPathNameW(path, needed, full.get(), nullptr);
  if (length == 0 || length >= needed) return nullptr;
  return full;
}

}  // namespace

WidePath long_path_form(const wchar_t* path) {
  if (starts_with(path, L"\\\\?\\") || starts_with(path, L"\\\\.\\")) return joined(path, L"");
  const WidePath full = full_path(path);
  if (full == nullptr) return nullptr;
  if (std::wcslen(full.get()) < MAX_PATH) return joined(path, L"");
  // \\server\share\... becomes \\?\UNC\server\share\...
  if (starts_with(full.get(), L"\\\\")) return joined(L"\\\\?\\UNC", full.get() + 1);
  return joined(L"\\\\?\\", full.get());
}

}  // namespace kit
