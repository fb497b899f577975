// Transparent huge pages for large tables read at random: one entry of the
// address cache then covers 2 MiB in place of 4 KiB, and first touching the table
// costs one page fault per 2 MiB. Only a hint: where the system gives no huge
// pages, the memory works the same, more slowly.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace huge_pages {

inline constexpr size_t page_size = size_t{2} << 20;

// Marks the whole huge pages inside [data, data + bytes); call it before the
// memory is first touched.
inline void advise(void* data, size_t bytes) {
  const uintptr_t start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (start + page_size - 1) & ~uintptr_t{page_size - 1};
  const uintptr_t last = (start + bytes) & ~uintptr_t{page_size - 1};
  if (first < last) (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace huge_pages
