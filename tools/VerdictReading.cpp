// Measures the verdict engine against a careful reading of ingredient lists.
//
//     ostrel_verdict_reading LABELS.tsv [--corpus CORPUS.tsv]
//     ostrel_verdict_reading --texts TEXTS.tsv
//     ostrel_verdict_reading --explain TEXT
//     ostrel_verdict_reading --all [--corpus CORPUS.tsv]
//
// LABELS.tsv has one product per line: code, label (vegan, not-vegan, uncertain, unreadable), traces
// (yes or no), a note and, for a list the engine is known to read otherwise, why; "#" starts a comment
// line. Each product's ingredient text is taken from the corpus and evaluated as the application
// evaluates a product that has ingredients and nothing else (no analysis tags, labels, additive tags or
// categories): an ingredient scan, or a database answer without the database's own analysis. TEXTS.tsv
// holds written labels instead: language, label, traces, the text itself, a note and the known-miss
// reason.
//
// The reading is strict: a list that settles the question (vegan, not-vegan) must read as labelled
// ("vegan", or "may contain" for a vegan recipe with a cross-contact statement; "not vegan"), and any
// other verdict, "may contain" and unknown included, fails the run unless the line gives its reason as
// a known miss. The program prints the counts and every disagreement with its findings.
//
// --explain prints, for each keyword the reading met in TEXT, what it decided and why, then the verdict.
// --all prints the verdict of every corpus product instead, one line each (code, status, reasons,
// warnings), for reading what a change of the rules changes.
#include "engine/AdditiveChecker.h"
#include "engine/TextWords.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

using ostrel::AdditiveChecker;
using ostrel::VeganVerdict;
using Status = VeganVerdict::Status;

struct Labelled
{
    QString code;
    QString label;
    bool traces = false;
    QString note;
    QString knownMiss; // why the engine is known to read this list otherwise; empty when it must agree
    QString text; // the list itself, for a set of written labels; else it is taken from the corpus
};

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// code -> ingredient text; the first line of the corpus names the columns.
bool readCorpus(const QString &path, QHash<QString, QString> &texts, QStringList &order)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the corpus %s\n", qPrintable(path));
        return false;
    }
    file.readLine();
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        if (raw.endsWith('\n'))
            raw.chop(1);
        const QStringList fields = QString::fromUtf8(raw).split(u'\t');
        if (fields.size() < 3 || texts.contains(fields[0]))
            continue;
        texts.insert(fields[0], fields[2]);
        order.append(fields[0]);
    }
    return true;
}

bool readLabels(const QString &path, bool withTexts, QList<Labelled> &labelled)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the labels %s\n", qPrintable(path));
        return false;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        QString line = QString::fromUtf8(file.readLine());
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        Labelled entry;
        if (withTexts) {
            // language, label, traces, text, note, known miss; the id is the line number and language.
            entry = {QStringLiteral("line %1 (%2)").arg(lineNumber).arg(fields.value(0).trimmed()),
                fields.value(1).trimmed().toLower(), fields.value(2).trimmed().toLower() == u"yes",
                fields.value(4).trimmed(), fields.value(5).trimmed(), fields.value(3)};
        } else {
            entry = {fields.value(0).trimmed(), fields.value(1).trimmed().toLower(),
                fields.value(2).trimmed().toLower() == u"yes", fields.value(3).trimmed(), fields.value(4).trimmed(),
                QString()};
        }
        static const QStringList known = {QStringLiteral("vegan"), QStringLiteral("not-vegan"),
            QStringLiteral("uncertain"), QStringLiteral("unreadable")};
        if (!known.contains(entry.label)) {
            std::fprintf(
                stderr, "%s:%d: unknown label \"%s\"\n", qPrintable(path), lineNumber, qPrintable(entry.label));
            return false;
        }
        labelled.append(entry);
    }
    return true;
}

VeganVerdict verdictOf(const AdditiveChecker &checker, const QString &ingredients)
{
    ostrel::ProductFacts product;
    product.ingredients = ingredients;
    return checker.evaluate(product);
}

QString findings(const VeganVerdict &verdict)
{
    // A vegan or unknown verdict holds one statement, not findings.
    if (verdict.status == Status::vegan || verdict.status == Status::unknown)
        return QStringLiteral("no findings");
    QStringList parts;
    if (!verdict.reasons.isEmpty())
        parts.append(QStringLiteral("reasons: ") + verdict.reasons.keys().join(QStringLiteral(", ")));
    if (!verdict.warnings.isEmpty())
        parts.append(QStringLiteral("warnings: ") + verdict.warnings.keys().join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("; "));
}

int printAll(const AdditiveChecker &checker, const QHash<QString, QString> &texts, const QStringList &order)
{
    for (const QString &code : order) {
        const VeganVerdict verdict = verdictOf(checker, texts.value(code));
        out() << code << '\t' << ostrel::rawValue(verdict.status) << '\t'
              << verdict.reasons.keys().join(QStringLiteral("|")) << '\t'
              << verdict.warnings.keys().join(QStringLiteral("|")) << '\n';
    }
    return 0;
}

QString percent(int part, int whole)
{
    return whole == 0 ? QStringLiteral("-") : QString::number(100.0 * part / whole, 'f', 1) + u'%';
}

