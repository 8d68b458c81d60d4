#include "product/ProductDetailController.h"

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/SavedProductIdentifiers.h"
#include "engine/AdditiveChecker.h"
#include "engine/TextWords.h"
#include "platform/Console.h"
#include "platform/MainQueue.h"
#include "platform/SettingsStore.h"
#include "platform/ShareTarget.h"
#include "product/CategoryPalette.h"

#include <QMetaMethod>
#include <QQuickWindow>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>

namespace ostrel {

namespace {

const QString savedProductsKey = QStringLiteral("savedProductIdentifiers");
const QString reportIntroductionKey = QStringLiteral("hasSeenReportFeatureIntro");

// Shown half a second after the screen, so the introduction does not cover the screen's own arrival.
constexpr std::chrono::milliseconds reportIntroductionDelay {500};

void disconnectAll(QList<QMetaObject::Connection> &connections)
{
    for (const QMetaObject::Connection &connection : std::as_const(connections))
        QObject::disconnect(connection);
    connections.clear();
}

// A label such as "non-vegan" or "not vegan" contains a vegan keyword but says the opposite.
bool deniesVeganism(const QString &loweredLabel)
{
    static const QRegularExpression denial(QStringLiteral(R"((?:^|[^\p{L}\p{N}])(?:non|not|no)[\s\-]+vegan)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return denial.match(loweredLabel).hasMatch();
}

} // namespace

ProductDetailController::ProductDetailController(QObject *parent)
    : QObject(parent)
{ }

ProductDetailController::~ProductDetailController() = default;

Product *ProductDetailController::product() const
{
    return m_product;
}

void ProductDetailController::setProduct(Product *product)
{
    if (m_product == product)
        return;
    disconnectAll(m_productConnections);
    m_product = product;
    if (product) {
        // Any stored attribute may change what the screen shows; every notifying property of the record
        // announces itself here.
        const QMetaObject *meta = product->metaObject();
        const QMetaMethod relay = metaObject()->method(metaObject()->indexOfSlot("onProductEdited()"));
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                m_productConnections.append(connect(product, property.notifySignal(), this, relay));
        }
        m_productConnections.append(
            connect(product, &QObject::destroyed, this, &ProductDetailController::onProductEdited));
    }
    onProductEdited();
}

void ProductDetailController::onProductEdited()
{
    refreshVeganLabel();
    emit productChanged();
    emit themeChanged();
    emit savedChanged();
}

ProductViewModel *ProductDetailController::productViewModel() const
{
    return m_productViewModel;
}

void ProductDetailController::setProductViewModel(ProductViewModel *model)
{
    if (m_productViewModel == model)
        return;
    disconnectAll(m_modelConnections);
    m_productViewModel = model;
    if (model) {
        m_modelConnections.append(
            connect(model, &ProductViewModel::selectedColorChanged, this, &ProductDetailController::themeChanged));
        m_modelConnections.append(connect(
            model, &ProductViewModel::detectedAllergiesChanged, this, &ProductDetailController::allergyRowsChanged));
    }
    emit productViewModelChanged();
    emit themeChanged();
    emit allergyRowsChanged();
}

SettingsStore *ProductDetailController::settings() const
{
    return m_settings;
}

void ProductDetailController::setSettings(SettingsStore *settings)
{
    if (m_settings == settings)
        return;
    disconnectAll(m_settingsConnections);
    m_settings = settings;
    if (settings)
        m_settingsConnections.append(
            connect(settings, &SettingsStore::valueChanged, this, &ProductDetailController::onSettingChanged));
    emit settingsChanged();
    emit savedChanged();
}

QObject *ProductDetailController::shareTarget() const
{
    return m_shareTarget;
}

void ProductDetailController::setShareTarget(QObject *target)
{
    if (m_shareTarget == target)
        return;
    m_shareTarget = target;
    emit shareTargetChanged();
}

QString ProductDetailController::productName() const
{
    return m_product ? m_product->product_name().value_or(QString()) : QString();
}

bool ProductDetailController::nameIsPlaceholder() const
{
    return !m_product || !m_product->product_name().has_value();
}

QUrl ProductDetailController::imageUrl() const
{
    if (!m_product)
        return {};
    const QUrl url(m_product->image_url().value_or(QString()), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return {};
    return url;
}

QVariantList ProductDetailController::allergyRows() const
{
    QVariantList rows;
    if (!m_productViewModel)
        return rows;
    // A QMap iterates its keys in ascending order, the order the block lists them in.
    const QMap<QString, QString> detected = m_productViewModel->detectedAllergies();
    for (auto it = detected.cbegin(); it != detected.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        rows.append(QVariantMap {
            {QStringLiteral("key"), it.key()}, {QStringLiteral("text"), it.key() + QStringLiteral(": ") + it.value()}});
    }
    return rows;
}

bool ProductDetailController::showsCategories() const
{
    return m_product && m_product->categories().has_value();
}

QStringList ProductDetailController::categories() const
{
    if (!m_product || !m_product->categories())
        return {};
    return m_product->categories()->split(u',');
}

bool ProductDetailController::showsIngredients() const
{
    return m_product && !m_product->ingredients().value_or(QString()).isEmpty();
}

void ProductDetailController::setShowsNutritionChart(bool shows)
{
    if (m_showsNutritionChart == shows)
        return;
    m_showsNutritionChart = shows;
    emit showsNutritionChartChanged();
}

QString ProductDetailController::nutritionModeSymbol() const
{
    return m_showsNutritionChart ? QStringLiteral("list.bullet") : QStringLiteral("chart.pie");
}

QString ProductDetailController::nutritionModeTextKey() const
{
    return m_showsNutritionChart ? QStringLiteral("list") : QStringLiteral("chart");
}

QColor ProductDetailController::nutritionModeColor() const
{
    const QString name
        = m_product ? m_product->product_name().value_or(QStringLiteral("product")) : QStringLiteral("product");
    const bool dark = m_productViewModel && m_productViewModel->selectedColor() == GradientColor::Black;
    return paletteColor(name, dark);
}

bool ProductDetailController::isSaved() const
{
    if (!m_product || !m_settings)
        return false;
    return decodeSavedProductIdentifiers(m_settings->stringValue(savedProductsKey))
        .contains(savedProductIdentifier(*m_product));
}

QString ProductDetailController::bookmarkSymbol() const
{
    return isSaved() ? QStringLiteral("bookmark.fill") : QStringLiteral("bookmark");
}

QString ProductDetailController::bookmarkActionKey() const
{
    return isSaved() ? QStringLiteral("remove_from_shopping_list") : QStringLiteral("add_to_shopping_list");
}

QString ProductDetailController::findVeganLabel(const QStringList &labels)
{
    static const QStringList keywords = [] {
        QStringList lowered;
        for (const QString &keyword : AdditiveChecker().veganLabels()) {
            const QString form = TextWords::matchingForm(keyword);
            // An empty keyword would be found in every label.
            if (!form.isEmpty())
                lowered.append(form);
        }
        return lowered;
    }();
    for (const QString &label : labels) {
        const QString lowered = TextWords::matchingForm(label);
        if (deniesVeganism(lowered))
            continue;
        for (const QString &keyword : keywords) {
            if (lowered.contains(keyword)) {
                Console::line(QStringLiteral("Found vegan label: ") + keyword + QStringLiteral(" in ") + lowered);
                return keyword;
            }
        }
    }
    return {};
}

void ProductDetailController::appear()
{
    if (m_productViewModel && m_product)
        m_productViewModel->detectAllergies(m_product);
    if (m_settings && !m_settings->boolValue(reportIntroductionKey, false)) {
        MainQueue::postAfter(this, reportIntroductionDelay, [this] {
            // Seen meanwhile (on another screen): the introduction stays closed.
            if (m_settings && m_settings->boolValue(reportIntroductionKey, false))
                return;
            if (!m_showsReportIntroduction) {
                m_showsReportIntroduction = true;
                emit showsReportIntroductionChanged();
            }
        });
    }
}

void ProductDetailController::toggleNutritionMode()
{
    setShowsNutritionChart(!m_showsNutritionChart);
}

void ProductDetailController::toggleSaved()
{
    if (!m_product || !m_settings)
        return;
    m_settings->setString(savedProductsKey, toggleSavedProduct(*m_product, m_settings->stringValue(savedProductsKey)));
}

void ProductDetailController::dismissReportIntroduction()
{
    if (m_settings)
        m_settings->setBool(reportIntroductionKey, true);
    if (m_showsReportIntroduction) {
        m_showsReportIntroduction = false;
        emit showsReportIntroductionChanged();
    }
}

void ProductDetailController::shareWindow(QQuickWindow *window)
{
    auto *target = qobject_cast<ShareTarget *>(m_shareTarget);
    if (!window || !target)
        return;
    // The whole window as it is on screen: bars and the current scroll position included.
    const QImage picture = window->grabWindow();
    if (picture.isNull())
        return;
    target->sharePicture(picture);
}

void ProductDetailController::refreshVeganLabel()
{
    const QString found = m_product ? findVeganLabel(m_product->labels().value_or(QStringList())) : QString();
    m_veganLabel = found;
}

void ProductDetailController::onSettingChanged(const QString &key)
{
    if (key == savedProductsKey)
        emit savedChanged();
}

} // namespace ostrel
