#include "app/main_window_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(MenuPopupOrigin, OpensLeftOfAndBelowTheCursor) {
  const Point p = MenuPopupOrigin({500, 400});
  EXPECT_EQ(p.x, 425);
  EXPECT_EQ(p.y, 430);
}

TEST(MainWindowControls, NamesAreUniqueAndContainersComeFirst) {
  std::set<std::string> names;
  std::set<int> created;
  for (const ControlSpec& c : MainWindowControls()) {
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    if (c.parent) {
      EXPECT_TRUE(created.count(c.parent)) << c.name;
    }
    created.insert(c.id);
  }
  EXPECT_EQ(names.size(), 35u);
}
