#include "info/AllergyController.h"

#include "data/AllergenDetector.h"
#include "data/SettingsKeys.h"
#include "info/AllergenCatalogue.h"
#include "platform/ColourContrast.h"
#include "platform/MainQueue.h"
#include "platform/Theme.h"
#include "product/HexColor.h"
#include "product/SettingsWatcher.h"

#include <QMap>

namespace ostrel {

AllergyController::AllergyController(QObject *parent)
    : QObject(parent)
    , m_cards(new AllergenCardModel(this))
    , m_settingsWatcher(new SettingsWatcher({selectedAllergiesKey}, this))
{
    connect(m_settingsWatcher, &SettingsWatcher::settingsChanged, this, [this] {
        readSelection();
        emit settingsChanged();
    });
    // Our own writes come back here too; they read back as the same choice and change nothing.
    connect(m_settingsWatcher, &SettingsWatcher::valueChanged, this, &AllergyController::readSelection);
}

AllergyController::~AllergyController() = default;

void AllergyController::setProductViewModel(ProductViewModel *model)
{
    if (m_productViewModel == model)
        return;
    m_productViewModel = model;
    emit productViewModelChanged();
}

void AllergyController::setProduct(Product *product)
{
    if (m_product == product)
        return;
    m_product = product;
    emit productChanged();
    searchAll();
    refreshCards();
}

SettingsStore *AllergyController::settings() const
{
    return m_settingsWatcher->settings();
}

void AllergyController::setSettings(SettingsStore *settings)
{
    m_settingsWatcher->setSettings(settings);
}

// The header's greens give its white subtitle (16 pt, not large text) only 2.8 to 3.3:1: they are deepened as
// every fill under white text is.
QColor AllergyController::headerStartColor() const
{
    return Theme::fillUnderWhiteText(hexColor(QStringLiteral("#34A853")));
}

QColor AllergyController::headerEndColor() const
{
    return Theme::fillUnderWhiteText(hexColor(QStringLiteral("#2E9648")));
}

QColor AllergyController::accentColor() const
{
    return hexColor(QStringLiteral("#206934"));
}

QColor AllergyController::cardColor()
{
    return Theme::secondarySystemBackground();
}

// The platform's red gives small text only 3.2:1 on the card's gray.
QColor AllergyController::findingColor()
{
    return readableShade(Theme::red(), cardColor(), 4.5);
}

void AllergyController::appear()
{
    readSelection();
    if (!m_animateHeader) {
        m_animateHeader = true;
        emit animateHeaderChanged();
    }
    MainQueue::postAfter(this, rowsEntranceDelay, [this] {
        if (m_showingRows)
            return;
        m_showingRows = true;
        emit showingRowsChanged();
    });
    searchAll();
    refreshCards();
    publish();
}

void AllergyController::toggle(const QString &key)
{
    if (!AllergenCatalogue::group(key))
        return;
    if (m_selection.toggle(key))
        search(key);
    else
        m_findings.remove(key);
    refreshCards();
    // Older titles are written back as keys here, and values naming no group stay as they were.
    if (SettingsStore *store = settings())
        store->setStringList(selectedAllergiesKey, m_selection.toStored());
    publish();
    // The view model's own detection then replaces what the cards found.
    if (m_productViewModel)
        m_productViewModel->detectAllergies(m_product);
}

void AllergyController::readSelection()
{
    const SettingsStore *store = settings();
    AllergySelection selection
        = store ? AllergySelection::fromStored(store->stringListValue(selectedAllergiesKey)) : AllergySelection();
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    searchAll();
    refreshCards();
}

void AllergyController::searchAll()
{
    m_findings.clear();
    for (const QString &key : m_selection.keys())
        search(key);
}

void AllergyController::search(const QString &key)
{
    m_findings.remove(key);
    const AllergenCardGroup *group = AllergenCatalogue::group(key);
    if (!group || !m_product)
        return;
    if (const auto finding = AllergenCatalogue::find(m_product->facts(), group->keywords))
        m_findings.insert(key, *finding);
}

void AllergyController::publish()
{
    if (!m_productViewModel)
        return;
    // The view model's map is read by title in the current language, as the detail screen lists it.
    QMap<QString, QString> detected;
    for (auto it = m_findings.cbegin(); it != m_findings.cend(); ++it) {
        const QByteArray key = it.key().toLatin1();
        detected.insert(
            qtTrId(key.constData()), qtTrId(it->reasonKey.toLatin1().constData()) + QStringLiteral(": ") + it->keyword);
    }
    m_productViewModel->setDetectedAllergies(detected);
}

void AllergyController::refreshCards()
{
    const QStringList keys = m_selection.keys();
    m_cards->update(QSet<QString>(keys.cbegin(), keys.cend()), m_findings);
}

} // namespace ostrel
