#include "product/RemotePicture.h"

#include "LoopbackHttpServer.h"
#include "TestImages.h"
#include "WaitUntil.h"

#include "data/OpenFoodFactsClient.h"

#include <QGuiApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel {
namespace {

using test::LoopbackHttpServer;
using Status = RemotePicture::Status;

const QString standInPath = QStringLiteral(OSTREL_SOURCE_DIR "/src/product/images/no-image.svg");

// A picture downloaded through the real client from a server on loopback, with every status it passed.
class RemotePictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sizes set the aspect ratios the fitting is checked against: 600x300 is 2:1, 100x400
        // is 1:4, and 4x4 is far smaller than the frame.
        m_server.setAnswer("/wide.png", {200, test::pngBytes(600, 300), "image/png"});
        m_server.setAnswer("/tall.png", {200, test::pngBytes(100, 400), "image/png"});
        m_server.setAnswer("/tiny.png", {200, test::pngBytes(4, 4), "image/png"});
        // A 200 answer whose body is no picture, so a successful HTTP status alone must not lead
        // to Ready.
        m_server.setAnswer("/text", {200, "<html>no picture here</html>", "text/html"});
        m_picture.setPlaceholder(QUrl::fromLocalFile(standInPath));
        // The pixel checks in DrawsInsideARoundedRectangleCentredInItsBounds depend on this radius
        // of 20.
        m_picture.setCornerRadius(20);
        m_picture.setLookupClient(&m_client);
        // The slot reads the status at the moment of the signal, so m_statuses holds the order of
        // the states. With m_picture as context, the connection ends when the picture is
        // destroyed.
        QObject::connect(
            &m_picture, &RemotePicture::statusChanged, &m_picture, [this] { m_statuses.append(m_picture.status()); });
    }

    // Joins the server's base address and the path as strings, so the path keeps its leading
    // slash.
    QUrl at(const char *path) const { return QUrl(m_server.baseUrl().toString() + QLatin1String(path)); }

    bool settled()
    {
        // Returns false if waitUntil times out while still Loading, and callers assert on it.
        return test::waitUntil([this] { return m_picture.status() != Status::Loading; });
    }

    // The picture as the scene graph would get it, drawn at its own size.
    QImage rendered()
    {
        // Sizing the item to its implicit size makes the canvas exactly the fitted picture.
        // Because the canvas starts transparent, alpha 0 marks pixels the paint left out, such as
        // cut corners.
        m_picture.setSize(QSizeF(m_picture.implicitWidth(), m_picture.implicitHeight()));
        QImage canvas(m_picture.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        m_picture.paint(&painter);
        return canvas;
    }

    LoopbackHttpServer m_server;
    QNetworkAccessManager m_network;
    // Declared after m_server and m_network, so both are constructed first and baseUrl() is ready
    // for the client.
    OpenFoodFactsClient m_client {&m_network, m_server.baseUrl()};
    RemotePicture m_picture;
    QList<Status> m_statuses;
};

