// A memory request whose failure stops the program with the request's size: the
// stop report then says "memory allocation of <bytes> bytes failed", where a bare
// std::bad_alloc could only say that some allocation failed.
// Time: that of the request.
#pragma once

#include <cstddef>
#include <new>

#include "common/stop_report.h"

namespace adjacent_swaps {

// Runs `request`, which asks for `bytes` of memory at once; when that cannot be
// met, throws stop_report::AllocationFailed{bytes}.
template <class Request>
void request_memory(size_t bytes, const Request& request) {
  try {
    request();
  } catch (const std::bad_alloc&) {
    throw stop_report::AllocationFailed{bytes};
  }
}

}  // namespace adjacent_swaps
