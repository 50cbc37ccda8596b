// What the exception-handling part of libgcc (the unwinder, its frame
// registry, its emulated thread-local storage) takes from the system, kept
// for the DLL's unload. The copy of libgcc_eh that the kit's DLLs link calls
// these functions instead of CreateSemaphoreW, TlsAlloc and the C run-time's
// heap (CMakeLists.txt renames its references): it creates a lock for its
// frame registry at load and a lock and a thread key at the first exception,
// and releases none of them; the data it keeps for a thread is freed only
// when that thread ends while the DLL is still loaded.
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace {

// Each lock and thread key libgcc_eh has taken, newest first; the entries
// live in the heap below.
struct Taken {
  Taken* next;
  HANDLE lock;
  DWORD key;
};

Taken* g_taken = nullptr;
// Every block libgcc_eh allocates, for any thread: all go with the heap.
HANDLE g_heap = nullptr;

HANDLE heap() {
  if (HANDLE const made = InterlockedCompareExchangePointer(&g_heap, nullptr, nullptr)) {
    return made;
  }
  HANDLE const mine = HeapCreate(0, 0, 0);
  if (mine == nullptr) return nullptr;
  HANDLE const first = InterlockedCompareExchangePointer(&g_heap, mine, nullptr);
  if (first == nullptr) return mine;
  HeapDestroy(mine);  // another thread's came first
  return first;
}

// false: no memory to remember it in.
bool keep(HANDLE lock, DWORD key) {
  HANDLE const blocks = heap();
  auto* const entry =
      blocks == nullptr ? nullptr : static_cast<Taken*>(HeapAlloc(blocks, 0, sizeof(Taken)));
  if (entry == nullptr) return false;
  entry->lock = lock;
  entry->key = key;
  entry->next = g_taken;
  while (true) {
    void* const seen = InterlockedCompareExchangePointer(
        reinterpret_cast<void* volatile*>(&g_taken), entry, entry->next);
    if (seen == entry->next) return true;
    entry->next = static_cast<Taken*>(seen);
  }
}

// A lock that cannot be remembered is refused as the system refuses one.
HANDLE WINAPI create_lock(LPSECURITY_ATTRIBUTES attributes, LONG initial, LONG maximum,
                          LPCWSTR name) {
  HANDLE const lock = CreateSemaphoreW(attributes, initial, maximum, name);
  if (lock == nullptr || keep(lock, TLS_OUT_OF_INDEXES)) return lock;
  CloseHandle(lock);
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

DWORD WINAPI create_key() {
  const DWORD key = TlsAlloc();
  if (key == TLS_OUT_OF_INDEXES || keep(nullptr, key)) return key;
  TlsFree(key);
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return TLS_OUT_OF_INDEXES;
}

}  // namespace

// The names CMakeLists.txt gives libgcc_eh's references: the two system
// functions' import slots, and the C run-time's heap functions.
extern "C" {
extern decltype(&create_lock)
    const kit_gcc_eh_CreateSemaphoreW __asm__("kit_gcc_eh_CreateSemaphoreW");
extern decltype(&create_key) const kit_gcc_eh_TlsAlloc __asm__("kit_gcc_eh_TlsAlloc");
decltype(&create_lock) const kit_gcc_eh_CreateSemaphoreW = &create_lock;
decltype(&create_key) const kit_gcc_eh_TlsAlloc = &create_key;

void* kit_gcc_eh_malloc(std::size_t size) __asm__("kit_gcc_eh_malloc");
void* kit_gcc_eh_calloc(std::size_t count, std::size_t size) __asm__("kit_gcc_eh_calloc");
void* kit_gcc_eh_realloc(void* block, std::size_t size) __asm__("kit_gcc_eh_realloc");
void kit_gcc_eh_free(void* block) __asm__("kit_gcc_eh_free");
// Called by the DLL's entry point after the C run-time's unload work.
void kit_gcc_eh_release() __asm__("kit_gcc_eh_release");

void* kit_gcc_eh_malloc(std::size_t size) {
  HANDLE const blocks = heap();
  return blocks == nullptr ? nullptr : HeapAlloc(blocks, 0, size);
}

void* kit_gcc_eh_calloc(std::size_t count, std::size_t size) {
  HANDLE const blocks = heap();
  if (blocks == nullptr || (size != 0 && count > SIZE_MAX / size)) return nullptr;
  return HeapAlloc(blocks, HEAP_ZERO_MEMORY, count * size);
}

void* kit_gcc_eh_realloc(void* block, std::size_t size) {
  if (block == nullptr) return kit_gcc_eh_malloc(size);
  return HeapReAlloc(heap(), 0, block, size);
}

void kit_gcc_eh_free(void* block) {
  if (block != nullptr) HeapFree(heap(), 0, block);
}

void kit_gcc_eh_release() {
  for (const Taken* t = g_taken; t != nullptr; t = t->next) {
    if (t->lock != nullptr) CloseHandle(t->lock);
    if (t->key != TLS_OUT_OF_INDEXES) TlsFree(t->key);
  }
  g_taken = nullptr;
  if (g_heap != nullptr) HeapDestroy(g_heap);
  g_heap = nullptr;
}
}
