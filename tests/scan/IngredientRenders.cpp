#include "IngredientRenders.h"

#include "scan/text/TextRecognizer.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>

namespace ostrel::test {

// A condition at zero adds nothing, so a clean render reads only "en DejaVu Sans 26px".
QString IngredientRender::description() const
{
    QStringList parts {language, fontFamily, QStringLiteral("%1px").arg(pixelSize)};
    if (angle != 0)
        parts.append(QStringLiteral("%1 deg").arg(angle));
    if (shading != 0)
        parts.append(QStringLiteral("shade %1").arg(shading));
    if (blur != 0)
        parts.append(QStringLiteral("blur %1").arg(blur));
    if (noise != 0)
        parts.append(QStringLiteral("noise %1").arg(noise));
    return parts.join(u' ');
}

QImage renderIngredientFrame(const IngredientRender &render)
{
    // The frame must stay RGB32: the noise loop below reads each scan line as QRgb words.
    QImage frame(render.frameSize, QImage::Format_RGB32);
    // The package around the label: a saturated colour, as most packs are.
    frame.fill(QColor(52, 96, 140));
    // The region comes as fractions of the frame and is scaled to pixels here: an x of 0.5 on a
    // 1920-wide frame gives 960.
    const QRectF roi = ostrel::TextRecognizer::regionOfInterest(render.frameSize);
    const QRectF region(
        roi.x() * frame.width(), roi.y() * frame.height(), roi.width() * frame.width(), roi.height() * frame.height());
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Rotating about the region's centre, not the frame's origin, turns the card in place.
        painter.translate(region.center());
        painter.rotate(render.angle);
        painter.translate(-region.center());
        // The card reaches 24 pixels past the region on each side, so before rotation the region
        // shows only card, with no package colour.
        painter.fillRect(region.adjusted(-24, -24, 24, 24), QColor(246, 242, 232));
        QFont font(render.fontFamily);
        font.setPixelSize(render.pixelSize);
        painter.setFont(font);
        painter.setPen(QColor(28, 28, 30));
        // The same inset on all four sides, 5% of the region's width: about 77 pixels for a region
        // 1536 wide.
        const qreal margin = 0.05 * region.width();
        painter.drawText(region.adjusted(margin, margin, -margin, -margin),
            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, render.text);
        // The light is laid over the frame unturned; it does not rotate with the card.
        painter.resetTransform();
        if (render.shading > 0) {
            // Light falling from the top left: the far corner gets what is left after the shading.
            const int darkest = qRound(255 * (1 - render.shading * 2 / 3));
            QLinearGradient light(region.topLeft(), region.bottomRight());
            light.setColorAt(0, Qt::white);
            light.setColorAt(1, QColor(darkest, darkest, darkest));
            // Multiplying by white leaves a pixel as it is, and by grey darkens it in proportion.
            // Past the gradient's ends the end colours continue, so the whole frame is lit.
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
            painter.fillRect(frame.rect(), light);
        }
    }
    if (render.blur > 0) {
        // Down and up again with smoothing: the softness of a lens slightly out of focus.
        const qreal factor = 1 / (1 + render.blur);
        // Converting back keeps the frame in the RGB32 format the noise loop needs.
        frame = frame.scaled(frame.size() * factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .scaled(render.frameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB32);
    }
    if (render.noise > 0) {
        // A fixed seed gives the same grain on every run, so results can be compared between runs.
        QRandomGenerator random(20240611);
        // Noise goes on the region plus 40 pixels round it, clipped to the frame by the
        // intersection.
        const QRect area = region.toAlignedRect().adjusted(-40, -40, 40, 40) & frame.rect();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(frame.scanLine(y));
            for (int x = area.left(); x <= area.right(); ++x) {
                // Sum of uniform values: close enough to a normal distribution for sensor noise.
                const double n = (random.generateDouble() + random.generateDouble() + random.generateDouble() - 1.5) * 2
                    * render.noise;
                // The same offset goes to all three channels, so the noise is grey, and each
                // channel is clamped to 0..255.
                const int d = int(std::lround(n));
                const QRgb p = line[x];
                line[x]
                    = qRgb(qBound(0, qRed(p) + d, 255), qBound(0, qGreen(p) + d, 255), qBound(0, qBlue(p) + d, 255));
            }
        }
    }
    return frame;
}

