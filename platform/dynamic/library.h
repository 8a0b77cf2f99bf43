// A host library opened by name at run time instead of linked, for the backends: what the
// first frame does not need is then not loaded, relocated and initialised before it.
#pragma once

#include <string>

namespace platform::dynamic {

class Library {
 public:
  // Opens the library by its file name (as the dynamic loader finds it); it stays open for
  // the process, since the libraries opened this way keep global state.
  explicit Library(const char* name);

  bool opened() const { return handle_ != nullptr; }
  // Why the library or the last symbol looked up could not be had.
  const std::string& failure() const { return failure_; }

  // Points `function` at the library's symbol `name`; false when it has none.
  template <typename Function>
  bool find(const char* name, Function& function) {
    function = reinterpret_cast<Function>(symbol(name));
    return function != nullptr;
  }

 private:
  void* symbol(const char* name);

  void* handle_ = nullptr;
  std::string failure_;
};

}  // namespace platform::dynamic
