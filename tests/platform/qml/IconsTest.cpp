/*
 * Tests icon lookup and drawing through Icons and IconImageProvider. render builds the id a QML
 * image request uses, the symbol name, a slash and the colour as eight hex digits, and converts
 * the result to ARGB32 so sampled pixels compare directly. The tests sample pixels at fractions of
 * the image size, count drawn pixels, check the sizes handed back, and capture warnings of the
 * ostrel.icons category to check that each unknown name is reported once.
 */
#include "platform/Icons.h"
#include "platform/IconImageProvider.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMutex>
#include <QStringList>

namespace ostrel {
namespace {

// Collects the warnings of the icon category while a test runs.
class WarningCapture
{
public:
    // The message list is static and shared across instances, so it is cleared here; the previous
    // handler is kept to be restored.
    WarningCapture()
    {
        s_messages.clear();
        m_previous = qInstallMessageHandler(&WarningCapture::handle);
    }
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    // Static because a Qt message handler is a plain function with no object to write into.
    [[nodiscard]] static QStringList messages() { return s_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Only warnings of the icon category are kept; everything else is dropped.
        if (type == QtWarningMsg && qstrcmp(context.category, "ostrel.icons") == 0)
            s_messages.append(message);
    }

    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

QImage render(const QString &name, const QColor &color, const QSize &requested = QSize(96, 96))
{
    IconImageProvider provider;
    QSize size;
    // HexArgb gives "#aarrggbb" and mid(1) drops the "#", so black and "house" make
    // "house/ff000000".
    const QString id = name + QLatin1Char('/') + color.name(QColor::HexArgb).mid(1);
    return provider.requestImage(id, &size, requested).convertToFormat(QImage::Format_ARGB32);
}

// Counts every pixel with any coverage, antialiased edges included.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                ++count;
        }
    }
    return count;
}

TEST(Icons, EverySymbolOfTheMapHasABundledIconThatDraws)
{
    const QStringList names = Icons::symbolNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const auto symbol = Icons::lookup(name);
        ASSERT_TRUE(symbol.has_value());
        EXPECT_FALSE(Icons::svgData(symbol->file).isEmpty()) << "missing file " << symbol->file.toStdString();
        // At 96 by 96, more than 50 drawn pixels shows the SVG produced a visible shape.
        EXPECT_GT(opaquePixels(render(name, Qt::black)), 50);
    }
}

TEST(Icons, DrawsStrokesAndFillsInTheRequestedColour)
{
    struct Case
    {
        const char *name;
        QPointF point; // fraction of the image's width and height
        enum
        {
            Transparent,
            Tint,
            White
        } expected;
    };
    // Centre points tell outline, filled and badge drawings apart.
    const Case cases[] = {
        {"circle.fill", {0.5, 0.5}, Case::Tint},
        // The unselected mark of a choice: an empty ring, not the dashed placeholder.
        {"circle", {0.5, 0.5}, Case::Transparent},
        {"circle", {15.75 / 24, 2.73 / 24}, Case::Tint}, // where the placeholder has a gap
        {"bookmark.fill", {0.5, 0.35}, Case::Tint},
        {"bookmark", {0.5, 0.35}, Case::Transparent},
        {"heart.fill", {0.5, 0.45}, Case::Tint},
        {"checkmark.circle", {0.3, 0.3}, Case::Transparent},
        // A badge: the circle filled in the colour, the mark inside it white.
        {"checkmark.circle.fill", {0.3, 0.3}, Case::Tint},
        {"checkmark.circle.fill", {0.458, 0.604}, Case::White},
        {"xmark.octagon.fill", {0.25, 0.5}, Case::Tint},
        {"xmark.octagon.fill", {0.5, 0.5}, Case::White},
    };
    const QColor tint(0x34, 0xC7, 0x59);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.point.x()) + "," + std::to_string(c.point.y()));
        const QImage image = render(QString::fromLatin1(c.name), tint);
        // Fractions are scaled and truncated: at 96 pixels, 0.458 and 0.604 give pixel 43, 57.
        const QColor pixel = image.pixelColor(int(c.point.x() * image.width()), int(c.point.y() * image.height()));
        switch (c.expected) {
        case Case::Transparent:
            EXPECT_EQ(pixel.alpha(), 0);
            break;
        case Case::Tint:
            // Exact equality, so the points sit well inside shapes, away from antialiased edges.
            EXPECT_EQ(pixel.rgba(), tint.rgba());
            break;
        case Case::White:
            EXPECT_EQ(pixel.rgba(), QColor(Qt::white).rgba());
            break;
        }
    }
}