// The lists name what labels name, honey and gelatine among them; what a perfect reading flags is expected.
QList<std::pair<QString, QString>> ingredientLists()
{
    // No expected flags are stored here: scoreFlags derives them by running the flagger over these
    // texts, so changing a list changes what its renders are scored against.
    return {
        {QStringLiteral("en"),
            QStringLiteral("Ingredients: wheat flour, sugar, palm oil, whole milk powder, butter (milk), eggs, whey "
                           "powder, salt, emulsifier: mono- and diglycerides of fatty acids (E471), colour: carmine "
                           "(E120), raising agent: sodium bicarbonate, beef gelatine, honey, cheese, natural "
                           "flavouring, lecithin E322(soy)/E471.")},
        {QStringLiteral("de"),
            QStringLiteral("Zutaten: Weizenmehl, Zucker, Vollmilchpulver, Butter, Eier, Molke, Sahne, Speisesalz, "
                           "Emulgator: Lecithine (E322), Farbstoff: Echtes Karmin (E120), Schweinegelatine, Honig, "
                           "Milch, Hühnereiweiß, Käse, Aroma, Backtriebmittel: Natriumcarbonate.")},
        {QStringLiteral("fr"),
            QStringLiteral(
                "Ingrédients : farine de blé, sucre, lait entier en poudre, beurre, œufs, lactosérum, crème, "
                "sel, émulsifiant : mono- et diglycérides d'acides gras (E471), colorant : carmin (E120), "
                "gélatine de porc, miel, fromage, arôme naturel, poulet.")},
        {QStringLiteral("nl"),
            QStringLiteral("Ingrediënten: tarwebloem, suiker, volle melk, boter, eieren, wei, room, zout, emulgator: "
                           "mono- en diglyceriden van vetzuren (E471), kleurstof: karmijn (E120), varkensgelatine, "
                           "honing, kaas, natuurlijk aroma, spek.")},
        {QStringLiteral("es"),
            QStringLiteral(
                "Ingredientes: harina de trigo, azúcar, leche entera en polvo, mantequilla, huevos, suero de "
                "leche, nata, sal, emulgente: mono- y diglicéridos de ácidos grasos (E471), colorante: "
                "carmín (E120), gelatina de cerdo, miel, queso, aroma natural, pollo.")},
    };
}

// Three clean and five degraded renders for each of the five lists: 40 renders in all.
QList<IngredientRender> ingredientRenders()
{
    // Sizes as an ingredient list fills the cutout on a 1080p camera: small print to large.
    const struct
    {
        const char *font;
        int pixelSize;
    } clean[] = {{"DejaVu Sans", 26}, {"DejaVu Serif", 30}, {"DejaVu Sans Condensed", 22}};
    // One condition at a time, then several at once, the last with small print: where reading starts to fail.
    const struct
    {
        qreal angle;
        qreal shading;
        qreal blur;
        qreal noise;
        int pixelSize;
    } degraded[] = {{3, 0, 0, 0, 26}, {0, 1, 0, 0, 26}, {0, 0, 0.7, 6, 26}, {-2, 0.6, 0.5, 4, 26}, {5, 0.8, 1, 8, 20}};

    QList<IngredientRender> renders;
    for (const auto &[language, text] : ingredientLists()) {
        for (const auto &style : clean) {
            IngredientRender render;
            render.language = language;
            render.text = text;
            render.fontFamily = QString::fromLatin1(style.font);
            render.pixelSize = style.pixelSize;
            renders.append(render);
        }
        for (const auto &conditions : degraded) {
            IngredientRender render;
            render.language = language;
            render.text = text;
            render.angle = conditions.angle;
            render.shading = conditions.shading;
            render.blur = conditions.blur;
            render.noise = conditions.noise;
            render.pixelSize = conditions.pixelSize;
            renders.append(render);
        }
    }
    return renders;
}

