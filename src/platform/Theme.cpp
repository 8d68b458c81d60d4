/*
 * Implements the Theme helpers that are not inline: looking colours up by name, building fonts by
 * pixel size, deepening colours until text on them reads, and shrinking a font until every word of
 * a text fits a width. Name lookup goes through a static table of getter functions, so every name
 * resolves to the same value as its property. Fills and readable shades both go through
 * readableShade, differing only in background and contrast. The QML-invokable instance methods
 * only forward to the static ones, so QML and C++ get identical results.
 */
#include "platform/Theme.h"

#include "platform/ColourContrast.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace ostrel {

Q_LOGGING_CATEGORY(lcTheme, "ostrel.theme")

namespace {

using ColorGetter = QColor (*)();

// Built once, on first call. It holds getters rather than colours, so aliases such as "gray",
// "grey" and "systemGray" can never drift apart, and each lookup returns a fresh QColor.
const QHash<QString, ColorGetter> &colorTable()
{
    // The plain words of the screen descriptions first, then the platform's own spellings of
    // the same colours, so data tables and descriptions can use either.
    static const QHash<QString, ColorGetter> table {
        {QStringLiteral("red"), &Theme::red},
        {QStringLiteral("orange"), &Theme::orange},
        {QStringLiteral("yellow"), &Theme::yellow},
        {QStringLiteral("green"), &Theme::green},
        {QStringLiteral("mint"), &Theme::mint},
        {QStringLiteral("teal"), &Theme::teal},
        {QStringLiteral("cyan"), &Theme::cyan},
        {QStringLiteral("blue"), &Theme::blue},
        {QStringLiteral("indigo"), &Theme::indigo},
        {QStringLiteral("purple"), &Theme::purple},
        {QStringLiteral("pink"), &Theme::pink},
        {QStringLiteral("brown"), &Theme::brown},
        {QStringLiteral("gray"), &Theme::gray},
        {QStringLiteral("grey"), &Theme::gray},
        {QStringLiteral("black"), &Theme::black},
        {QStringLiteral("white"), &Theme::white},
        {QStringLiteral("clear"), &Theme::clear},
        {QStringLiteral("pureBlue"), &Theme::pureBlue},
        {QStringLiteral("primary"), &Theme::primary},
        {QStringLiteral("secondary"), &Theme::secondary},
        {QStringLiteral("tertiary"), &Theme::tertiary},
        {QStringLiteral("label"), &Theme::primary},
        {QStringLiteral("secondaryLabel"), &Theme::secondary},
        {QStringLiteral("tertiaryLabel"), &Theme::tertiary},
        {QStringLiteral("systemRed"), &Theme::red},
        {QStringLiteral("systemOrange"), &Theme::orange},
        {QStringLiteral("systemYellow"), &Theme::yellow},
        {QStringLiteral("systemGreen"), &Theme::green},
        {QStringLiteral("systemMint"), &Theme::mint},
        {QStringLiteral("systemTeal"), &Theme::teal},
        {QStringLiteral("systemCyan"), &Theme::cyan},
        {QStringLiteral("systemBlue"), &Theme::blue},
        {QStringLiteral("systemIndigo"), &Theme::indigo},
        {QStringLiteral("systemPurple"), &Theme::purple},
        {QStringLiteral("systemPink"), &Theme::pink},
        {QStringLiteral("systemBrown"), &Theme::brown},
        {QStringLiteral("systemGray"), &Theme::gray},
        {QStringLiteral("systemGray2"), &Theme::systemGray2},
        {QStringLiteral("systemGray3"), &Theme::systemGray3},
        {QStringLiteral("systemGray4"), &Theme::systemGray4},
        {QStringLiteral("systemGray5"), &Theme::systemGray5},
        {QStringLiteral("systemGray6"), &Theme::systemGray6},
        {QStringLiteral("systemBackground"), &Theme::systemBackground},
        {QStringLiteral("secondarySystemBackground"), &Theme::secondarySystemBackground},
        {QStringLiteral("tertiarySystemBackground"), &Theme::tertiarySystemBackground},
        {QStringLiteral("systemGroupedBackground"), &Theme::systemGroupedBackground},
        {QStringLiteral("separator"), &Theme::separator},
    };
    return table;
}

} // namespace

Theme::Theme(QObject *parent)
    : QObject(parent)
{ }