// Fitting scales each picture by the smaller ratio of the frame to its size: 600x300 by 0.25 gives
// 150x75, 100x400 by 0.375 gives 37.5x150, and 4x4 by 37.5 gives 150x150.
TEST_F(RemotePictureTest, ShowsThePictureOrTheStandInFittedInto150By150)
{
    struct Case
    {
        const char *path;
        QList<Status> statuses;
        QSizeF shownSize;
        bool showsPicture;
    };
    const QSizeF standIn(150, 150); // the stand-in's drawing is square
    const Case cases[] = {
        {"/wide.png", {Status::Loading, Status::Ready}, {150, 75}, true},
        {"/tall.png", {Status::Loading, Status::Ready}, {37.5, 150}, true},
        // Resizable: a small picture is scaled up to the frame, not shown at its own size.
        {"/tiny.png", {Status::Loading, Status::Ready}, {150, 150}, true},
        {"/missing.png", {Status::Loading, Status::Error}, standIn, false},
        {"/text", {Status::Loading, Status::Error}, standIn, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // Clearing the source before clearing the list keeps any status change from that reset out
        // of the case's expected sequence.
        m_picture.setSource(QUrl());
        m_statuses.clear();
        m_picture.setSource(at(c.path));
        ASSERT_TRUE(settled());
        EXPECT_EQ(m_statuses, c.statuses);
        EXPECT_EQ(QSizeF(m_picture.implicitWidth(), m_picture.implicitHeight()), c.shownSize);
        EXPECT_EQ(m_picture.image().isNull(), !c.showsPicture);
        if (c.showsPicture) {
            const QSize decoded = m_picture.image().size();
            // A width of at most 150 device pixels shows that the 600-wide picture was decoded at
            // its shown size, not its full size.
            EXPECT_LE(decoded.width(), 150 * qGuiApp->devicePixelRatio()) << "decoded at the shown size";
            // The tolerance allows for whole-pixel rounding of the decoded size, since 37.5 wide
            // cannot be decoded exactly.
            EXPECT_NEAR(decoded.width() / double(decoded.height()), c.shownSize.width() / c.shownSize.height(), 0.02);
        }
    }
}

TEST_F(RemotePictureTest, LoadsNothingWithoutAUsableAddressOrClient)
{
    struct Case
    {
        const char *name;
        QUrl source;
        bool withClient;
        Status status;
    };
    const Case cases[] = {
        {"no address", QUrl(), true, Status::Null},
        {"local file", QUrl::fromLocalFile(standInPath), true, Status::Error},
        {"data address", QUrl(QStringLiteral("data:image/png;base64,AAAA")), true, Status::Error},
        {"no client", at("/wide.png"), false, Status::Error},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh item for each case, so no earlier source or status carries over. It is not
        // connected to m_statuses.
        RemotePicture picture;
        picture.setPlaceholder(QUrl::fromLocalFile(standInPath));
        picture.setLookupClient(c.withClient ? &m_client : nullptr);
        picture.setSource(c.source);
        // Decided at once: the spinner never starts for these.
        EXPECT_EQ(picture.status(), c.status);
        EXPECT_EQ(QSizeF(picture.implicitWidth(), picture.implicitHeight()), QSizeF(150, 150)) << "the stand-in";
    }
    // No case sent a request, not even the one with a valid address but no client.
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(RemotePictureTest, AnAnswerForAnEarlierAddressIsDropped)
{
    // The trailing true makes the server hold this answer until releaseHeld().
    m_server.setAnswer("/slow.png", {200, test::pngBytes(600, 300), "image/png", true});
    m_picture.setSource(at("/slow.png"));
    // Waits until the request is held, so the second source is set while the first download is
    // still in flight.
    ASSERT_TRUE(test::waitUntil([this] { return m_server.heldCount() == 1; }));
    m_picture.setSource(at("/missing.png"));
    ASSERT_TRUE(settled());
    m_server.releaseHeld();

    // The earlier picture arrives now; the item stays with the address it was last given.
    EXPECT_FALSE(
        test::waitUntil([this] { return m_picture.status() != Status::Error; }, std::chrono::milliseconds(300)));
    EXPECT_TRUE(m_picture.image().isNull());
}

TEST_F(RemotePictureTest, DrawsInsideARoundedRectangleCentredInItsBounds)
{
    m_picture.setSource(at("/wide.png"));
    ASSERT_TRUE(settled());
    ASSERT_EQ(m_picture.status(), Status::Ready);

    const QImage canvas = rendered();
    ASSERT_EQ(canvas.size(), QSize(150, 75));
    EXPECT_EQ(canvas.pixelColor(75, 37), QColor(Qt::green));
    EXPECT_EQ(canvas.pixelColor(75, 1).alpha(), 255) << "straight edges are not cut";
    // The corner lies outside a radius of 20; a point 20 in along both edges lies inside it.
    EXPECT_EQ(canvas.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(canvas.pixelColor(148, 73).alpha(), 0);
    EXPECT_EQ(canvas.pixelColor(20, 20).alpha(), 255);

    // Given more room than it needs, it stays fitted and centred rather than stretched.
    m_picture.setSize(QSizeF(300, 300));
    // A 2:1 picture in 300x300 becomes 300x150, centred with (300 - 150) / 2 = 75 above it.
    EXPECT_EQ(m_picture.paintedRect(), QRectF(0, 75, 300, 150));
}

TEST_F(RemotePictureTest, TheStandInGetsTheSameTreatment)
{
    m_picture.setSource(at("/missing.png"));
    ASSERT_TRUE(settled());

    const QImage canvas = rendered();
    ASSERT_EQ(canvas.size(), QSize(150, 150));
    EXPECT_EQ(canvas.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(canvas.pixelColor(75, 10).alpha(), 255);
}

} // namespace
} // namespace ostrel
