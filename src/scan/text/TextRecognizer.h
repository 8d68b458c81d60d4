#pragma once

#include "scan/text/WordRecognizer.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

namespace tesseract {
class TessBaseAPI;
}

namespace ostrel {

/// Reads the words of a camera frame with Tesseract 5.
///
/// Each recogniser owns one Tesseract instance, which is not thread-safe: a recogniser belongs to one worker
/// and is used by one thread at a time. Making one loads the language data (a few hundred milliseconds for
/// several languages), so workers make theirs on their own thread, never on the main thread.
///
/// Only the region of interest of a frame is read. It is turned to grey, shrunk when larger than needed
/// (Tesseract's time grows with the pixels, not with the text), and handed to Tesseract; each word comes back
/// with its confidence and its box in the frame's normalised coordinates.
class TextRecognizer final : public WordRecognizer
{
public:
    /// How Tesseract finds the text on the page (its page segmentation modes of the same numbers).
    enum class PageLayout
    {
        Automatic = 3, ///< columns, blocks and lines found on the page
        SingleColumn = 4, ///< one column of lines of varying sizes
        SingleBlock = 6, ///< one uniform block of text
        SparseText = 11, ///< as much text as possible, in no particular order
    };

    struct Settings
    {
        /// Tesseract language codes ("eng"), the first tried first; codes without installed data are left out.
        QStringList languages;
        PageLayout layout = PageLayout::SingleColumn;
        /// The folder of the .traineddata files; empty: TESSDATA_PREFIX, then the usual system folders.
        QString dataPath;
        /// The region is shrunk until neither side exceeds this many pixels (0: never shrunk).
        int maximumSide = 1200;
        /// Straighten a slanted page before reading it.
        bool straighten = true;
        /// Words read with less confidence (0 to 1) are dropped: what Tesseract reads on textures and glare.
        float minimumConfidence = 0.4f;
    };

    /// The recognition languages of the ingredient scan, as locale names, in their order of preference. What the
    /// recogniser loads is defaultSettings(): the languages these are read with best at the least memory.
    [[nodiscard]] static const QStringList &recognitionLanguages();
    /// The Tesseract codes of locale names ("nl-NL" is "nld"), in order, each once; unknown names are skipped.
    [[nodiscard]] static QStringList tesseractLanguages(const QStringList &localeNames);
    /// The settings the ingredient scan reads with (chosen by the recognition time and quality we measured).
    [[nodiscard]] static Settings defaultSettings();

    /// The part of a frame that the ingredient scan reads, in normalised frame coordinates: the centred square
    /// that the preview's cutout shows, 0.9 of the frame's shorter side (for a 16:9 frame, (0.246875, 0.05,
    /// 0.50625, 0.9)). An empty size gives the whole frame.
    [[nodiscard]] static QRectF regionOfInterest(const QSize &frameSize);

    explicit TextRecognizer(const Settings &settings = defaultSettings());
    ~TextRecognizer() override;
    TextRecognizer(const TextRecognizer &) = delete;
    TextRecognizer &operator=(const TextRecognizer &) = delete;

    /// False when no language could be loaded; such a recogniser reads nothing.
    [[nodiscard]] bool isReady() const { return m_api != nullptr; }
    /// The languages actually loaded, in the order they are tried.
    [[nodiscard]] QStringList loadedLanguages() const { return m_loadedLanguages; }

    [[nodiscard]] RecognisedWords recognise(const QImage &frame, const QRectF &regionOfInterest) override;
    void cancel() override;

private:
    static bool isCancelled(void *recognizer, int words);

    Settings m_settings;
    std::unique_ptr<tesseract::TessBaseAPI> m_api;
    QStringList m_loadedLanguages;
    std::atomic<bool> m_cancelled {false};
};

} // namespace ostrel
