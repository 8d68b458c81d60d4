#pragma once

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "scan/tab/ProductViewModelLookup.h"
#include "scan/tab/ScanLookup.h"
#include "scan/text/TextDetections.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace ostrel {

/// The scan tab's root screen and its barcode lookup: when the scanner sheet opens, what a read or a scanner
/// error starts, the loading overlay, the answer of a lookup (the product's detail screen or the not-found
/// pop-up), cancelling, and the ingredient scan offered for a product that was not found.
///
/// Every read starts a lookup, the same code as the previous read too, so a lookup that failed or was
/// cancelled can be retried by scanning again. Each lookup gets a fresh fetch id, and so does a cancel: only
/// the answer of the latest lookup acts, and it always acts in a later turn of the main loop, after the call
/// that started it has returned. The detail screen opens on the product that the answer itself made the most
/// recent scan, taken when the answer came: a stale lookup that finishes later and makes its own product the
/// most recent one never changes what opens.
///
/// A failed lookup raises the pop-up with its cause, so that a product the database does not hold is told
/// apart from a lookup that could not be done (no network, the database out of reach or answering with an
/// error); the console line carries the lookup's message, which names the same cause. The pop-up is raised
/// here only, so an answer that no longer acts changes nothing on screen. A scanner error is not a code:
/// nothing is looked up, the pop-up shows at once as for a product not found, and an ingredient scan started
/// from it is kept without a code.
///
/// The page creates one and hands it the shared view model; it pushes the detail screen when openProduct
/// is emitted. Main thread only.
class ScanController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The shared view model: lookups, the history, the theme and the pop-up flag go through it.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// Whether the barcode scanner sheet is open.
    Q_PROPERTY(bool showingScanner READ showingScanner NOTIFY showingScannerChanged)
    /// Whether the loading overlay covers the tab: a lookup is pending and was not cancelled.
    Q_PROPERTY(bool showingLoadingView READ showingLoadingView NOTIFY showingLoadingViewChanged)
    /// Whether the full-window ingredient-scan cover of the not-found fallback is open.
    Q_PROPERTY(bool showingIngredientFallback READ showingIngredientFallback NOTIFY showingIngredientFallbackChanged)
    /// What the fallback's ingredient scan has found; cleared each time the fallback starts.
    Q_PROPERTY(ostrel::TextDetections *fallbackDetections READ fallbackDetections CONSTANT)
    /// Whether the scanner's torch should be on: the user's last choice, kept across openings of the sheet.
    Q_PROPERTY(bool torchRequested READ torchRequested WRITE setTorchRequested NOTIFY torchRequestedChanged)
    /// The tab's text colour (title, toolbar label), by theme.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY colorsChanged)
    /// Fill of the toolbar's scan capsule, by theme.
    Q_PROPERTY(QColor tintFill READ tintFill NOTIFY colorsChanged)
    /// Outline of the toolbar's scan capsule, by theme.
    Q_PROPERTY(QColor tintStroke READ tintStroke NOTIFY colorsChanged)

public:
    /// How long after a fallback scan is saved its detail screen opens: the cover has gone by then.
    static constexpr std::chrono::milliseconds fallbackHandOver {250};

    explicit ScanController(QObject *parent = nullptr);
    ~ScanController() override;

    [[nodiscard]] ProductViewModel *productViewModel() const { return m_modelLookup.model(); }
    void setProductViewModel(ProductViewModel *model);
    /// Replaces the view model's lookup (tests); null goes back to it. Cancels a pending lookup.
    void setLookup(std::unique_ptr<ScanLookup> lookup);

    [[nodiscard]] bool showingScanner() const { return m_showingScanner; }
    [[nodiscard]] bool showingLoadingView() const { return m_showingLoadingView; }
    [[nodiscard]] bool showingIngredientFallback() const { return m_showingIngredientFallback; }
    [[nodiscard]] TextDetections *fallbackDetections() const { return m_fallbackDetections; }
    [[nodiscard]] bool torchRequested() const { return m_torchRequested; }
    void setTorchRequested(bool on);
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QColor tintFill() const;
    [[nodiscard]] QColor tintStroke() const;

    /// Each time the tab's content is shown: opens the scanner when the history is empty.
    Q_INVOKABLE void openScannerIfHistoryEmpty();
    /// The toolbar's scan button: opens the scanner.
    Q_INVOKABLE void openScanner();
    /// The sheet was closed without a result (its close button, Escape).
    Q_INVOKABLE void closeScanner();
    /// The scanner read code: closes the sheet and looks the code up, showing the loading overlay.
    Q_INVOKABLE void handleScanResult(const QString &code);
    /// The scanner failed: closes the sheet, writes the description to the console and shows the pop-up.
    Q_INVOKABLE void handleScannerError(const QString &description);
    /// The overlay's cancel: hides it; the pending answer will be ignored.
    Q_INVOKABLE void cancelLoading();
    /// The pop-up's ingredient-scan action: opens the fallback cover on cleared detections.
    Q_INVOKABLE void startIngredientFallback();
    /// The fallback's save: keeps text under the code that was not found (none after a scanner error), closes
    /// the cover and opens the new product fallbackHandOver later. Ignored while the cover is closed.
    Q_INVOKABLE void saveFallbackScan(const QString &text);
    /// The cover's close button: closes it, storing nothing.
    Q_INVOKABLE void closeIngredientFallback();

signals:
    void productViewModelChanged();
    void showingScannerChanged();
    void showingLoadingViewChanged();
    void showingIngredientFallbackChanged();
    void torchRequestedChanged();
    void colorsChanged();
    /// Push the detail screen of product.
    void openProduct(ostrel::Product *product);

private:
    [[nodiscard]] ScanLookup *lookup();
    void startLookup(const QString &code);
    void handleFetchCompletion(std::uint64_t fetchId, const LookupResult &result, const QPointer<Product> &product);
    void finishFallbackScan(Product *product);
    void supersedeLookup();
    void setShowingScanner(bool showing);
    void setShowingLoadingView(bool showing);
    void setShowingIngredientFallback(bool showing);

    ProductViewModelLookup m_modelLookup;
    std::unique_ptr<ScanLookup> m_ownLookup;
    QMetaObject::Connection m_themeConnection;
    TextDetections *m_fallbackDetections;
    /// The code of the last read; absent before the first read and after a scanner error.
    std::optional<QString> m_barcode;
    /// The one lookup whose answer still acts.
    std::uint64_t m_currentFetchId = 0;
    bool m_showingScanner = false;
    bool m_showingLoadingView = false;
    bool m_showingIngredientFallback = false;
    bool m_torchRequested = false;
};

} // namespace ostrel
