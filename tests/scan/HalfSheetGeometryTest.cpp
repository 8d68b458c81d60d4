/*
 * Checks halfSheetGeometry, which sizes a sheet as a fraction of an area's height at the area's
 * full width and gives its centre when up and when down. Also checks HalfSheetController, which
 * keeps that geometry for an area size and a presented state and publishes the sheet's top as
 * sheetY.
 */
#include "scan/ingredient/HalfSheetGeometry.h"
#include "scan/ingredient/HalfSheetController.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(HalfSheetGeometry, PlacesTheSheetOnTheBottomEdgeWhenUpAndJustBelowWhenDown)
{
    // For example, 390x800 at 0.5 gives a height of 400, an up centre of 800 - 400/2 = 600 and a
    // down centre of 800 + 400/2 = 1000; fractions beyond 0 to 1 act as the nearer end.
    const struct
    {
        QSizeF available;
        qreal fraction;
        qreal height;
        qreal centreYUp;
        qreal centreYDown;
    } cases[] = {
        {{390, 800}, 0.5, 400, 600, 1000},
        {{390, 844}, 0.5, 422, 633, 1055},
        {{1024, 600}, 0.25, 150, 525, 675},
        {{390, 800}, 1.0, 800, 400, 1200},
        {{390, 800}, 0.0, 0, 800, 800},
        // Out of range: never taller than the area, never below nothing.
        {{390, 800}, 1.5, 800, 400, 1200},
        {{390, 800}, -0.5, 0, 800, 800},
        {{0, 0}, 0.5, 0, 0, 0},
    };
    for (const auto &c : cases) {
        const HalfSheetGeometry geometry = halfSheetGeometry(c.available, c.fraction);
        SCOPED_TRACE(testing::Message() << c.available.width() << "x" << c.available.height() << " at " << c.fraction);
        EXPECT_DOUBLE_EQ(geometry.size.width(), c.available.width());
        EXPECT_DOUBLE_EQ(geometry.size.height(), c.height);
        EXPECT_DOUBLE_EQ(geometry.centreX, c.available.width() / 2);
        EXPECT_DOUBLE_EQ(geometry.centreYUp, c.centreYUp);
        EXPECT_DOUBLE_EQ(geometry.centreYDown, c.centreYDown);
        // Up, the bottom edge lies on the area's bottom; down, the top edge does.
        EXPECT_DOUBLE_EQ(geometry.top(true) + c.height, c.available.height());
        EXPECT_DOUBLE_EQ(geometry.top(false), c.available.height());
    }
}

TEST(HalfSheetGeometry, ControllerFollowsTheStateAndANewAreaSize)
{
    HalfSheetController sheet;
    int moves = 0;
    // Counts each change of sheetY, checked against four moves at the end.
    QObject::connect(&sheet, &HalfSheetController::sheetYChanged, [&] { ++moves; });
    sheet.setAvailableSize({390, 800});
    EXPECT_DOUBLE_EQ(sheet.sheetHeight(), 400);
    EXPECT_DOUBLE_EQ(sheet.sheetY(), 800) << "down until presented";

    sheet.setPresented(true);
    EXPECT_DOUBLE_EQ(sheet.sheetY(), 400);

    // A new size moves both ends at once.
    sheet.setAvailableSize({390, 600});
    EXPECT_DOUBLE_EQ(sheet.sheetHeight(), 300);
    EXPECT_DOUBLE_EQ(sheet.upY(), 300);
    EXPECT_DOUBLE_EQ(sheet.downY(), 600);
    EXPECT_DOUBLE_EQ(sheet.sheetY(), 300);

    sheet.setPresented(false);
    EXPECT_DOUBLE_EQ(sheet.sheetY(), 600);
    // The first size, presenting, the new size and dismissing each move the sheet once.
    EXPECT_EQ(moves, 4);
}

} // namespace
} // namespace ostrel
