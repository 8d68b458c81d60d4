#pragma once

#include "scan/text/WordFlagger.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ostrel::test {

/// A printed ingredient list as a camera would see it, drawn by us: a label card filling the ingredient scan's
/// region of interest, the list wrapped on it, with the conditions of a hand-held shot.
struct IngredientRender
{
    QString language; ///< for the report only ("en")
    QString text; ///< the ingredient list as printed
    QString fontFamily = QStringLiteral("DejaVu Sans");
    int pixelSize = 26; ///< of the font, in frame pixels
    qreal angle = 0; ///< rotation of the card, degrees
    qreal shading = 0; ///< uneven light: 0 none; 1 leaves the darkest corner at a third of the light
    qreal blur = 0; ///< 0 sharp; 1 about a pixel and a half of softening
    qreal noise = 0; ///< sensor noise, standard deviation in grey levels
    QSize frameSize {1920, 1080};

    /// True when the shot has none of the degradations: what the quality bar is set on.
    [[nodiscard]] bool isClean() const { return angle == 0 && shading == 0 && blur == 0 && noise == 0; }
    /// "en DejaVu Sans 26px -2 deg shade 0.6 blur 0.5 noise 4", for tables.
    [[nodiscard]] QString description() const;
};

/// The frame of a render (Format_RGB32).
[[nodiscard]] QImage renderIngredientFrame(const IngredientRender &render);

/// Ingredient lists in English, German, French, Dutch and Spanish, each with dairy, egg, meat and additive
/// words the flagging knows, as (language, text).
[[nodiscard]] QList<std::pair<QString, QString>> ingredientLists();

/// The renders the recognition is measured on: for every list, a few clean renders (fonts and sizes) and a few
/// degraded ones (rotation, uneven light, blur, noise).
[[nodiscard]] QList<IngredientRender> ingredientRenders();

/// Camera frames with nothing printed in the region of interest, as (name, frame): a plain card, a card in
/// uneven light, a grainy surface, a wood-like grain of stripes and a package's coloured shapes. Nothing may be
/// read on them, or the scan would tell the user that a product without a readable list is clear.
[[nodiscard]] QList<std::pair<QString, QImage>> framesWithoutText(QSize size = QSize(1920, 1080));

/// How the words flagged on a render compare with the words its printed text flags.
struct FlagScore
{
    QStringList expected; ///< flagged in the printed text
    QStringList missed; ///< expected but not flagged on the render
    QStringList falseFlags; ///< flagged on the render but not in the printed text

    [[nodiscard]] int found() const { return int(expected.size() - missed.size()); }
};

/// Compares the words flagged on a render of text with those the flagging finds in text itself (its pieces
/// split at white space, as a perfect reading would give them).
[[nodiscard]] FlagScore scoreFlags(const WordFlagger &flagger, const QString &text, const QStringList &flagged);

} // namespace ostrel::test
