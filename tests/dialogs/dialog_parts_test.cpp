/*
 * Checks the placement helpers that centre an area on a screen rectangle or put its lower-left
 * corner at the centre.
 */
#include "DialogTestSupport.h"

#include "DialogParts.h"

namespace {

TEST(Placement, CentreTruncatesHalfOfTheEdgesSum) {
    EXPECT_EQ(screenCentre(QRect(0, 0, 1024, 768)), QPoint(512, 384));
    EXPECT_EQ(screenCentre(QRect(0, 0, 1025, 767)), QPoint(512, 383));
    // The edges are left and left + width: (1920 + 3200) / 2 = 2560, where right() would give
    // 2559.
    EXPECT_EQ(screenCentre(QRect(1920, 0, 1280, 1024)), QPoint(2560, 512));
}

TEST(Placement, CentredClientArea) {
    // The corner is at 512 − 195 / 2 and 384 − 73 / 2, with halves truncated.
    EXPECT_EQ(centredOnScreen(QRect(0, 0, 1024, 768), QSize(195, 73)), QRect(415, 348, 195, 73));
}

TEST(Placement, LowerLeftCornerAtTheCentre) {
    const QRect area = lowerLeftAtScreenCentre(QRect(0, 0, 1024, 768), QSize(300, 150));
    EXPECT_EQ(area.left(), 512);
    EXPECT_EQ(area.top() + area.height(), 384);
    EXPECT_EQ(area.size(), QSize(300, 150));
}

} // namespace
