#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The phone platform's named colours, text styles and default metrics, fixed in one place.
///
/// Screens are described in the platform's vocabulary ("red", "secondary colour", "headline font",
/// "default padding"); this singleton gives each of those words the one value the whole application
/// uses. Colours are the platform's light-appearance values: the application has no dark appearance.
/// Sizes are in points, which are the device-independent pixels of a Qt Quick scene, so fonts are
/// set by pixel size.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// System red (#FF3B30); "red" in every screen description.
    Q_PROPERTY(QColor red READ red CONSTANT)
    /// System orange (#FF9500).
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    /// System yellow (#FFCC00).
    Q_PROPERTY(QColor yellow READ yellow CONSTANT)
    /// System green (#34C759).
    Q_PROPERTY(QColor green READ green CONSTANT)
    /// System mint (#00C7BE).
    Q_PROPERTY(QColor mint READ mint CONSTANT)
    /// System teal (#30B0C7).
    Q_PROPERTY(QColor teal READ teal CONSTANT)
    /// System cyan (#32ADE6).
    Q_PROPERTY(QColor cyan READ cyan CONSTANT)
    /// System blue (#007AFF); not the pure blue of the tab bar, see pureBlue.
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    /// System indigo (#5856D6).
    Q_PROPERTY(QColor indigo READ indigo CONSTANT)
    /// System purple (#AF52DE).
    Q_PROPERTY(QColor purple READ purple CONSTANT)
    /// System pink (#FF2D55).
    Q_PROPERTY(QColor pink READ pink CONSTANT)
    /// System brown (#A2845E).
    Q_PROPERTY(QColor brown READ brown CONSTANT)
    /// System gray (#8E8E93).
    Q_PROPERTY(QColor gray READ gray CONSTANT)
    /// The fills of buttons, badges and banners with white text: the platform's green, blue, red and gray
    /// deepened to the least shade on which white reads as body text (fillUnderWhiteText). As they are, the
    /// platform's colours give white text only 2.2:1 (green), 4.0:1 (blue), 3.6:1 (red) and 3.3:1 (gray).
    Q_PROPERTY(QColor greenFill READ greenFill CONSTANT)
    Q_PROPERTY(QColor blueFill READ blueFill CONSTANT)
    Q_PROPERTY(QColor redFill READ redFill CONSTANT)
    Q_PROPERTY(QColor grayFill READ grayFill CONSTANT)
    /// Plain black (#000000).
    Q_PROPERTY(QColor black READ black CONSTANT)
    /// Plain white (#FFFFFF).
    Q_PROPERTY(QColor white READ white CONSTANT)
    /// Fully transparent.
    Q_PROPERTY(QColor clear READ clear CONSTANT)
    /// Pure blue (#0000FF), the toolkit's plain "blue colour" that the tab bar's selected items use.
    Q_PROPERTY(QColor pureBlue READ pureBlue CONSTANT)
    /// Primary text colour, the platform's label colour (#000000).
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    /// Secondary text colour, the platform's secondary label colour (#3C3C43 at opacity 0.6).
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    /// Tertiary text colour (#3C3C43 at opacity 0.3).
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    /// System gray 2 (#AEAEB2).
    Q_PROPERTY(QColor systemGray2 READ systemGray2 CONSTANT)
    /// System gray 3 (#C7C7CC).
    Q_PROPERTY(QColor systemGray3 READ systemGray3 CONSTANT)
    /// System gray 4 (#D1D1D6).
    Q_PROPERTY(QColor systemGray4 READ systemGray4 CONSTANT)
    /// System gray 5 (#E5E5EA).
    Q_PROPERTY(QColor systemGray5 READ systemGray5 CONSTANT)
    /// System gray 6 (#F2F2F7).
    Q_PROPERTY(QColor systemGray6 READ systemGray6 CONSTANT)
    /// Background of a screen (#FFFFFF).
    Q_PROPERTY(QColor systemBackground READ systemBackground CONSTANT)
    /// Background of content on a screen, cards and rows (#F2F2F7).
    Q_PROPERTY(QColor secondarySystemBackground READ secondarySystemBackground CONSTANT)
    /// Background of content on a card (#FFFFFF).
    Q_PROPERTY(QColor tertiarySystemBackground READ tertiarySystemBackground CONSTANT)
    /// Background of a grouped form (#F2F2F7).
    Q_PROPERTY(QColor systemGroupedBackground READ systemGroupedBackground CONSTANT)
    /// Thin separator lines (#3C3C43 at opacity 0.29).
    Q_PROPERTY(QColor separator READ separator CONSTANT)

    /// Large title text style: 34 pt, regular.
    Q_PROPERTY(QFont largeTitle READ largeTitle CONSTANT)
    /// Title text style: 28 pt, regular.
    Q_PROPERTY(QFont title READ title CONSTANT)
    /// Second-level title: 22 pt, regular.
    Q_PROPERTY(QFont title2 READ title2 CONSTANT)
    /// Third-level title: 20 pt, regular.
    Q_PROPERTY(QFont title3 READ title3 CONSTANT)
    /// Headline: 17 pt, semibold.
    Q_PROPERTY(QFont headline READ headline CONSTANT)
    /// Body: 17 pt, regular.
    Q_PROPERTY(QFont body READ body CONSTANT)
    /// Callout: 16 pt, regular.
    Q_PROPERTY(QFont callout READ callout CONSTANT)
    /// Subheadline: 15 pt, regular.
    Q_PROPERTY(QFont subheadline READ subheadline CONSTANT)
    /// Footnote: 13 pt, regular.
    Q_PROPERTY(QFont footnote READ footnote CONSTANT)
    /// Caption: 12 pt, regular.
    Q_PROPERTY(QFont caption READ caption CONSTANT)
    /// Second caption: 11 pt, regular.
    Q_PROPERTY(QFont caption2 READ caption2 CONSTANT)

    /// The platform's default padding around a view, in points (16).
    Q_PROPERTY(int padding READ padding CONSTANT)
    /// The platform's default spacing between the items of a stack, in points (8).
    Q_PROPERTY(int spacing READ spacing CONSTANT)
    /// The widest a screen's column of content gets, in points (600), without the padding around it: in a
    /// wide window every screen keeps its cards, rows and tiles this wide and centred, so what belongs
    /// together (a name and its verdict) stays within a glance.
    Q_PROPERTY(int readingWidth READ readingWidth CONSTANT)

