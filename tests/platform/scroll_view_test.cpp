#include <gtest/gtest.h>

#include "platform/scroll_view.hpp"

namespace vandor::testing {
namespace {

// 0 shows the content's left end at the viewport's left edge, 1 its right end at the right edge.
TEST(ScrollViewTest, TheBarValuePlacesTheContentBetweenItsEnds) {
    EXPECT_FLOAT_EQ(ScrollView::content_x(0.0f, 3340.0f, 1000.0f), 1170.0f);
    EXPECT_FLOAT_EQ(ScrollView::content_x(0.5f, 3340.0f, 1000.0f), 0.0f);
    EXPECT_FLOAT_EQ(ScrollView::content_x(1.0f, 3340.0f, 1000.0f), -1170.0f);
    EXPECT_FLOAT_EQ(ScrollView::content_x(1.5f, 3340.0f, 1000.0f), -1170.0f);
    EXPECT_FLOAT_EQ(ScrollView::content_x(0.3f, 600.0f, 1000.0f), 0.0f);
}

}  // namespace
}  // namespace vandor::testing
