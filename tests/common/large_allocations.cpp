#include "tests/common/large_allocations.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {
std::atomic<size_t> failFrom{std::numeric_limits<size_t>::max()};
std::atomic<int> refusedCount{0};
}  // namespace

LargeAllocationsFail::LargeAllocationsFail(size_t fromBytes) {
  refusedCount = 0;
  failFrom = fromBytes;
}
LargeAllocationsFail::~LargeAllocationsFail() { failFrom = std::numeric_limits<size_t>::max(); }
int LargeAllocationsFail::refused() const { return refusedCount; }

void* operator new(size_t bytes) {
  if (bytes >= failFrom) {
    ++refusedCount;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t bytes) { return operator new(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
