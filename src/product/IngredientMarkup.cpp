#include "product/IngredientMarkup.h"

#include "platform/Theme.h"

namespace ostrel {

namespace {

const QString coralTag = QStringLiteral(R"(<span style="background-color: lightcoral">)");
const QString blueTag = QStringLiteral(R"(<span style="background-color: lightblue">)");
const QString yellowTag = QStringLiteral(R"(<span style="background-color: lightyellow">)");
const QString closingTag = QStringLiteral("</span>");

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

namespace {

// The highlight of the known opening tag at `at` of the markup, or None.
IngredientMarkup::Highlight tagAt(QStringView markup, qsizetype at)
{
    for (const auto highlight :
        {IngredientMarkup::Highlight::Red, IngredientMarkup::Highlight::Blue, IngredientMarkup::Highlight::Green}) {
        if (markup.sliced(at).startsWith(tagOf(highlight)))
            return highlight;
    }
    return IngredientMarkup::Highlight::None;
}

} // namespace

QString IngredientMarkup::runningText(const QString &markup)
{
    if (markup.isEmpty())
        return {};
    // Blanks and line breaks around pieces are part of the ingredient text; rich text would collapse them.
    QString text = QStringLiteral(R"(<span style="white-space: pre-wrap">)");
    text.reserve(markup.size() + markup.size() / 4);
    const QStringView view(markup);
    bool open = false; // inside one of the engine's spans
    for (qsizetype at = 0; at < view.size();) {
        if (view[at] == u'<') {
            const Highlight highlight = open ? Highlight::None : tagAt(view, at);
            if (highlight != Highlight::None) {
                // Rich text takes the colour with its alpha as #AARRGGBB.
                text += QStringLiteral(R"(<span style="background-color: %1">)")
                            .arg(highlightColor(highlight).name(QColor::HexArgb));
                at += tagOf(highlight).size();
                open = true;
                continue;
            }
            if (open && view.sliced(at).startsWith(closingTag)) {
                text += closingTag;
                at += closingTag.size();
                open = false;
                continue;
            }
        }
        // Any other markup shows as text; the engine's entities show as the characters they stand for.
        const QChar c = view[at];
        if (c == u'<')
            text += QStringLiteral("&lt;");
        else if (c == u'>')
            text += QStringLiteral("&gt;");
        else
            text += c;
        ++at;
    }
    if (open)
        text += closingTag;
    return text + closingTag;
}

QStringList IngredientMarkup::highlightedPieces(const QString &markup)
{
    // Every flagged stretch of the markup with its tag: the engine marks the words it found inside their
    // pieces, several in one piece, and a cross-contact statement as one.
    QStringList pieces;
    const QStringView view(markup);
    for (qsizetype at = view.indexOf(u'<'); at >= 0; at = view.indexOf(u'<', at + 1)) {
        const Highlight highlight = tagAt(view, at);
        if (highlight == Highlight::None)
            continue;
        const qsizetype from = at + tagOf(highlight).size();
        qsizetype end = view.indexOf(closingTag, from);
        if (end < 0)
            end = view.size();
        const QString content = view.sliced(from, end - from).trimmed().toString();
        if (!content.isEmpty())
            pieces.append(tagOf(highlight) + content + closingTag);
        at = end;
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
