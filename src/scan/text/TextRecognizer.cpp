#include "scan/text/TextRecognizer.h"

#include "platform/Console.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QTransform>

#include <algorithm>
#include <cstring>

#include <dlfcn.h>

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <leptonica/allheaders.h>

Q_LOGGING_CATEGORY(lcTextRecognition, "ostrel.scan.text")

namespace ostrel {

namespace {

// The folders where the language data may be, in the order they are searched.
QStringList dataFolders(const QString &configured)
{
    QStringList folders;
    if (!configured.isEmpty())
        folders.append(configured);
    const QString prefix = qEnvironmentVariable("TESSDATA_PREFIX");
    if (!prefix.isEmpty())
        folders << prefix << QDir(prefix).filePath(QStringLiteral("tessdata"));
    folders << QStringLiteral("/usr/share/tesseract-ocr/5/tessdata") << QStringLiteral("/usr/share/tessdata")
            << QStringLiteral("/usr/local/share/tessdata");
    return folders;
}

bool hasData(const QString &folder, const QString &language)
{
    return QFileInfo::exists(QDir(folder).filePath(language + QStringLiteral(".traineddata")));
}

// A word of the frame holds at least one letter or digit; a lone bracket or dash read on a texture does not.
bool holdsLetterOrDigit(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Debian's Tesseract is built with OpenMP and runs every step of its LSTM layers on several threads. For one
// small region per frame that doubles the processor time for a tenth less latency, and the spinning threads
// compete with the user interface and the barcode reader; with several recognisers at once (one per worker)
// they oversubscribe the cores and each becomes several times slower. OMP_THREAD_LIMIT would say so, but the
// OpenMP runtime reads it when it is loaded, before main(). Allowing no active parallel level has the same
// effect at run time: every parallel region runs on the thread that enters it. The setting belongs to the
// calling thread, so it is made on every thread that reads. Looked up at run time, so a Tesseract without
// OpenMP needs nothing.
void runTesseractOnThisThreadOnly()
{
    using SetMaxActiveLevels = void (*)(int);
    static const auto setMaxActiveLevels
        = reinterpret_cast<SetMaxActiveLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
    thread_local bool done = false;
    if (setMaxActiveLevels && !done)
        setMaxActiveLevels(0);
    done = true;
}

struct PixDeleter
{
    void operator()(Pix *pix) const { pixDestroy(&pix); }
};
using PixPointer = std::unique_ptr<Pix, PixDeleter>;

// The page handed to Tesseract, and how far it was turned (degrees, clockwise) to straighten its lines.
struct Page
{
    PixPointer pix;
    qreal angle = 0;
};

// A grey image as Leptonica's 8-bit picture, whose bytes run in 32-bit words of the machine's order.
PixPointer toPix(const QImage &grey)
{
    PixPointer pix(pixCreate(grey.width(), grey.height(), 8));
    l_uint32 *data = pixGetData(pix.get());
    const int wordsPerLine = pixGetWpl(pix.get());
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(data + qsizetype(y) * wordsPerLine, grey.constScanLine(y), size_t(grey.width()));
    pixEndianByteSwap(pix.get());
    return pix;
}

// Tesseract's layout analysis finds no line at all in a list held a few degrees askew when its lines are close
// (three degrees over a 900-pixel line drift further than the line spacing), and reports an empty page. A
// hand-held label is always a little askew, so the page is straightened first: Leptonica measures the slant of
// the lines (up to 7 degrees either way) and turns the page when it is sure.
Page straightened(const QImage &grey, bool straighten)
{
    Page page {toPix(grey), 0};
    if (!straighten)
        return page;
    l_float32 angle = 0;
    l_float32 confidence = 0;
    PixPointer turned(pixDeskewGeneral(page.pix.get(), 0, 0, 0, 0, 0, &angle, &confidence));
    if (turned && turned.get() != page.pix.get() && confidence >= 3) {
        page.pix = std::move(turned);
        page.angle = angle;
    }
    return page;
}

} // namespace

const QStringList &TextRecognizer::recognitionLanguages()
{
    static const QStringList languages = {
        QStringLiteral("nl-NL"),
        QStringLiteral("ar-001"),
        QStringLiteral("es-ES"),
        QStringLiteral("sl-SI"),
        QStringLiteral("it-IT"),
        QStringLiteral("de-DE"),
        QStringLiteral("en-US"),
    };
    return languages;
}

QStringList TextRecognizer::tesseractLanguages(const QStringList &localeNames)
{
    static const QHash<QString, QString> codes = {
        {QStringLiteral("ar"), QStringLiteral("ara")},
        {QStringLiteral("de"), QStringLiteral("deu")},
        {QStringLiteral("el"), QStringLiteral("ell")},
        {QStringLiteral("en"), QStringLiteral("eng")},
        {QStringLiteral("es"), QStringLiteral("spa")},
        {QStringLiteral("fi"), QStringLiteral("fin")},
        {QStringLiteral("fr"), QStringLiteral("fra")},
        {QStringLiteral("it"), QStringLiteral("ita")},
        {QStringLiteral("nl"), QStringLiteral("nld")},
        {QStringLiteral("pl"), QStringLiteral("pol")},
        {QStringLiteral("pt"), QStringLiteral("por")},
        {QStringLiteral("sl"), QStringLiteral("slv")},
        {QStringLiteral("sv"), QStringLiteral("swe")},
        {QStringLiteral("tr"), QStringLiteral("tur")},
    };
    QStringList result;
    for (const QString &name : localeNames) {
        const QString language = name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        const QString code = codes.value(language);
        if (!code.isEmpty() && !result.contains(code))
            result.append(code);
    }
    return result;
}

TextRecognizer::Settings TextRecognizer::defaultSettings()
{
    // Chosen by measuring with bench/TextScanBench.cpp over ingredient lists in five languages, clean and
    // degraded, and over frames without text.
    // - One column of lines, on the straightened page: nearly 99 % of the flagged words read on clean renders
    //   (91 % with the degraded ones) at about 230 ms a frame, and no word read where nothing is printed. Sparse
    //   text reads words into grain and wood (up to thirty on our five textures), which would tell the user that
    //   a product is clear; reading one block turns the edges of the label into lines of noise that every
    //   language is then tried on (up to 4 s a frame).
    // - Tesseract reads a word in the first language and tries the others only where it is unsure, so the
    //   order matters for what is read, not for the time (the same within the measurement's noise). Without
    //   French data "œufs" reads "ceufs" and "crème" "créme" (a tenth of the French flags lost), and behind other
    //   languages it comes too late: the first language's "ceufs" is taken with confidence. German behind Dutch
    //   and Spanish lets "Käse" be taken as "Kase". So English, French and German, in that order, first.
    // - Each language costs 11 to 16 MB for as long as the screen shows (its model, its dictionaries and the
    //   tables Tesseract makes for every language whatever the engine), and adds to the loading time. Dutch and
    //   Italian read exactly as well with the three above as with their own data (98.6 % of the flagged words on
    //   clean renders either way): their letters are among French and German ones. Spanish (ñ), Slovenian (č, š,
    //   ž) and Arabic (its own script) have letters the three lack, so they follow; the Latin lists read as well
    //   with them as without. With Dutch and Italian as well the ingredient scan took 260 MB, with these six
    //   227 MB.
    // - Shrinking the region to 1200 pixels makes a 4K frame cost what a 1080p one does (about 210 ms instead
    //   of 330 ms) and keeps the smallest print of a 4K frame above the size Tesseract reads reliably.
    Settings settings;
    settings.languages = tesseractLanguages({QStringLiteral("en-US"), QStringLiteral("fr-FR"), QStringLiteral("de-DE"),
        QStringLiteral("es-ES"), QStringLiteral("sl-SI"), QStringLiteral("ar-001")});
    return settings;
}

QRectF TextRecognizer::regionOfInterest(const QSize &frameSize)
{
    if (frameSize.isEmpty())
        return QRectF(0, 0, 1, 1);
    const qreal side = 0.9 * qMin(frameSize.width(), frameSize.height());
    const qreal width = side / frameSize.width();
    const qreal height = side / frameSize.height();
    return QRectF((1 - width) / 2, (1 - height) / 2, width, height);
}

TextRecognizer::TextRecognizer(const Settings &settings)
    : m_settings(settings)
{
    QString folder;
    for (const QString &candidate : dataFolders(settings.dataPath)) {
        if (std::any_of(settings.languages.cbegin(), settings.languages.cend(),
                [&](const QString &language) { return hasData(candidate, language); })) {
            folder = candidate;
            break;
        }
    }
    QStringList missing;
    for (const QString &language : settings.languages)
        (!folder.isEmpty() && hasData(folder, language) ? m_loadedLanguages : missing).append(language);
    if (!missing.isEmpty()) {
        // Said once per process: every worker would otherwise repeat it.
        static QMutex reported;
        static QStringList reportedMissing;
        const QMutexLocker lock(&reported);
        if (reportedMissing != missing) {
            reportedMissing = missing;
            qCWarning(lcTextRecognition).noquote()
                << "No Tesseract data for" << missing.join(u", ") << "in"
                << (folder.isEmpty() ? dataFolders(settings.dataPath).join(u", ") : folder) << "- reading without them";
        }
    }
    if (m_loadedLanguages.isEmpty())
        return;

    runTesseractOnThisThreadOnly();
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    // Tesseract prints its diagnostics ("Estimating resolution ...") to standard error for every image.
    api->SetVariable("debug_file", "/dev/null");
    if (api->Init(QFile::encodeName(folder).constData(), m_loadedLanguages.join(u'+').toUtf8().constData(),
            tesseract::OEM_LSTM_ONLY)
        != 0) {
        qCWarning(lcTextRecognition) << "Tesseract could not load" << m_loadedLanguages << "from" << folder;
        m_loadedLanguages.clear();
        return;
    }
    api->SetPageSegMode(tesseract::PageSegMode(int(settings.layout)));
    m_api = std::move(api);
}

TextRecognizer::~TextRecognizer() = default;

void TextRecognizer::cancel()
{
    m_cancelled = true;
}

bool TextRecognizer::isCancelled(void *recognizer, int /*words*/)
{
    return static_cast<TextRecognizer *>(recognizer)->m_cancelled.load(std::memory_order_relaxed);
}

RecognisedWords TextRecognizer::recognise(const QImage &frame, const QRectF &regionOfInterest)
{
    if (!m_api || m_cancelled || frame.isNull())
        return {};
    runTesseractOnThisThreadOnly();
    const QRectF area(regionOfInterest.x() * frame.width(), regionOfInterest.y() * frame.height(),
        regionOfInterest.width() * frame.width(), regionOfInterest.height() * frame.height());
    const QRect pixels = area.toAlignedRect() & frame.rect();
    if (pixels.isEmpty())
        return {};

    QImage grey = frame.copy(pixels).convertToFormat(QImage::Format_Grayscale8);
    qreal scale = 1;
    const int side = qMax(grey.width(), grey.height());
    if (m_settings.maximumSide > 0 && side > m_settings.maximumSide) {
        scale = qreal(m_settings.maximumSide) / side;
        grey = grey.scaled(qRound(grey.width() * scale), qRound(grey.height() * scale), Qt::IgnoreAspectRatio,
            Qt::SmoothTransformation);
    }
    Page page = straightened(grey, m_settings.straighten);

    m_api->SetImage(page.pix.get());
    // A fixed resolution spares Tesseract its estimate; 300 dpi is what its size rules are tuned for.
    m_api->SetSourceResolution(300);
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &TextRecognizer::isCancelled;
    monitor.cancel_this = this;
    if (m_api->Recognize(&monitor) != 0) {
        if (!m_cancelled)
            Console::line(QStringLiteral("Request handler error: Tesseract could not read the frame"));
        m_api->Clear();
        return {};
    }

    // From the straightened page back to the frame: turn back about the page's centre, undo the shrinking,
    // move to the region's place, and normalise.
    const QPointF centre(grey.width() / 2.0, grey.height() / 2.0);
    QTransform toFrame;
    toFrame.scale(1.0 / frame.width(), 1.0 / frame.height());
    toFrame.translate(pixels.x(), pixels.y());
    toFrame.scale(1 / scale, 1 / scale);
    toFrame.translate(centre.x(), centre.y());
    toFrame.rotate(-page.angle);
    toFrame.translate(-centre.x(), -centre.y());

    RecognisedWords words;
    std::unique_ptr<tesseract::ResultIterator> it(m_api->GetIterator());
    if (it && !it->Empty(tesseract::RIL_WORD)) {
        do {
            const std::unique_ptr<char[]> utf8(it->GetUTF8Text(tesseract::RIL_WORD));
            if (!utf8)
                continue;
            RecognisedWord word;
            word.text = QString::fromUtf8(utf8.get()).trimmed();
            word.confidence = it->Confidence(tesseract::RIL_WORD) / 100.0f;
            if (word.confidence < m_settings.minimumConfidence || !holdsLetterOrDigit(word.text))
                continue;
            int left = 0;
            int top = 0;
            int right = 0;
            int bottom = 0;
            if (it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
                word.box = toFrame.mapRect(QRectF(left, top, right - left, bottom - top));
            words.append(std::move(word));
        } while (it->Next(tesseract::RIL_WORD));
    }
    it.reset();
    m_api->Clear();
    return words;
}

} // namespace ostrel
