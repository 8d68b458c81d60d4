#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

/// The platform's named symbols, drawn with bundled SVG icons of an openly licensed set.
///
/// Screens name icons by the platform's symbol names ("house", "checkmark.circle.fill"); this
/// singleton maps each name to one bundled SVG and to the way it is drawn. The icon set has outline
/// glyphs only, so a ".fill" symbol is drawn either as a filled silhouette or, where the glyph has a
/// mark inside a shape (a check in a circle), as the shape filled with the colour and the mark in
/// white. An unknown name is never an error the user sees: it gets a dashed-circle icon and one
/// logged warning per name.
///
/// Tinted icons are served by an image provider ("image://symbol/<name>/<aarrggbb>") that the
/// singleton installs on its engine when QML first uses it.
class Icons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// How a symbol's SVG is drawn in a colour.
    enum class Style
    {
        Outline, ///< strokes in the colour, nothing filled
        Filled, ///< every shape filled and stroked in the colour
        Badge, ///< one enclosing shape filled in the colour, the mark inside it stroked white
    };

    /// One symbol of the map: which bundled file draws it and how.
    struct Symbol
    {
        QString file; ///< SVG file name under the module's icons folder, without ".svg"
        Style style = Style::Outline;
        int badgeShapeIndex = 0; ///< for Style::Badge, the index of the enclosing shape among the SVG's elements
    };

    /// Name of the image provider that the singleton installs.
    static constexpr auto ProviderName = "symbol";

    // Not default-constructible on purpose: QML would then build the singleton with the constructor
    // and skip create(), and with it the image provider.
    explicit Icons(QObject *parent);

    /// QML factory: creates the singleton for `engine` and installs the tinting image provider on it.
    static Icons *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    /// The symbol that `name` maps to, or nothing for an unknown name (nothing is logged).
    [[nodiscard]] static std::optional<Symbol> lookup(const QString &name);

    /// The symbol for `name`, or the fallback symbol with one warning per unknown name.
    [[nodiscard]] static Symbol resolve(const QString &name);

    /// Every symbol name of the map, sorted.
    [[nodiscard]] static QStringList symbolNames();

    /// The bundled SVG of a symbol's file, read once from the resources.
    [[nodiscard]] static QByteArray svgData(const QString &file);

    /// Whether the platform has a symbol of this name (the map holds it).
    Q_INVOKABLE bool contains(const QString &name) const;

    /// URL of the untinted SVG (black strokes) for `name`, the fallback icon's for an unknown name.
    Q_INVOKABLE QUrl source(const QString &name) const;

    /// URL of the image provider that draws `name` in `color`, as SymbolIcon shows it.
    Q_INVOKABLE QUrl tintedSource(const QString &name, const QColor &color) const;
};

} // namespace ostrel
