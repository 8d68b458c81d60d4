#include "product/IngredientMarkup.h"

#include "platform/Theme.h"

namespace ostrel {

namespace {

const QString coralTag = QStringLiteral(R"(<span style="background-color: lightcoral">)");
const QString blueTag = QStringLiteral(R"(<span style="background-color: lightblue">)");
const QString yellowTag = QStringLiteral(R"(<span style="background-color: lightyellow">)");
const QString closingTag = QStringLiteral("</span>");
const QString separator = QStringLiteral(", ");

constexpr qreal chipAllowance = 20;
constexpr qreal chipSpacing = 10;
constexpr qreal widthMargin = 40;
constexpr qreal fallbackWidth = 260;

const QString &tagOf(IngredientMarkup::Highlight highlight)
{
    switch (highlight) {
    case IngredientMarkup::Highlight::Red:
        return coralTag;
    case IngredientMarkup::Highlight::Blue:
        return blueTag;
    case IngredientMarkup::Highlight::Green:
        return yellowTag;
    case IngredientMarkup::Highlight::None:
        break;
    }
    static const QString none;
    return none;
}

// Only tags need to become visible text: the engine has already escaped everything that came from data,
// and its entities should keep showing as the characters they stand for.
QString showTagsAsText(QString text)
{
    return text.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
}

} // namespace

IngredientMarkup::Highlight IngredientMarkup::highlightOf(const QString &piece)
{
    if (piece.contains(coralTag))
        return Highlight::Red;
    if (piece.contains(blueTag))
        return Highlight::Blue;
    if (piece.contains(yellowTag))
        return Highlight::Green;
    return Highlight::None;
}

QColor IngredientMarkup::highlightColor(Highlight highlight)
{
    QColor color;
    switch (highlight) {
    case Highlight::Red:
        color = Theme::red();
        break;
    case Highlight::Blue:
        color = Theme::blue();
        break;
    case Highlight::Green:
        color = Theme::green();
        break;
    case Highlight::None:
        color = Theme::gray();
        break;
    }
    color.setAlphaF(0.2F);
    return color;
}

QString IngredientMarkup::runningText(const QString &markup)
{
    if (markup.isEmpty())
        return {};
    const QStringList pieces = markup.split(separator);
    // Blanks and line breaks around pieces are part of the ingredient text; rich text would collapse them.
    QString text = QStringLiteral(R"(<span style="white-space: pre-wrap">)");
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            text += separator;
        QString piece = pieces.at(i);
        const Highlight highlight = highlightOf(piece);
        if (highlight == Highlight::None) {
            text += showTagsAsText(piece);
            continue;
        }
        piece.remove(tagOf(highlight)).remove(closingTag);
        // Rich text takes the colour with its alpha as #AARRGGBB.
        text += QStringLiteral(R"(<span style="background-color: %1">)")
                    .arg(highlightColor(highlight).name(QColor::HexArgb))
            + showTagsAsText(piece) + closingTag;
    }
    return text + closingTag;
}

QStringList IngredientMarkup::highlightedPieces(const QString &markup)
{
    QStringList pieces;
    if (markup.isEmpty())
        return pieces;
    for (const QString &piece : markup.split(separator)) {
        const QString trimmed = piece.trimmed();
        if (trimmed.contains(QStringLiteral("<span")))
            pieces.append(trimmed);
    }
    return pieces;
}

QString IngredientMarkup::chipText(const QString &piece)
{
    QString text = piece;
    text.remove(coralTag).remove(blueTag).remove(yellowTag).remove(closingTag);
    // The reverse of the engine's escaping; "&amp;" last, so "&amp;lt;" becomes "&lt;" and not "<".
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

QList<QStringList> IngredientMarkup::computeRows(const QStringList &pieces, qreal maxWidth, const TextWidth &textWidth)
{
    QList<QStringList> rows {QStringList()};
    QStringList current;
    qreal runningWidth = 0;
    for (const QString &piece : pieces) {
        const qreal width = textWidth(piece) + chipAllowance;
        if (runningWidth + width + qreal(current.size() - 1) * chipSpacing > maxWidth) {
            rows.append(current);
            current = QStringList {piece};
            runningWidth = width;
        } else {
            current.append(piece);
            runningWidth += width + chipSpacing;
        }
    }
    if (!current.isEmpty())
        rows.append(current);
    return rows;
}

qreal IngredientMarkup::rowWidthFor(qreal availableWidth)
{
    return availableWidth > 0 ? availableWidth - widthMargin : fallbackWidth;
}

} // namespace ostrel
