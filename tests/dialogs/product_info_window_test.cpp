/*
 * Checks the product information window: its OK button ends a modal run with the button's own
 * window id as the result. Its layout stacks a product line, a credit line and OK, all centred,
 * with the credit line's natural size fixing both lines' size and the window kept at its minimum
 * size hint.
 */
#include "DialogTestSupport.h"

#include "ProductInfoWindow.h"
#include "QStringPrinting.h"
#include "SonabrixVersion.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

TEST(ProductInfoWindow, OkEndsTheModalRunWithItsId) {
    ProductInfoWindow window(nullptr);
    auto* ok = byWindowId<QPushButton>(&window, productInfoOkId);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    // The modal run's result is the OK button's window id rather than an accepted or cancelled
    // code.
    EXPECT_EQ(execWhile(window, [ok] { QTest::mouseClick(ok, Qt::LeftButton); }), productInfoOkId);
}

TEST(ProductInfoWindow, ProductLineAboveACreditLineOfItsWidth) {
    ProductInfoWindow window(nullptr);
    window.show();
    const auto* product = byWindowId<QLabel>(&window, productLineId);
    const auto* credit = byWindowId<QLabel>(&window, creditLineId);
    const auto* ok = byWindowId<QPushButton>(&window, productInfoOkId);
    ASSERT_TRUE(product && credit && ok);
    EXPECT_EQ(product->text(),
              QStringLiteral("Sonabrix! version ") + QLatin1String(sonabrixVersion));
    EXPECT_FALSE(credit->text().isEmpty());
    EXPECT_EQ(product->alignment(), Qt::AlignCenter);
    EXPECT_EQ(credit->alignment(), Qt::AlignCenter);
    // The credit line needs more room than the product line and sets the size of both.
    EXPECT_GT(credit->sizeHint().width(), QLabel(product->text()).sizeHint().width());
    EXPECT_EQ(product->minimumSize(), credit->sizeHint());
    EXPECT_LT(product->y(), credit->y());
    EXPECT_LT(credit->y(), ok->y());
    EXPECT_TRUE(window.windowTitle().isEmpty());
    EXPECT_EQ(window.size(), window.minimumSizeHint());
}

} // namespace
