#include "Icon.h"

#include <gtest/gtest.h>

namespace {

TEST(Icon, HoldsTheFourSizes) {
    const QIcon icon = sonabrixIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes, QList<QSize>({{16, 16}, {32, 32}, {40, 40}, {64, 64}}));
    for (const QSize& size : sizes) {
        const QImage image = icon.pixmap(size).toImage();
        EXPECT_EQ(image.size(), size);
        // Drawn, not blank: the middle of the tile is opaque.
        EXPECT_EQ(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
    }
}

} // namespace
