// The memory requests of the programs that stop with the stop report: one that
// cannot be met throws a `std::bad_alloc` that is also a
// `stop_report::AllocationFailed` with the size asked for, so that the report names
// it ("memory allocation of 8388608 bytes failed"). Replaces the global allocation
// functions of the program it is linked into.
#include <cstdlib>
#include <new>

#include "common/stop_report.h"

namespace {

struct SizedBadAlloc final : std::bad_alloc, stop_report::AllocationFailed {
  explicit SizedBadAlloc(std::size_t size) : AllocationFailed{size} {}
};

}  // namespace

void* operator new(std::size_t size) {
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw SizedBadAlloc(size);
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
