#include "scan/tab/ScanController.h"

#include "platform/Console.h"
#include "platform/Localisation.h"
#include "platform/MainQueue.h"
#include "scan/tab/ScanTabColors.h"

namespace ostrel {

ScanController::ScanController(QObject *parent)
    : QObject(parent)
    , m_fallbackDetections(new TextDetections(this))
{ }

ScanController::~ScanController() = default;

void ScanController::setProductViewModel(ProductViewModel *model)
{
    if (model == m_modelLookup.model())
        return;
    disconnect(m_themeConnection);
    // An answer of the old model's lookup must not act for the new one.
    if (!m_ownLookup)
        supersedeLookup();
    m_modelLookup.setModel(model);
    if (model)
        m_themeConnection
            = connect(model, &ProductViewModel::selectedColorChanged, this, &ScanController::colorsChanged);
    emit productViewModelChanged();
    emit colorsChanged();
}

void ScanController::setLookup(std::unique_ptr<ScanLookup> lookup)
{
    supersedeLookup();
    m_ownLookup = std::move(lookup);
}

ScanLookup *ScanController::lookup()
{
    if (m_ownLookup)
        return m_ownLookup.get();
    return m_modelLookup.model() ? &m_modelLookup : nullptr;
}

void ScanController::setTorchRequested(bool on)
{
    if (on == m_torchRequested)
        return;
    m_torchRequested = on;
    emit torchRequestedChanged();
}

QColor ScanController::textColor() const
{
    const ProductViewModel *model = m_modelLookup.model();
    return scanTabColors(model ? model->selectedColor() : GradientColor::Black).text;
}

QColor ScanController::tintFill() const
{
    const ProductViewModel *model = m_modelLookup.model();
    return scanTabColors(model ? model->selectedColor() : GradientColor::Black).tintFill;
}

QColor ScanController::tintStroke() const
{
    const ProductViewModel *model = m_modelLookup.model();
    return scanTabColors(model ? model->selectedColor() : GradientColor::Black).tintStroke;
}

void ScanController::openScannerIfHistoryEmpty()
{
    ScanLookup *source = lookup();
    if (source && source->isHistoryEmpty())
        setShowingScanner(true);
}

void ScanController::openScanner()
{
    setShowingScanner(true);
}

void ScanController::closeScanner()
{
    setShowingScanner(false);
}

void ScanController::handleScanResult(const QString &code)
{
    setShowingScanner(false);
    if (code.isEmpty())
        return;
    m_barcode = code;
    startLookup(code);
}

void ScanController::handleScannerError(const QString &description)
{
    setShowingScanner(false);
    Console::line(description);
    // The error is the user's latest attempt: a lookup still pending from before must not open a product over
    // the pop-up, and a fallback scan started from here belongs to no code.
    supersedeLookup();
    setShowingLoadingView(false);
    m_barcode.reset();
    if (ScanLookup *target = lookup())
        target->showPopup(LookupFailure::notFound);
}

void ScanController::startLookup(const QString &code)
{
    ScanLookup *target = lookup();
    if (!target)
        return;
    supersedeLookup();
    const std::uint64_t fetchId = m_currentFetchId;
    setShowingLoadingView(true);
    const QPointer<ScanController> self(this);
    target->fetchProduct(code, [self, fetchId](const LookupResult &result) {
        if (!self)
            return;
        // The product this answer made the most recent scan, taken now: by the time the posted work runs, or
        // the screen opens, another lookup may have made its own product the most recent one.
        QPointer<Product> product;
        if (ScanLookup *source = self->lookup())
            product = source->mostRecentProduct();
        // Posted even when the answer comes at once, so it never acts inside the call that started the lookup.
        MainQueue::post(
            self.data(), [self, fetchId, result, product] { self->handleFetchCompletion(fetchId, result, product); });
    });
}

void ScanController::handleFetchCompletion(
    std::uint64_t fetchId, const LookupResult &result, const QPointer<Product> &product)
{
    if (fetchId != m_currentFetchId)
        return;
    setShowingLoadingView(false);
    if (result.success()) {
        if (product)
            emit openProduct(product);
        Console::line(QStringLiteral("Product fetched successfully, opening detail view"));
        return;
    }
    // The pop-up tells the cause; the console line the lookup's message, which names the same cause.
    if (ScanLookup *target = lookup())
        target->showPopup(*result.failure);
    Console::line(
        QStringLiteral("Failed to fetch product: ") + result.message.value_or(Localisation::text("unknown_error")));
}

void ScanController::cancelLoading()
{
    supersedeLookup();
    setShowingLoadingView(false);
}

void ScanController::startIngredientFallback()
{
    m_fallbackDetections->reset();
    setShowingIngredientFallback(true);
}

void ScanController::saveFallbackScan(const QString &text)
{
    ScanLookup *target = lookup();
    if (!m_showingIngredientFallback || !target)
        return;
    const QPointer<ScanController> self(this);
    target->saveIngredientScan(m_barcode, text, [self](Product *product) {
        if (self)
            self->finishFallbackScan(product);
    });
}

void ScanController::finishFallbackScan(Product *product)
{
    setShowingIngredientFallback(false);
    const QPointer<Product> saved(product);
    MainQueue::postAfter(this, fallbackHandOver, [this, saved] {
        if (saved)
            emit openProduct(saved);
    });
}

void ScanController::closeIngredientFallback()
{
    setShowingIngredientFallback(false);
}

void ScanController::supersedeLookup()
{
    ++m_currentFetchId;
}

void ScanController::setShowingScanner(bool showing)
{
    if (showing == m_showingScanner)
        return;
    m_showingScanner = showing;
    emit showingScannerChanged();
}

void ScanController::setShowingLoadingView(bool showing)
{
    if (showing == m_showingLoadingView)
        return;
    m_showingLoadingView = showing;
    emit showingLoadingViewChanged();
}

void ScanController::setShowingIngredientFallback(bool showing)
{
    if (showing == m_showingIngredientFallback)
        return;
    m_showingIngredientFallback = showing;
    emit showingIngredientFallbackChanged();
}

} // namespace ostrel
