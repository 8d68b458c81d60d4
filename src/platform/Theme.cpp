#include "platform/Theme.h"

#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

#include <algorithm>

namespace ostrel {

Q_LOGGING_CATEGORY(lcTheme, "ostrel.theme")

namespace {

using ColorGetter = QColor (*)();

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
    result.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    return result;
}

QColor Theme::named(const QString &name) const
{
    return colorNamed(name);
}

QColor Theme::withOpacity(const QColor &color, qreal opacity) const
{
    QColor result = color;
    result.setAlphaF(static_cast<float>(color.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    return result;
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

} // namespace ostrel
