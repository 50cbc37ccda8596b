#include "standins/common/module_lock.h"

namespace standin {

namespace {
ModuleLock g_lock;
}  // namespace

ModuleLock& module_lock() { return g_lock; }

}  // namespace standin
