#include "screen/refresh_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The loop against a scripted series of answers to "go on?": what it did, in
// order ("c" a capture, "p" a pause).
std::string Steps(std::vector<bool> answers) {
  std::string done;
  size_t asked = 0;
  RunRefreshLoop([&] { return asked < answers.size() && answers[asked++]; }, [&] { done += 'c'; },
                 [&] { done += 'p'; });
  return done;
}

TEST(RunRefreshLoop, CapturesAndPausesUntilTheFirstNoWhichIsFinal) {
  EXPECT_EQ(Steps({true, true, true, true, false}), "cpcp");
  EXPECT_EQ(Steps({false}), "");
  // switched off during the capture: no pause
  EXPECT_EQ(Steps({true, false}), "c");
  // switched off during the capture and on again before the loop asked once
  // more: that switch-on has started a worker of its own, so this one ends
  EXPECT_EQ(Steps({true, false, true, true}), "c");
  EXPECT_EQ(Steps({true, true, false, true, true}), "cp");
}

}  // namespace