int measure(const AdditiveChecker &checker, const QHash<QString, QString> &texts, const QList<Labelled> &labelled,
    bool withTexts)
{
    QHash<QString, int> perLabel;
    int settled = 0;
    int opposite = 0;
    int hedging = 0;
    int unknown = 0;
    int noCrossContactWarning = 0;
    int knownMisses = 0;
    int failing = 0;
    QStringList misses;
    int missingFromCorpus = 0;

    for (const Labelled &entry : labelled) {
        ++perLabel[entry.label];
        const bool vegan = entry.label == u"vegan";
        if (!vegan && entry.label != u"not-vegan")
            continue;
        if (!withTexts && !texts.contains(entry.code)) {
            ++missingFromCorpus;
            misses.append(entry.code + QStringLiteral("  not in the corpus"));
            continue;
        }
        ++settled;
        const QString text = withTexts ? entry.text : texts.value(entry.code);
        const VeganVerdict verdict = verdictOf(checker, text);
        const Status expected = vegan ? (entry.traces ? Status::mayContain : Status::vegan) : Status::nonVegan;
        if (verdict.status == expected)
            continue;
        QString kind;
        switch (verdict.status) {
        case Status::vegan:
            if (vegan) {
                ++noCrossContactWarning;
                kind = QStringLiteral("no cross-contact warning");
            } else {
                ++opposite;
                kind = QStringLiteral("OPPOSITE");
            }
            break;
        case Status::nonVegan:
            ++opposite;
            kind = QStringLiteral("OPPOSITE");
            break;
        case Status::mayContain:
            ++hedging;
            kind = QStringLiteral("may contain");
            break;
        case Status::unknown:
            ++unknown;
            kind = QStringLiteral("unknown");
            break;
        }
        if (entry.knownMiss.isEmpty())
            ++failing;
        else
            ++knownMisses;
        misses.append(
            QStringLiteral("%1  %2: labelled %3%4, expected %5, read %6  [%7]%8%9%10")
                .arg(entry.code, kind, entry.label, entry.traces ? QStringLiteral(" (traces)") : QString(),
                    ostrel::rawValue(expected), ostrel::rawValue(verdict.status), findings(verdict),
                    entry.note.isEmpty() ? QString() : QStringLiteral("  note: ") + entry.note,
                    entry.knownMiss.isEmpty() ? QString() : QStringLiteral("  KNOWN MISS: ") + entry.knownMiss,
                    withTexts ? QStringLiteral("\n      ") + text : QString()));
    }

    out() << "labels:";
    for (const char *label : {"vegan", "not-vegan", "uncertain", "unreadable"})
        out() << ' ' << label << ' ' << perLabel.value(QString::fromLatin1(label));
    out() << " (" << labelled.size() << " in all)\n";
    out() << "settled lists (vegan, not-vegan): " << settled << '\n';
    out() << "  opposite verdict: " << opposite << " (" << percent(opposite, settled) << ")\n";
    out() << "  may contain (hedging): " << hedging << " (" << percent(hedging, settled) << ")\n";
    out() << "  unknown: " << unknown << '\n';
    out() << "  vegan with traces read vegan: " << noCrossContactWarning << '\n';
    out() << "  disagreements: " << (failing + knownMisses) << " (" << percent(failing + knownMisses, settled)
          << "), of which listed as known misses: " << knownMisses << '\n';
    if (missingFromCorpus > 0)
        out() << "  not in the corpus: " << missingFromCorpus << '\n';
    out() << "misses:\n";
    for (const QString &miss : std::as_const(misses))
        out() << "  " << miss << '\n';
    out().flush();

    if (failing > 0 || missingFromCorpus > 0) {
        std::fprintf(stderr, "FAILED: %d of %d settled lists read otherwise than labelled and are no known miss%s\n",
            failing, settled, missingFromCorpus > 0 ? ", labelled products missing from the corpus" : "");
        return 1;
    }
    return 0;
}

// What the reading decided for each keyword of one text, and the verdict.
int explain(const AdditiveChecker &checker, const QString &text)
{
    const QString form = ostrel::TextWords::matchingForm(text);
    out() << "matching form: " << form << '\n';
    for (const ostrel::ReadingDecision &decision : checker.explainReading(text))
        out() << "  " << decision.describe(form) << '\n';
    const VeganVerdict verdict = verdictOf(checker, text);
    out() << "verdict: " << ostrel::rawValue(verdict.status) << "  [" << findings(verdict) << "]\n";
    out().flush();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString corpus = QStringLiteral(OSTREL_FIXTURES_DIR "/ingredients-corpus.tsv");
    QString labels;
    QString explained;
    bool all = false;
    bool withTexts = false;
    bool explaining = false;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--corpus" && i + 1 < arguments.size()) {
            corpus = arguments[++i];
        } else if (argument == u"--texts" && i + 1 < arguments.size()) {
            withTexts = true;
            labels = arguments[++i];
        } else if (argument == u"--explain" && i + 1 < arguments.size()) {
            explaining = true;
            explained = arguments[++i];
        } else if (argument == u"--all") {
            all = true;
        } else if (!argument.startsWith(u"--") && labels.isEmpty()) {
            labels = argument;
        } else {
            std::fprintf(stderr,
                "usage: ostrel_verdict_reading LABELS.tsv [--corpus CORPUS.tsv]\n"
                "       ostrel_verdict_reading --texts TEXTS.tsv\n"
                "       ostrel_verdict_reading --explain TEXT\n"
                "       ostrel_verdict_reading --all [--corpus CORPUS.tsv]\n");
            return 2;
        }
    }
    // Findings are keyed by keyword and code; their texts are not printed, so no string table is needed.
    const AdditiveChecker checker;
    if (explaining)
        return explain(checker, explained);
    if (!all && labels.isEmpty()) {
        std::fprintf(stderr, "no labels file given (or --texts, --explain, --all)\n");
        return 2;
    }

    QHash<QString, QString> texts;
    QStringList order;
    if (!withTexts && !readCorpus(corpus, texts, order))
        return 2;
    if (all)
        return printAll(checker, texts, order);
    QList<Labelled> labelled;
    if (!readLabels(labels, withTexts, labelled))
        return 2;
    return measure(checker, texts, labelled, withTexts);
}