QColor Theme::colorNamed(const QString &name)
{
    const auto &table = colorTable();
    // Exact match: "Red" or "system red" are unknown names.
    const auto it = table.constFind(name);
    if (it != table.constEnd())
        return (*it)();

    // Warn once per name: a screen redrawn every frame must not flood the log.
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker lock(&mutex);
    if (!reported.contains(name)) {
        reported.insert(name);
        qCWarning(lcTheme) << "Unknown colour name" << name;
    }
    return clear();
}

QFont Theme::font(qreal size, int weight)
{
    QFont result;
    // Points of the screen descriptions are device-independent pixels of the scene.
    result.setPixelSize(qMax(1, qRound(size)));
    // 1 to 1000 is the range of QFont weights, so an out-of-range weight from QML (0, or 1200) is
    // pinned to its nearest end instead of reaching the font.
    result.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    return result;
}

QColor Theme::fillUnderWhiteText(const QColor &color)
{
    // White is the background the fill must carry, at whiteTextContrast (4.5:1).
    return readableShade(color, white(), whiteTextContrast);
}

QColor Theme::greenFill()
{
    // Recomputed on every call; nothing is cached.
    return fillUnderWhiteText(green());
}

QColor Theme::blueFill()
{
    return fillUnderWhiteText(blue());
}

QColor Theme::redFill()
{
    return fillUnderWhiteText(red());
}

QColor Theme::grayFill()
{
    return fillUnderWhiteText(gray());
}

QColor Theme::named(const QString &name) const
{
    return colorNamed(name);
}

QColor Theme::withOpacity(const QColor &color, qreal opacity) const
{
    QColor result = color;
    // Multiplies the colour's own alpha: alpha 0.6 at opacity 0.5 gives 0.3. Opacity is clamped
    // first, so 1.5 acts as 1 and -0.2 as 0.
    result.setAlphaF(static_cast<float>(color.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    return result;
}

QColor Theme::readableOn(const QColor &color, const QColor &background) const
{
    constexpr double bodyTextContrast = 4.5;
    return readableShade(color, background, bodyTextContrast);
}

QFont Theme::systemFont(qreal size, int weight) const
{
    return font(size, weight);
}

QFont Theme::withWeight(const QFont &base, int weight) const
{
    QFont result = base;
    result.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    return result;
}

qreal Theme::pixelSizeFittingWords(const QString &text, const QFont &font, qreal width, qreal minimumPixelSize)
{
    // A font sized in points reports pixelSize() as -1; its metrics' line height is then the
    // starting size.
    const qreal largest = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
    // The minimum is raised to 1 and never exceeds the starting size, so the result always lies
    // between the two.
    const qreal smallest = std::min(largest, std::max(1.0, minimumPixelSize));
    // Nothing to fit, so the font keeps its full size.
    if (width <= 0 || text.isEmpty())
        return largest;

    // Splits on whitespace; the loop runs one past the end so the last word is measured, and runs
    // of spaces give empty spans that i > start skips. "ab  cd" measures "ab" and "cd".
    const auto widestWord = [&text](const QFont &measured) {
        const QFontMetricsF metrics(measured);
        qreal widest = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i < text.size() && !text.at(i).isSpace())
                continue;
            if (i > start)
                widest = std::max(widest, metrics.horizontalAdvance(text.mid(start, i - start)));
            start = i + 1;
        }
        return widest;
    };

    QFont measured = font;
    // Truncates: a line height of 17.8 is measured at 17 pixels.
    measured.setPixelSize(static_cast<int>(largest));
    const qreal widest = widestWord(measured);
    if (widest <= width)
        return largest;
    // Advances grow almost in proportion to the size; hinting can round a step either way, so the guess is
    // checked and lowered until the word really fits.
    int size = static_cast<int>(std::floor(largest * width / widest));
    while (size > smallest) {
        measured.setPixelSize(size);
        if (widestWord(measured) <= width)
            return size;
        --size;
    }
    // Even this size may not fit the longest word; that word is then broken by the layout.
    return smallest;
}

qreal Theme::fittingWordsPixelSize(const QString &text, const QFont &font, qreal width, qreal minimumPixelSize) const
{
    return pixelSizeFittingWords(text, font, width, minimumPixelSize);
}

} // namespace ostrel
