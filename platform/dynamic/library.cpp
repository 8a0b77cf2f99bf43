/*
 * Wraps dlopen and dlsym, keeping the reason for a failure as text.
 */
#include "platform/dynamic/library.h"

#include <dlfcn.h>

namespace platform::dynamic {

Library::Library(const char* name) : handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) failure_ = dlerror();
}

void* Library::symbol(const char* name) {
  // Returning here keeps the reason the open failed, and keeps a null handle away from dlsym.
  if (handle_ == nullptr) return nullptr;
  void* found = dlsym(handle_, name);
  if (found == nullptr) failure_ = std::string("no ") + name;
  return found;
}

}  // namespace platform::dynamic