QList<std::pair<QString, QImage>> framesWithoutText(QSize size)
{
    QImage plain(size, QImage::Format_RGB32);
    // The same card colour as the label in renderIngredientFrame, filling the whole frame.
    plain.fill(QColor(246, 242, 232));

    // Painting on this copy leaves plain untouched, since QImage detaches on write.
    QImage shaded = plain;
    {
        QPainter painter(&shaded);
        QLinearGradient light(0, 0, size.width(), size.height());
        light.setColorAt(0, Qt::white);
        // Darker than any render's darkest corner, which is 85 at shading 1.
        light.setColorAt(1, QColor(60, 60, 60));
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(shaded.rect(), light);
    }

    QImage grain(size, QImage::Format_RGB32);
    QImage wood(size, QImage::Format_RGB32);
    // One generator feeds the grain, then the wood, then the shapes, so changing the draws of one
    // changes the pictures that follow.
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto *grainLine = reinterpret_cast<QRgb *>(grain.scanLine(y));
        auto *woodLine = reinterpret_cast<QRgb *>(wood.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // v runs from 150 to 229, so v - 30 never falls below 120.
            const int v = 150 + int(random.bounded(80));
            grainLine[x] = qRgb(v, v - 10, v - 30);
            // Rings that wander a little, darker in narrow bands.
            const double ring = std::sin((y + 18 * std::sin(x / 97.0)) / 7.0);
            // w lies between 90 and 221: 150 ± 60 plus up to 11 of jitter.
            const int w = 150 + int(60 * ring * ring * ring) + int(random.bounded(12));
            woodLine[x] = qRgb(w, w * 3 / 4, w / 2);
        }
    }

    QImage shapes(size, QImage::Format_RGB32);
    shapes.fill(QColor(200, 30, 40));
    {
        QPainter painter(&shapes);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor colours[] = {QColor(250, 210, 0), Qt::white, QColor(20, 90, 40), QColor(30, 30, 30)};
        // Twenty-four ellipses cycle through the four colours. Radii run from 20 to 179, and the
        // other axis is 0.5 to 1.5 times the radius.
        for (int i = 0; i < 24; ++i) {
            painter.setBrush(colours[i % 4]);
            const QPointF centre(random.bounded(size.width()), random.bounded(size.height()));
            const qreal radius = 20 + random.bounded(160);
            painter.drawEllipse(centre, radius, radius * (0.5 + random.bounded(1.0)));
        }
    }
    return {
        {QStringLiteral("plain card"), plain},
        {QStringLiteral("card in uneven light"), shaded},
        {QStringLiteral("grainy surface"), grain},
        {QStringLiteral("wood grain"), wood},
        {QStringLiteral("coloured shapes"), shapes},
    };
}

// A word without its accents: the recogniser may read "carmín" as "carmin", which is flagged all the same
// (the French keyword) and names the same thing.
static QString withoutAccents(const QString &word)
{
    QString folded;
    // Decomposition splits "í" into "i" and a combining accent, which is dropped. Letters with no
    // decomposition, such as œ or ß, stay as they are.
    for (const QChar c : word.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    return folded;
}

FlagScore scoreFlags(const WordFlagger &flagger, const QString &text, const QStringList &flagged)
{
    RecognisedWords perfect;
    // Each white-space piece becomes one word with an empty box and a third value of 1, as a
    // perfect reading would give.
    for (const QString &piece : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        perfect.append({piece, QRectF(), 1});
    FlagScore score;
    score.expected = flagger.flag(perfect).words;
    QStringList expectedFolded;
    QStringList flaggedFolded;
    for (const QString &word : score.expected)
        expectedFolded.append(withoutAccents(word));
    for (const QString &word : flagged)
        flaggedFolded.append(withoutAccents(word));
    // Matching is by membership after folding accents, and stays case-sensitive. An expected
    // "gélatine" counts as found for a flagged "gelatine", but not for "Gelatine". Each expected
    // entry is checked on its own, so a word expected twice is missed twice if it is absent.
    for (qsizetype i = 0; i < score.expected.size(); ++i) {
        if (!flaggedFolded.contains(expectedFolded[i]))
            score.missed.append(score.expected[i]);
    }
    // Each flagged word not in the folded expected list is a false flag. If "carmín" is expected
    // and "carmin" and "spek" are flagged, nothing is missed and "spek" is the one false flag.
    for (qsizetype i = 0; i < flagged.size(); ++i) {
        if (!expectedFolded.contains(flaggedFolded[i]))
            score.falseFlags.append(flagged[i]);
    }
    return score;
}

} // namespace ostrel::test