public:
    explicit Theme(QObject *parent = nullptr);

    [[nodiscard]] static QColor red() { return QColor(0xFF, 0x3B, 0x30); }
    [[nodiscard]] static QColor orange() { return QColor(0xFF, 0x95, 0x00); }
    [[nodiscard]] static QColor yellow() { return QColor(0xFF, 0xCC, 0x00); }
    [[nodiscard]] static QColor green() { return QColor(0x34, 0xC7, 0x59); }
    [[nodiscard]] static QColor mint() { return QColor(0x00, 0xC7, 0xBE); }
    [[nodiscard]] static QColor teal() { return QColor(0x30, 0xB0, 0xC7); }
    [[nodiscard]] static QColor cyan() { return QColor(0x32, 0xAD, 0xE6); }
    [[nodiscard]] static QColor blue() { return QColor(0x00, 0x7A, 0xFF); }
    [[nodiscard]] static QColor indigo() { return QColor(0x58, 0x56, 0xD6); }
    [[nodiscard]] static QColor purple() { return QColor(0xAF, 0x52, 0xDE); }
    [[nodiscard]] static QColor pink() { return QColor(0xFF, 0x2D, 0x55); }
    [[nodiscard]] static QColor brown() { return QColor(0xA2, 0x84, 0x5E); }
    [[nodiscard]] static QColor gray() { return QColor(0x8E, 0x8E, 0x93); }
    [[nodiscard]] static QColor greenFill();
    [[nodiscard]] static QColor blueFill();
    [[nodiscard]] static QColor redFill();
    [[nodiscard]] static QColor grayFill();
    [[nodiscard]] static QColor black() { return QColor(0x00, 0x00, 0x00); }
    [[nodiscard]] static QColor white() { return QColor(0xFF, 0xFF, 0xFF); }
    [[nodiscard]] static QColor clear() { return QColor(0, 0, 0, 0); }
    [[nodiscard]] static QColor pureBlue() { return QColor(0x00, 0x00, 0xFF); }
    [[nodiscard]] static QColor primary() { return black(); }
    [[nodiscard]] static QColor secondary() { return QColor::fromRgbF(60 / 255.0F, 60 / 255.0F, 67 / 255.0F, 0.6F); }
    [[nodiscard]] static QColor tertiary() { return QColor::fromRgbF(60 / 255.0F, 60 / 255.0F, 67 / 255.0F, 0.3F); }
    [[nodiscard]] static QColor systemGray2() { return QColor(0xAE, 0xAE, 0xB2); }
    [[nodiscard]] static QColor systemGray3() { return QColor(0xC7, 0xC7, 0xCC); }
    [[nodiscard]] static QColor systemGray4() { return QColor(0xD1, 0xD1, 0xD6); }
    [[nodiscard]] static QColor systemGray5() { return QColor(0xE5, 0xE5, 0xEA); }
    [[nodiscard]] static QColor systemGray6() { return QColor(0xF2, 0xF2, 0xF7); }
    [[nodiscard]] static QColor systemBackground() { return white(); }
    [[nodiscard]] static QColor secondarySystemBackground() { return systemGray6(); }
    [[nodiscard]] static QColor tertiarySystemBackground() { return white(); }
    [[nodiscard]] static QColor systemGroupedBackground() { return systemGray6(); }
    /// The veils BlurBackground draws for its Light and Dark materials, at `opacity` (0 to 1) on top of their
    /// own, for C++ that works out the colour a text stands on; BlurBackground.qml draws the same.
    [[nodiscard]] static QColor lightBlurVeil(float opacity = 1)
    {
        return QColor::fromRgbF(0.97F, 0.97F, 0.97F, 0.82F * opacity);
    }
    [[nodiscard]] static QColor darkBlurVeil(float opacity = 1)
    {
        return QColor::fromRgbF(0.11F, 0.11F, 0.12F, 0.78F * opacity);
    }
    [[nodiscard]] static QColor separator() { return QColor::fromRgbF(60 / 255.0F, 60 / 255.0F, 67 / 255.0F, 0.29F); }

    [[nodiscard]] static QFont largeTitle() { return font(34); }
    [[nodiscard]] static QFont title() { return font(28); }
    [[nodiscard]] static QFont title2() { return font(22); }
    [[nodiscard]] static QFont title3() { return font(20); }
    [[nodiscard]] static QFont headline() { return font(17, QFont::DemiBold); }
    [[nodiscard]] static QFont body() { return font(17); }
    [[nodiscard]] static QFont callout() { return font(16); }
    [[nodiscard]] static QFont subheadline() { return font(15); }
    [[nodiscard]] static QFont footnote() { return font(13); }
    [[nodiscard]] static QFont caption() { return font(12); }
    [[nodiscard]] static QFont caption2() { return font(11); }

    [[nodiscard]] static int padding() { return 16; }
    [[nodiscard]] static int spacing() { return 8; }
    [[nodiscard]] static int readingWidth() { return 600; }

    /// The colour a screen description names in words: the plain names above ("red", "gray",
    /// "secondary", "systemGray6", ...) and the platform's spellings of the same colours
    /// ("systemRed", "label", "secondaryLabel", "grey"). Case matters, as in the platform's names.
    /// An unknown name gives a transparent colour and one logged warning per name, so a typo shows
    /// as a missing colour rather than as a wrong one.
    [[nodiscard]] static QColor colorNamed(const QString &name);

    /// The least contrast of white text on a filled button, badge, chip or banner: body text's, since their
    /// texts (a headline, body, a caption) are below the size of large text.
    static constexpr double whiteTextContrast = 4.5;

    /// `color` deepened by the least steps that let white text on it read at whiteTextContrast; a colour that
    /// reads already stays as it is. The one place such fills are made: every screen's white-on-colour element
    /// takes its fill from here (or from the named fills above), so they all deepen alike.
    [[nodiscard]] static QColor fillUnderWhiteText(const QColor &color);

    /// The system font at `size` points and `weight` (a QFont weight, which QML's Font weights equal).
    [[nodiscard]] static QFont font(qreal size, int weight = QFont::Normal);

    /// colorNamed() for QML.
    Q_INVOKABLE QColor named(const QString &name) const;

    /// `color` with its opacity multiplied by `opacity` (0 to 1), as the platform's opacity modifier does.
    Q_INVOKABLE QColor withOpacity(const QColor &color, qreal opacity) const;

    /// `color` shaded by the least steps that let it read as body text (4.5:1) on the opaque `background`; a
    /// colour that reads already stays as it is. The platform's red reads at only 3.5:1 on white, so a
    /// destructive menu item takes its red from here, given the darkest fill the item shows (pressed).
    Q_INVOKABLE QColor readableOn(const QColor &color, const QColor &background) const;

    /// The system font at `size` points and `weight` (QML Font weight; regular by default), for
    /// descriptions such as "system font of size 24, bold".
    Q_INVOKABLE QFont systemFont(qreal size, int weight = QFont::Normal) const;

    /// `base` with another weight, for text styles used "at bold weight" or "semibold".
    Q_INVOKABLE QFont withWeight(const QFont &base, int weight) const;

    /// The largest pixel size, at most `font`'s own, at which every word of `text` fits `width` on a line of
    /// its own, and never below `minimumPixelSize`. A large title wrapped into a narrow column otherwise
    /// splits long words ("Haselnusscreme", "Vollmilchschokolade") in the middle; the title shrinks a little
    /// instead, and only a word too long even at the smallest size is still broken.
    [[nodiscard]] static qreal pixelSizeFittingWords(
        const QString &text, const QFont &font, qreal width, qreal minimumPixelSize);

    /// pixelSizeFittingWords() for QML.
    Q_INVOKABLE qreal fittingWordsPixelSize(
        const QString &text, const QFont &font, qreal width, qreal minimumPixelSize) const;
};

} // namespace ostrel
