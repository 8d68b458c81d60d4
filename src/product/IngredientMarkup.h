#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ostrel {

/// Reads the engine's highlighted ingredient markup: the ingredient pieces, HTML-escaped, joined with ", ",
/// each flagged stretch inside a piece wrapped in one of three exact opening tags and "</span>". The tags
/// are matched as literal strings, never parsed as HTML, always in the order light coral, light blue, light
/// yellow.
class IngredientMarkup
{
public:
    /// The kind of flag a piece carries.
    enum class Highlight
    {
        None,
        Red, ///< light coral: often genetically modified
        Blue, ///< light blue: animal ingredient
        Green, ///< light yellow, shown green: additive of animal or uncertain origin
    };

    /// Measures the width, in points, of a text set in the chips' measuring font.
    using TextWidth = std::function<qreal(const QString &)>;

    /// The first of the three tags that the piece contains.
    [[nodiscard]] static Highlight highlightOf(const QString &piece);
    /// The colour of a highlight in the running text and on a chip: red, blue, green, or gray for none, each
    /// at opacity 0.2.
    [[nodiscard]] static QColor highlightColor(Highlight highlight);

    /// The running text as rich text for a Qt Quick Text: every stretch the engine flagged (a word, a name,
    /// a code or a whole cross-contact statement, several in one piece) loses its tag and "</span>" and gets
    /// its colour as background; any other markup is shown as text. Entities of the escaped text show as
    /// their characters.
    [[nodiscard]] static QString runningText(const QString &markup);
    /// The flagged stretches, in order, each with its tag and "</span>", trimmed inside: one chip each.
    [[nodiscard]] static QStringList highlightedPieces(const QString &markup);
    /// A chip's text: the piece without the three tags and "</span>", and unescaped, so that it reads as the
    /// ingredient text does ("Salt & pepper", not "Salt &amp; pepper"). To be shown as plain text.
    [[nodiscard]] static QString chipText(const QString &piece);

    /// The greedy wrapping of chips into rows no wider than `maxWidth`: a piece is as wide as its whole
    /// text (markup included) plus 20, pieces in a row are 10 apart. The result starts with an empty row,
    /// and a piece too wide for an empty current row adds another empty row before it.
    [[nodiscard]] static QList<QStringList> computeRows(
        const QStringList &pieces, qreal maxWidth, const TextWidth &textWidth);
    /// The width rows are computed for: the chip area's width less 40 once it is known (greater than 0),
    /// 260 before.
    [[nodiscard]] static qreal rowWidthFor(qreal availableWidth);
};

} // namespace ostrel
