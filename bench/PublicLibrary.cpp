/*
 * Opens the shared library once, at the first lookup, and finds exports by name through that
 * handle, which stays open; if loading fails, the process exits with status 1.
 */
#include "PublicLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace korva::bench {
namespace {

void* library() {
  static void* const handle = [] {
    void* h = dlopen(KORVA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      std::fprintf(stderr, "cannot load %s: %s\n", KORVA_LIBRARY_PATH, dlerror());
      std::exit(1);
    }
    return h;
  }();
  return handle;
}

std::vector<std::string>& missing() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

void* find_export(const char* name) {
  void* const address = dlsym(library(), name);
  // Repeated lookups are noted again, once per failure.
  if (!address) missing().emplace_back(name);
  return address;
}

const std::vector<std::string>& missing_exports() { return missing(); }

}  // namespace korva::bench
