#include "Ids.h"
#include "StatusStrip.h"
#include "WindowIdProperty.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QLabel* textWithId(const QWidget& strip, int id) {
    for (QLabel* label : strip.findChildren<QLabel*>()) {
        if (windowIdOf(label) == id) {
            return label;
        }
    }
    return nullptr;
}

} // namespace

// The strip under a client area, as the main window's frame holds it.
TEST(StatusStrip, ItsPanesShareTheWidthFiveToOneAndItKeepsTheHeightOfItsFirstText) {
    QWidget frame;
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QWidget(&frame), 1);
    auto* strip = new StatusStrip(&frame);
    layout->addWidget(strip);
    strip->setUp(QStringLiteral("Press Play to hear interval again"), {QStringLiteral("Guess")},
                 {QStringLiteral("Averaging 7% correct")});
    frame.resize(1200, 300);
    frame.show();

    const QLabel* status = textWithId(*strip, statusTextId);
    const QLabel* score = textWithId(*strip, scoreTextId);
    ASSERT_TRUE(status != nullptr && score != nullptr);
    EXPECT_EQ(strip->scoreText(), QStringLiteral(" "));
    const int firstHeight = status->minimumSizeHint().height();
    EXPECT_EQ(strip->height(), firstHeight);
    // The bar and the margins take a few pixels; the rest goes 50 to 10.
    EXPECT_GT(status->width() + score->width(), 1100);
    EXPECT_NEAR(status->width(), 5 * score->width(), 6);

    // A text of two lines would need a taller strip: it keeps its height.
    strip->setStatusText(QStringLiteral("Guess\ninterval"));
    frame.adjustSize();
    frame.resize(1200, 300);
    EXPECT_EQ(strip->height(), firstHeight);
}
