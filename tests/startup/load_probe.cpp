// Loads a library as a program of another vendor might, with lazy binding:
// only the library's own demand for load-time binding can then refuse it.
//   load_probe LIBRARY    prints "loaded" and exits 0, or exits 1
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  void* library = dlopen(argv[1], RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  std::printf("loaded\n");
  dlclose(library);
  return 0;
}
