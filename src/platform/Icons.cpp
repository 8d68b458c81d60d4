/*
 * Maps the symbol names the screens use to glyph files of the bundled SVG set, each with a drawing
 * style and a badge shape index, and serves them to QML. create() registers the tinting image
 * provider on an engine that has none. source() gives a plain resource URL, and tintedSource()
 * gives an image URL that the provider decodes. An unknown name resolves to a placeholder glyph
 * and is warned about once per name. SVG bytes are read from the resources once per file and
 * cached under a lock.
 */
#include "platform/Icons.h"

#include "platform/IconImageProvider.h"

#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QQmlEngine>
#include <QSet>

#include <algorithm>

namespace ostrel {

Q_LOGGING_CATEGORY(lcIcons, "ostrel.icons")

namespace {

using Style = Icons::Style;

// Drawn for a name the map does not hold: visibly a placeholder, never a crash or a blank.
const Icons::Symbol fallbackSymbol {QStringLiteral("circle-dashed"), Style::Outline, 0};

// Built on the first call, which C++ static initialisation makes race-free, and only read
// afterwards, so lookups from several threads need no lock.
const QHash<QString, Icons::Symbol> &symbolTable()
{
    // Every symbol name the screens use, with the closest glyph of the bundled set.
    static const QHash<QString, Icons::Symbol> table {
        {QStringLiteral("allergens"), {QStringLiteral("wheat"), Style::Outline, 0}},
        {QStringLiteral("ant.circle"), {QStringLiteral("bug"), Style::Outline, 0}},
        {QStringLiteral("app"), {QStringLiteral("app-window"), Style::Outline, 0}},
        {QStringLiteral("arrow.left.arrow.right"), {QStringLiteral("arrow-left-right"), Style::Outline, 0}},
        {QStringLiteral("arrow.right"), {QStringLiteral("arrow-right"), Style::Outline, 0}},
        {QStringLiteral("arrow.triangle.2.circlepath"), {QStringLiteral("refresh-cw"), Style::Outline, 0}},
        {QStringLiteral("atom"), {QStringLiteral("atom"), Style::Outline, 0}},
        {QStringLiteral("barcode.viewfinder"), {QStringLiteral("scan-barcode"), Style::Outline, 0}},
        {QStringLiteral("bolt.fill"), {QStringLiteral("zap"), Style::Filled, 0}},
        {QStringLiteral("bolt.slash.fill"), {QStringLiteral("zap-off"), Style::Outline, 0}},
        {QStringLiteral("bookmark"), {QStringLiteral("bookmark"), Style::Outline, 0}},
        {QStringLiteral("bookmark.fill"), {QStringLiteral("bookmark"), Style::Filled, 0}},
        {QStringLiteral("bookmark.slash"), {QStringLiteral("bookmark-x"), Style::Outline, 0}},
        {QStringLiteral("camera"), {QStringLiteral("camera"), Style::Outline, 0}},
        {QStringLiteral("camera.viewfinder"), {QStringLiteral("focus"), Style::Outline, 0}},
        {QStringLiteral("cart"), {QStringLiteral("shopping-cart"), Style::Outline, 0}},
        {QStringLiteral("chart.pie"), {QStringLiteral("chart-pie"), Style::Outline, 0}},
        {QStringLiteral("checklist.checked"), {QStringLiteral("list-checks"), Style::Outline, 0}},
        {QStringLiteral("checkmark"), {QStringLiteral("check"), Style::Outline, 0}},
        {QStringLiteral("checkmark.circle"), {QStringLiteral("circle-check"), Style::Outline, 0}},
        {QStringLiteral("checkmark.circle.fill"), {QStringLiteral("circle-check"), Style::Badge, 0}},
        {QStringLiteral("checkmark.seal.fill"), {QStringLiteral("badge-check"), Style::Badge, 0}},
        {QStringLiteral("checkmark.shield.fill"), {QStringLiteral("shield-check"), Style::Badge, 0}},
        {QStringLiteral("chevron.left"), {QStringLiteral("chevron-left"), Style::Outline, 0}},
        {QStringLiteral("chevron.right"), {QStringLiteral("chevron-right"), Style::Outline, 0}},
        {QStringLiteral("circle"), {QStringLiteral("circle"), Style::Outline, 0}},
        {QStringLiteral("circle.fill"), {QStringLiteral("circle"), Style::Filled, 0}},
        {QStringLiteral("cube.fill"), {QStringLiteral("box"), Style::Outline, 0}},
        {QStringLiteral("desktopcomputer"), {QStringLiteral("monitor"), Style::Outline, 0}},
        {QStringLiteral("drop.fill"), {QStringLiteral("droplet"), Style::Filled, 0}},
        {QStringLiteral("ellipsis.circle"), {QStringLiteral("circle-ellipsis"), Style::Outline, 0}},
        {QStringLiteral("exclamationmark.circle.fill"), {QStringLiteral("circle-alert"), Style::Badge, 0}},
        {QStringLiteral("exclamationmark.triangle.fill"), {QStringLiteral("triangle-alert"), Style::Badge, 0}},
        {QStringLiteral("flag.fill"), {QStringLiteral("flag"), Style::Filled, 0}},
        {QStringLiteral("flashlight.off.fill"), {QStringLiteral("flashlight-off"), Style::Outline, 0}},
        {QStringLiteral("flashlight.on.fill"), {QStringLiteral("flashlight"), Style::Outline, 0}},
        {QStringLiteral("fork.knife"), {QStringLiteral("utensils"), Style::Outline, 0}},
        {QStringLiteral("fork.knife.circle.fill"), {QStringLiteral("utensils"), Style::Outline, 0}},
        {QStringLiteral("gearshape"), {QStringLiteral("settings"), Style::Outline, 0}},
        {QStringLiteral("hand.tap.fill"), {QStringLiteral("pointer"), Style::Outline, 0}},
        {QStringLiteral("heart.fill"), {QStringLiteral("heart"), Style::Filled, 0}},
        {QStringLiteral("house"), {QStringLiteral("house"), Style::Outline, 0}},
        {QStringLiteral("info.circle"), {QStringLiteral("info"), Style::Outline, 0}},
        {QStringLiteral("info.circle.fill"), {QStringLiteral("info"), Style::Badge, 0}},
        {QStringLiteral("iphone"), {QStringLiteral("smartphone"), Style::Outline, 0}},
        {QStringLiteral("leaf.circle"), {QStringLiteral("leaf"), Style::Outline, 0}},
        {QStringLiteral("leaf.circle.fill"), {QStringLiteral("leaf"), Style::Filled, 0}},
        {QStringLiteral("leaf.fill"), {QStringLiteral("leaf"), Style::Filled, 0}},
        {QStringLiteral("list.bullet"), {QStringLiteral("list"), Style::Outline, 0}},
        {QStringLiteral("list.bullet.circle.fill"), {QStringLiteral("circle-list"), Style::Badge, 0}},
        {QStringLiteral("list.bullet.clipboard.fill"), {QStringLiteral("clipboard-list"), Style::Outline, 0}},
        {QStringLiteral("location.fill"), {QStringLiteral("navigation"), Style::Filled, 0}},
        {QStringLiteral("magnifyingglass"), {QStringLiteral("search"), Style::Outline, 0}},
        {QStringLiteral("map"), {QStringLiteral("map"), Style::Outline, 0}},
        {QStringLiteral("map.fill"), {QStringLiteral("map"), Style::Filled, 0}},
        {QStringLiteral("person"), {QStringLiteral("user"), Style::Outline, 0}},
        {QStringLiteral("person.crop.circle.badge.exclamationmark"),
            {QStringLiteral("user-round-exclamation-point"), Style::Outline, 0}},
        {QStringLiteral("photo"), {QStringLiteral("image"), Style::Outline, 0}},
        {QStringLiteral("questionmark.circle.fill"), {QStringLiteral("circle-help"), Style::Badge, 0}},
        {QStringLiteral("slider.horizontal.3"), {QStringLiteral("sliders-horizontal"), Style::Outline, 0}},
        {QStringLiteral("sparkles"), {QStringLiteral("sparkles"), Style::Outline, 0}},
        {QStringLiteral("square.and.arrow.up"), {QStringLiteral("share"), Style::Outline, 0}},
        {QStringLiteral("star.bubble"), {QStringLiteral("message-square-heart"), Style::Outline, 0}},
        {QStringLiteral("star.fill"), {QStringLiteral("star"), Style::Filled, 0}},
        {QStringLiteral("tag"), {QStringLiteral("tag"), Style::Outline, 0}},
        {QStringLiteral("text.badge.plus"), {QStringLiteral("list-plus"), Style::Outline, 0}},
        {QStringLiteral("text.magnifyingglass"), {QStringLiteral("text-search"), Style::Outline, 0}},
        {QStringLiteral("text.viewfinder"), {QStringLiteral("scan-text"), Style::Outline, 0}},
        {QStringLiteral("trash"), {QStringLiteral("trash-2"), Style::Outline, 0}},
        {QStringLiteral("tray"), {QStringLiteral("inbox"), Style::Outline, 0}},
        {QStringLiteral("tray.and.arrow.down.fill"), {QStringLiteral("archive-arrow-down"), Style::Outline, 0}},
        {QStringLiteral("wineglass"), {QStringLiteral("wine"), Style::Outline, 0}},
        {QStringLiteral("xmark"), {QStringLiteral("x"), Style::Outline, 0}},
        {QStringLiteral("xmark.circle.fill"), {QStringLiteral("circle-x"), Style::Badge, 0}},
        // The octagon is the second element of this glyph; the strokes of the cross come first and last.
        {QStringLiteral("xmark.octagon.fill"), {QStringLiteral("octagon-x"), Style::Badge, 1}},
    };
    // A name missing from this table is not an error at this point: lookup() reports it as
    // nullopt, and resolve() substitutes the placeholder.
    return table;
}

// Example: file "check" gives ":/qt/qml/Ostrel/Platform/icons/check.svg"; source() puts "qrc" in
// front to turn it into a URL.
QString resourcePath(const QString &file)
{
    return QStringLiteral(":/qt/qml/Ostrel/Platform/icons/%1.svg").arg(file);
}

} // namespace

Icons::Icons(QObject *parent)
    : QObject(parent)
{ }

// Adds the provider only when none is registered under ProviderName, so calling this again for the
// same engine neither replaces nor duplicates it. The engine takes ownership of the provider it is
// given.
Icons *Icons::create(QQmlEngine *engine, QJSEngine *scriptEngine)
{
    Q_UNUSED(scriptEngine)
    // Installing the provider here keeps every engine that shows a SymbolIcon (the application,
    // the self-test, QML tests) working without set-up code of its own.
    if (engine != nullptr && engine->imageProvider(QLatin1String(ProviderName)) == nullptr)
        engine->addImageProvider(QLatin1String(ProviderName), new IconImageProvider);
    // Each call returns a new instance without a parent.
    return new Icons(nullptr);
}

// Matches the whole name exactly and is case-sensitive; it neither falls back nor logs.
std::optional<Icons::Symbol> Icons::lookup(const QString &name)
{
    const auto &table = symbolTable();
    const auto it = table.constFind(name);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

// Known names return their table entry, and every other name returns fallbackSymbol, so callers
// always get something drawable.
Icons::Symbol Icons::resolve(const QString &name)
{
    if (const auto symbol = lookup(name))
        return *symbol;

    // Once per name: an icon redrawn on every frame must not flood the log.
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker lock(&mutex);
    // Example: resolving the same unknown name three times logs one warning and returns the
    // placeholder all three times.
    if (!reported.contains(name)) {
        reported.insert(name);
        qCWarning(lcIcons) << "Unknown symbol name" << name << "- drawing the placeholder icon";
    }
    // The placeholder uses the Outline style with badge index 0, so recolour() sets only its
    // stroke.
    return fallbackSymbol;
}

// Sorted because QHash iteration order is arbitrary, which keeps the list stable from run to run.
QStringList Icons::symbolNames()
{
    QStringList names = symbolTable().keys();
    std::sort(names.begin(), names.end());
    return names;
}

// Failures are cached too: a missing file stores an empty array, so its warning appears once, and
// later calls return empty bytes without opening the resource again.
QByteArray Icons::svgData(const QString &file)
{
    // The provider renders on the image-loading threads as well as the main thread.
    static QMutex mutex;
    static QHash<QString, QByteArray> cache;
    // One lock covers the lookup, the read and the insert, so two threads asking for the same
    // uncached file read it only once.
    const QMutexLocker lock(&mutex);
    const auto it = cache.constFind(file);
    if (it != cache.constEnd())
        return *it;
    QFile svg(resourcePath(file));
    QByteArray data;
    if (svg.open(QIODevice::ReadOnly))
        data = svg.readAll();
    else
        qCWarning(lcIcons) << "Missing bundled icon" << svg.fileName();
    cache.insert(file, data);
    return data;
}

// Unlike resolve(), this reports an unknown name without logging anything.
bool Icons::contains(const QString &name) const
{
    return lookup(name).has_value();
}

QUrl Icons::source(const QString &name) const
{
    // An unknown name yields the placeholder's resource path, not a URL built from the caller's
    // name.
    return QUrl(QStringLiteral("qrc") + resourcePath(resolve(name).file));
}

QUrl Icons::tintedSource(const QString &name, const QColor &color) const
{
    // Warn about an unknown name here, where the caller's name is still at hand; the provider
    // draws the placeholder silently.
    static_cast<void>(resolve(name));
    // An invalid colour is sent as opaque black, so the URL never carries a colour string that the
    // provider cannot parse.
    const QColor tint = color.isValid() ? color : QColor(Qt::black);
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(QLatin1String(ProviderName));
    // HexArgb gives "#aarrggbb"; dropping the '#' keeps it from starting a URL fragment, and
    // matches the "<name>/<aarrggbb>" id that requestImage() splits at the last slash. Example:
    // "heart.fill" in opaque red gives the path "/heart.fill/ffff0000".
    url.setPath(QLatin1Char('/') + name + QLatin1Char('/') + tint.name(QColor::HexArgb).mid(1));
    return url;
}

} // namespace ostrel
