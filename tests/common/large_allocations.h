// A test program that links large_allocations.cpp gets an operator new of its
// own: while a LargeAllocationsFail lives, every request of at least its bytes
// throws std::bad_alloc (the nothrow forms give null), as in a 32-bit process
// whose address space is used up, and is counted.
#pragma once

#include <cstddef>

class LargeAllocationsFail {
 public:
  explicit LargeAllocationsFail(size_t fromBytes);
  ~LargeAllocationsFail();
  LargeAllocationsFail(const LargeAllocationsFail&) = delete;
  LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;
  // the requests refused so far
  int refused() const;
};
