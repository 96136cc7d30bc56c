// The exports as a host reaches them: the shared library loaded at run time
// and each function found by name, so a benchmark built against a library
// that lacks an export leaves that row out instead of failing to link.
#pragma once

#include <string>
#include <vector>

#include "korva.h"

namespace korva::bench {

// The address of the export, or null (and the name noted) when the library
// does not export it.
void* find_export(const char* name);

// The exports looked up and not found, in lookup order.
const std::vector<std::string>& missing_exports();

}  // namespace korva::bench

// The export `name` typed as korva.h declares it, or null.
#define KORVA_PUBLIC(name) reinterpret_cast<decltype(&::name)>(::korva::bench::find_export(#name))
