#include "standins/common/thread_text.h"

#include <utility>

#include "shared/platform/thread_slot.h"
#include "standins/common/life_cycle.h"
#include "standins/common/module_lock.h"

namespace standin {

namespace {

struct Text {
  std::string text;
  Text* previous = nullptr;
  Text* next = nullptr;
};

Text* g_texts = nullptr;  // every thread's text, under the module's lock
kit::ThreadSlot g_slot;   // the calling thread's text

void unlink(Text* t) {
  if (t->previous != nullptr) t->previous->next = t->next;
  if (t->next != nullptr) t->next->previous = t->previous;
  if (g_texts == t) g_texts = t->next;
}

void free_text(void* slot_value) {
  auto* const text = static_cast<Text*>(slot_value);
  const Hold hold(module_lock());
  // Tested under the lock and before unlink follows any pointer, since the slot's value may by
  // then point to freed memory.
  if (closing()) return;  // teardown has freed every text already
  unlink(text);
  delete text;
}

}  // namespace

std::string thread_text() {
  const auto* const text = static_cast<const Text*>(g_slot.value());
  return text == nullptr ? std::string() : text->text;
}

void set_thread_text(std::string text) {
  auto* mine = static_cast<Text*>(g_slot.value());
  if (mine == nullptr) {
    mine = new Text();
    {
      const Hold hold(module_lock());
      mine->next = g_texts;
      if (g_texts != nullptr) g_texts->previous = mine;
      g_texts = mine;
    }
    if (!g_slot.set(mine)) {
      free_text(mine);
      return;
    }
  }
  mine->text = std::move(text);
}

bool open_thread_texts() { return g_slot.open(free_text); }

void end_thread_text() {
  void* const mine = g_slot.value();
  if (mine == nullptr) return;
  g_slot.set(nullptr);
  free_text(mine);
}

void free_thread_texts() {
  while (g_texts != nullptr) {
    Text* const next = g_texts->next;
    delete g_texts;
    g_texts = next;
  }
}

void close_thread_texts() { g_slot.close(); }

}  // namespace standin
