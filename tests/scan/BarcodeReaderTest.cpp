/*
 * Checks readBarcode, which takes a QImage and yields the digits of an EAN-13 or EAN-8 symbol or
 * no value, and isProductCode, which judges the form of a text. Frames come from the test
 * pictures: clean generated symbols at many sizes, quiet zones and turns, and rendered camera
 * photos. Each case turns the optional result into a string through describe, so a missing read
 * compares as "nothing" and a mismatch prints readably. Other symbologies, empty frames and
 * unusual pixel formats must give nothing or the same digits, and reads must agree when run on
 * many threads at once.
 */
#include "scan/barcode/BarcodeReader.h"
#include "BarcodePictures.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentMap>

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

namespace ostrel {
namespace {

using test::PhotoSetup;
using ZXing::BarcodeFormat;

// Codes shared by the tests; symbolImage throws on a wrong EAN check digit, so any replacement
// must stay a valid code.
const QString ean13 = QStringLiteral("5000159407236");
const QString ean8 = QStringLiteral("96385074");

// An empty optional becomes "nothing", the string every negative case expects, so gtest prints
// both sides of a failure as plain text.
std::string describe(const std::optional<QString> &code)
{
    return code ? code->toStdString() : std::string("nothing");
}

TEST(BarcodeReaderTest, ReadsGeneratedCodesAtEverySizeQuietZoneAndTurn)
{
    // turn is the clockwise rotation in degrees handed to symbolImage; expected differs from text
    // only for UPC-A, whose 12 digits come back as 13 with a leading 0.
    const struct
    {
        const char *what;
        BarcodeFormat format;
        QString text;
        double modulePixels;
        int quietZone;
        double turn;
        QString expected;
    } cases[] = {
        {"EAN-13, one pixel a module", BarcodeFormat::EAN13, ean13, 1, 10, 0, ean13},
        {"EAN-13, two pixels", BarcodeFormat::EAN13, ean13, 2, 10, 0, ean13},
        {"EAN-13, six pixels", BarcodeFormat::EAN13, ean13, 6, 10, 0, ean13},
        {"EAN-13 filling a frame, twenty pixels", BarcodeFormat::EAN13, ean13, 20, 10, 0, ean13},
        {"EAN-8, one pixel", BarcodeFormat::EAN8, ean8, 1, 10, 0, ean8},
        {"EAN-8, four pixels", BarcodeFormat::EAN8, ean8, 4, 10, 0, ean8},
        {"EAN-13 beginning with 0", BarcodeFormat::EAN13, QStringLiteral("0762111949622"), 3, 10, 0,
            QStringLiteral("0762111949622")},
        {"UPC-A reads as the EAN-13 it stands for", BarcodeFormat::UPCA, QStringLiteral("036000291452"), 3, 10, 0,
            QStringLiteral("0036000291452")},
        {"EAN-13, the least quiet zone", BarcodeFormat::EAN13, ean13, 3, 7, 0, ean13},
        {"EAN-8, the least quiet zone", BarcodeFormat::EAN8, ean8, 3, 7, 0, ean8},
        {"EAN-13, a scant quiet zone", BarcodeFormat::EAN13, ean13, 3, 3, 0, ean13},
        {"EAN-13 upside down", BarcodeFormat::EAN13, ean13, 3, 10, 180, ean13},
        {"EAN-13 on its side", BarcodeFormat::EAN13, ean13, 3, 10, 90, ean13},
        {"EAN-8 on its other side", BarcodeFormat::EAN8, ean8, 3, 10, 270, ean8},
        {"EAN-13 turned 20 degrees", BarcodeFormat::EAN13, ean13, 3, 10, 20, ean13},
        {"EAN-13 turned 45 degrees", BarcodeFormat::EAN13, ean13, 3, 10, 45, ean13},
        {"EAN-8 turned 60 degrees", BarcodeFormat::EAN8, ean8, 3, 10, 60, ean8},
        {"EAN-13 turned 135 degrees, four pixels", BarcodeFormat::EAN13, ean13, 4, 10, 135, ean13},
        {"EAN-13 turned 160 degrees", BarcodeFormat::EAN13, ean13, 3, 10, 160, ean13},
        {"EAN-8 turned 225 degrees", BarcodeFormat::EAN8, ean8, 3, 10, 225, ean8},
        {"EAN-13 turned 250 degrees", BarcodeFormat::EAN13, ean13, 2.5, 10, 250, ean13},
        {"EAN-13 turned 315 degrees, four pixels", BarcodeFormat::EAN13, ean13, 4, 10, 315, ean13},
    };
    for (const auto &c : cases) {
        // Each image is a white canvas sized to hold the turned symbol, so one module size gives
        // larger frames at 45 degrees than at 0.
        const QImage image = test::symbolImage(c.format, c.text, c.modulePixels, c.quietZone, c.turn);
        EXPECT_EQ(describe(readBarcode(image)), c.expected.toStdString()) << c.what;
    }
}

// Camera frames of labels on a cluttered table, tilted, out of focus, noisy and unevenly lit: each case is
// drawn at three places on three different tables. Past what can be read, the reader must read nothing,
// never a wrong code.
TEST(BarcodeReaderTest, ReadsCodesInPhotosAndNothingElse)
{
    // The same UPC-A as in the first test, expected back as 13 digits.
    const QString upcA = QStringLiteral("036000291452");
    const struct
    {
        const char *what;
        // Initialised positionally as format, text, modulePixels, angle, tilt, blurRadius, noise,
        // light; seed keeps its default and is replaced per shot. So "held close" is 6 pixels a
        // module, turned 3 degrees, tilt 0.05, blur radius 2, noise 6 and light 0.9 on the left
        // edge.
        PhotoSetup setup;
        QString expected; ///< empty: nothing is read
    } cases[] = {
        {"held close, nearly upright", {BarcodeFormat::EAN13, ean13, 6, 3, 0.05, 2, 6, 0.9}, ean13},
        {"at arm's length", {BarcodeFormat::EAN13, ean13, 2.5, -4, 0.1, 1, 5, 0.9}, ean13},
        {"tilted back", {BarcodeFormat::EAN13, ean13, 4, 8, 0.3, 1, 6, 0.9}, ean13},
        {"across the diagonal", {BarcodeFormat::EAN13, ean13, 4, 45, 0.1, 1, 6, 0.9}, ean13},
        {"upside down in dim light", {BarcodeFormat::EAN13, ean13, 4, 183, 0, 1, 8, 0.45}, ean13},
        {"on its side, out of focus", {BarcodeFormat::EAN13, ean13, 5, 92, 0, 3, 6, 0.9}, ean13},
        {"steeply turned, tilted, blurred and grainy", {BarcodeFormat::EAN13, ean13, 4.5, 300, 0.2, 2, 12, 0.8}, ean13},
        {"EAN-8 on a small pack", {BarcodeFormat::EAN8, ean8, 3.5, 20, 0.15, 1, 8, 0.9}, ean8},
        {"EAN-8 the wrong way round", {BarcodeFormat::EAN8, ean8, 4, 135, 0.1, 1, 6, 0.8}, ean8},
        {"UPC-A on an import", {BarcodeFormat::UPCA, upcA, 4, -10, 0.1, 1, 6, 0.9}, QStringLiteral("0036000291452")},
        {"hopelessly out of focus", {BarcodeFormat::EAN13, ean13, 3, 0, 0, 6, 6, 0.9}, QString()},
        {"no code on the table", {BarcodeFormat::None, QString(), 4, 0, 0, 1, 6, 0.9}, QString()},
        {"a QR code holding product digits", {BarcodeFormat::QRCode, ean13, 8, 10, 0.1, 1, 6, 0.9}, QString()},
        {"a Code 128 holding product digits", {BarcodeFormat::Code128, ean13, 4, 0, 0.05, 1, 6, 0.9}, QString()},
    };
    // One photo to render: a case and its table seed. 14 cases times 3 seeds give 42 shots.
    struct Shot
    {
        int index;
        quint32 seed;
    };
    QList<Shot> shots;
    for (int index = 0; index < int(std::size(cases)); ++index) {
        for (quint32 seed : {1u, 2u, 3u})
            shots.append({index, seed});
    }
    // Rendering a photo takes longer than reading it: both run on every core.
    const QList<std::string> read = QtConcurrent::blockingMapped(shots, [&cases](const Shot &shot) {
        // A copy of the case's setup, so the worker threads only read the shared cases array.
        PhotoSetup setup = cases[shot.index].setup;
        setup.seed = shot.seed;
        // Rendering and reading both happen inside the worker; only the described string comes
        // back.
        return describe(readBarcode(test::photo(setup)));
    });
    // blockingMapped keeps the input order, so read[i] belongs to shots[i].
    for (int i = 0; i < shots.size(); ++i) {
        const auto &c = cases[shots[i].index];
        // An empty expected text means no read, which describe turns into "nothing".
        const std::optional<QString> expected = c.expected.isEmpty() ? std::nullopt : std::optional(c.expected);
        EXPECT_EQ(read[i], describe(expected)) << c.what << ", table " << shots[i].seed;
    }
}

// Each symbol carries digits, mostly the EAN-13's own, so only the symbology differs from a
// readable code: every one must read as nothing.
TEST(BarcodeReaderTest, IgnoresEverySymbologyButEan)
{
    const struct
    {
        BarcodeFormat format;
        QString text;
    } symbols[] = {
        {BarcodeFormat::QRCode, ean13},
        {BarcodeFormat::DataMatrix, ean13},
        {BarcodeFormat::Aztec, ean13},
        {BarcodeFormat::PDF417, ean13},
        {BarcodeFormat::Code128, ean13},
        {BarcodeFormat::Code39, ean13},
        {BarcodeFormat::Code93, ean13},
        {BarcodeFormat::Codabar, QStringLiteral("A50001594072B")},
        // GTIN-14 in the interleaved 2 of 5 of outer cartons.
        {BarcodeFormat::ITF, QStringLiteral("15000159407233")},
        // UPC-E is a product code too, but not one of the two the scanner takes.
        {BarcodeFormat::UPCE, QStringLiteral("01234565")},
    };
    for (const auto &symbol : symbols) {
        // 4 pixels a module, 10 modules of quiet zone and no turn.
        const QImage image = test::symbolImage(symbol.format, symbol.text, 4, 10);
        EXPECT_EQ(describe(readBarcode(image)), "nothing") << ZXing::ToString(symbol.format);
    }
}

TEST(BarcodeReaderTest, ReadsFramesOfEveryFormatACameraOrFileGives)
{
    // One EAN-13 picture turned 30 degrees is the source for every format below.
    const QImage picture = test::symbolImage(BarcodeFormat::EAN13, ean13, 3, 10, 30);
    // Colours a luminance would be wrong for: dark red bars on a pale blue ground, as printed on some packs.
    QImage coloured = picture.convertToFormat(QImage::Format_RGB32);
    // qGray below 128 marks a bar: bars become dark red and the ground pale blue, keeping the
    // pattern while changing every colour.
    for (int y = 0; y < coloured.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(coloured.scanLine(y));
        for (int x = 0; x < coloured.width(); ++x)
            row[x] = qGray(row[x]) < 128 ? qRgb(110, 0, 20) : qRgb(200, 225, 255);
    }
    for (const QImage &source : {picture, coloured}) {
        // Twelve formats, from 8-bit grey and indexed colour to 16-bit grey, 16-bit RGB and both
        // 24-bit byte orders, each converted from the same source.
        for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_RGB32, QImage::Format_ARGB32,
                 QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBX8888, QImage::Format_RGBA8888,
                 QImage::Format_RGBA8888_Premultiplied, QImage::Format_RGB888, QImage::Format_BGR888,
                 QImage::Format_Grayscale16, QImage::Format_RGB16, QImage::Format_Indexed8}) {
            EXPECT_EQ(describe(readBarcode(source.convertToFormat(format))), ean13.toStdString())
                << "format " << format << (&source == &coloured ? ", coloured" : "");
        }
    }
}