TEST(Icons, EveryDrawnPixelOfAnOutlineHasTheTint)
{
    const QColor tint(0x00, 0x00, 0xFF);
    const QImage image = render(QStringLiteral("house"), tint);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            // Red and green must be zero anywhere coverage is drawn, edges included; ASSERT stops
            // at the first stray pixel instead of reporting thousands.
            ASSERT_EQ(pixel.red(), 0) << x << "," << y;
            ASSERT_EQ(pixel.green(), 0) << x << "," << y;
        }
    }
}

TEST(Icons, TranslucentTintDrawsTranslucent)
{
    QColor tint(Qt::red);
    tint.setAlphaF(0.5F);
    const QImage image = render(QStringLiteral("circle.fill"), tint);
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    // Half alpha is 127 or 128 depending on rounding, hence the tolerance of 2; red stays full, so
    // the translucency sits in alpha alone.
    EXPECT_NEAR(centre.alpha(), 128, 2);
    EXPECT_EQ(centre.red(), 255);
}

TEST(Icons, DrawsAtTheRequestedSizeOrTheDesignGrid)
{
    IconImageProvider provider;
    const struct
    {
        QSize requested;
        QSize expected;
    } cases[] = {{QSize(40, 40), QSize(40, 40)}, {QSize(), QSize(24, 24)}, {QSize(-1, 30), QSize(24, 30)}};
    for (const auto &c : cases) {
        QSize reported;
        const QImage image = provider.requestImage(QStringLiteral("house/ff000000"), &reported, c.requested);
        EXPECT_EQ(image.size(), c.expected);
        EXPECT_EQ(reported, c.expected);
    }
}

TEST(Icons, UnknownNameDrawsThePlaceholderAndWarnsOncePerName)
{
    const WarningCapture capture;
    Icons icons(nullptr);
    const QString unknown = QStringLiteral("no.such.symbol.for.icons.test");

    EXPECT_FALSE(icons.contains(unknown));
    const QUrl placeholder = icons.source(unknown);
    // The URL's path gets a leading ":" to form a Qt resource path, which must exist.
    EXPECT_TRUE(QFile::exists(QLatin1Char(':') + placeholder.path())) << placeholder.toString().toStdString();
    EXPECT_NE(placeholder, icons.source(QStringLiteral("house")));
    // Called only for its warning; the cast discards the result.
    static_cast<void>(icons.tintedSource(unknown, Qt::red));
    const QImage drawn = render(unknown, Qt::black);
    EXPECT_GT(opaquePixels(drawn), 50);
    // A second unknown name gets its own warning.
    static_cast<void>(icons.source(QStringLiteral("another.missing.symbol")));

    const QStringList warnings = WarningCapture::messages();
    // Three lookups of the first name give one warning, and the second name gives its own.
    ASSERT_EQ(warnings.size(), 2) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings.at(0).contains(unknown));
    EXPECT_TRUE(warnings.at(1).contains(QLatin1String("another.missing.symbol")));
}

TEST(Icons, MalformedIdOrColourStillDrawsWithoutCrashing)
{
    IconImageProvider provider;
    for (const QString &id : {QStringLiteral(""), QStringLiteral("house"), QStringLiteral("house/notacolour"),
             QStringLiteral("/"), QStringLiteral("house/ff000000/extra")}) {
        SCOPED_TRACE(id.toStdString());
        QSize size;
        const QImage image = provider.requestImage(id, &size, QSize(24, 24));
        // Empty names, missing or bad colours and extra parts all still give an image of the
        // requested size.
        EXPECT_EQ(image.size(), QSize(24, 24));
    }
}

TEST(Icons, RecolouringBrokenSvgGivesNothingToDraw)
{
    // Truncated SVG markup must give empty data, not a partial drawing.
    EXPECT_TRUE(IconImageProvider::recolour("<svg><path", Qt::red, Icons::Style::Outline, 0).isEmpty());
}

} // namespace
} // namespace ostrel
