/*
 * Replaces the global allocation operators with malloc and free and puts one threshold in front of
 * them: failFrom, which the guard's constructor lowers and its destructor puts back to the largest
 * size_t. The array and nothrow forms end in the plain operator new, so a refusal is counted once
 * whichever form was called.
 */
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
  // malloc(0) may give null, which would look like exhausted memory here, so a request for nothing
  // asks for one byte.
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t bytes) { return operator new(bytes); }
// (the forms that give null instead: every form of new and delete is this
// file's, so memory from one is never given back to another's)
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
  try {
    return operator new(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t bytes, const std::nothrow_t& nothrow) noexcept { return operator new(bytes, nothrow); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