TEST(BarcodeReaderTest, ReadsNothingInEmptyOrTinyFrames)
{
    QImage blank(1920, 1080, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage dark(1920, 1080, QImage::Format_Grayscale8);
    dark.fill(0);
    QImage onePixel(1, 1, QImage::Format_RGB32);
    onePixel.fill(Qt::black);
    // 345 pixels is the whole width, (95 modules + 2 × 10 of quiet zone) × 3; row 40 lies below
    // the 30-pixel top quiet zone and crosses every bar, yet one row must read as nothing.
    QImage oneRow = test::symbolImage(BarcodeFormat::EAN13, ean13, 3, 10).copy(0, 40, 345, 1);
    // QImage() is the null image, with no pixels at all.
    for (const QImage &frame : {QImage(), blank, dark, onePixel, oneRow})
        EXPECT_EQ(describe(readBarcode(frame)), "nothing") << frame.width() << "x" << frame.height();
}

TEST(BarcodeReaderTest, ReadsOneOfTwoCodesInAFrame)
{
    const QImage first = test::symbolImage(BarcodeFormat::EAN13, ean13, 3, 10);
    const QImage second = test::symbolImage(BarcodeFormat::EAN8, ean8, 3, 10);
    // The two symbols are pasted apart on a white frame; which one is read is not fixed, only that
    // one of them is.
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    painter.drawImage(40, 60, first);
    painter.drawImage(700, 400, second);
    painter.end();
    const std::optional<QString> code = readBarcode(frame);
    ASSERT_TRUE(code.has_value());
    EXPECT_TRUE(*code == ean13 || *code == ean8) << code->toStdString();
}

TEST(BarcodeReaderTest, ReadsOnManyThreadsAtOnce)
{
    const QString codes[]
        = {ean13, QStringLiteral("0762111949622"), QStringLiteral("3017620422003"), QStringLiteral("7622210288257")};
    QList<QImage> frames;
    QStringList expected;
    // 16 frames cycle through the 4 codes, alternate 3 and 4 pixels a module and turn 20 degrees
    // more each, from 0 to 300.
    for (int i = 0; i < 16; ++i) {
        const QString &code = codes[i % 4];
        frames.append(test::symbolImage(BarcodeFormat::EAN13, code, 3 + i % 2, 10, i * 20.0));
        expected.append(code);
    }
    // Results come back in the order of frames, so the whole list compares with expected at once;
    // a miss shows as "nothing".
    const QList<QString> read = QtConcurrent::blockingMapped(
        frames, [](const QImage &frame) { return readBarcode(frame).value_or(QStringLiteral("nothing")); });
    EXPECT_EQ(read, expected);
}

TEST(BarcodeReaderTest, ProductCodeIsThirteenOrEightDigits)
{
    // Only the form counts: exactly 13 or 8 ASCII digits, with no check digit test, no surrounding
    // space and no digits of another script.
    const struct
    {
        QString text;
        bool isCode;
    } cases[] = {
        {ean13, true}, {ean8, true},
        {QStringLiteral("4006040008703"), true}, // the form only: a wrong check digit still has it
        {QString(), false}, {QStringLiteral("No Barcode"), false}, {QStringLiteral("Scan failed"), false},
        {QStringLiteral("500015940723"), false}, {QStringLiteral("50001594072360"), false},
        {QStringLiteral("500015940723A"), false}, {QStringLiteral(" 96385074"), false},
        {QStringLiteral("٩٦٣٨٥٠٧٤"), false}, // digits, but not the ASCII ones a lookup takes
    };
    for (const auto &c : cases)
        EXPECT_EQ(isProductCode(c.text), c.isCode) << c.text.toStdString();
}

} // namespace
} // namespace ostrel
