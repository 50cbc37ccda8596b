// Sample arrays sized by what an operator or a caller asked for: null, never
// a throw or a wrapped size, when memory or the address space cannot hold
// them.
#pragma once

#include <cstddef>
#include <memory>

namespace console {

// Room for `count` values, left uninitialised (a read overwrites them).
std::unique_ptr<double[]> allocate_samples(std::size_t count);
// Room for `count` values, all 0.0.
std::unique_ptr<double[]> allocate_zeroed_samples(std::size_t count);

}  // namespace console
