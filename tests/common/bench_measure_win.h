// Timing for the Windows benchmark programs: a warm-up, then `runs` timed
// runs; prints the median and the mean, and gives the median back.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

inline double Measure(const char* name, int runs, const std::function<void()>& work) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> ms;
  work();  // warm-up
  for (int i = 0; i < runs; ++i) {
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    ms.push_back(1000.0 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart));
  }
  double sum = 0;
  for (double v : ms) sum += v;
  std::sort(ms.begin(), ms.end());
  printf("%-44s runs %4d  median %8.3f ms  mean %8.3f ms\n", name, runs, ms[ms.size() / 2], sum / runs);
  return ms[ms.size() / 2];
}
