// Every answer the engine gives about the shared corpus, one block per product, for comparing two builds:
// a change meant to make the engine faster or sturdier must leave this output as it was. Prints the
// verdict, the findings of the reading, the highlighted list, the insights, the avoidance matches (every
// flag on), the words the ingredient scan would flag if the camera read the text, and the reading told word
// by word as the reading tool explains it.
//
//     build/dev/bench/ostrel_corpus_dump > before.txt      # ... change ...
//     build/dev/bench/ostrel_corpus_dump > after.txt && diff before.txt after.txt
#include "engine/AdditiveChecker.h"
#include "engine/AvoidanceMatch.h"
#include "engine/IngredientChecker.h"
#include "engine/IngredientInsight.h"
#include "engine/TextWords.h"
#include "scan/text/WordFlagger.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTextStream>

#include <cstdio>

namespace {

using namespace ostrel;

QString kindName(IngredientFinding::Kind kind)
{
    switch (kind) {
    case IngredientFinding::Kind::animal:
        return QStringLiteral("animal");
    case IngredientFinding::Kind::alcohol:
        return QStringLiteral("alcohol");
    case IngredientFinding::Kind::ethanol:
        return QStringLiteral("ethanol");
    case IngredientFinding::Kind::additive:
        return QStringLiteral("additive");
    }
    return {};
}

QString keys(const QMap<QString, QString> &map)
{
    return QStringList(map.keys()).join(u'|');
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString path
        = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(OSTREL_FIXTURES_DIR "/ingredients-corpus.tsv");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 2;
    }
    const AdditiveChecker checker;
    const IngredientChecker highlighter(IngredientChecker::gmoIngredientList());
    const WordFlagger flagger(checker);
    const AvoidanceProfile everything {true, true, true, true, true, true, true};
    QTextStream out(stdout);
    file.readLine(); // column names
    while (!file.atEnd()) {
        const QStringList columns = QString::fromUtf8(file.readLine()).chopped(1).split(u'\t');
        if (columns.size() < 3)
            continue;
        ProductFacts product;
        product.code = columns[0];
        product.product_name = columns[1];
        product.categories = columns[1];
        product.ingredients = columns[2];
        NutrimentFacts nutriments;
        nutriments.fat = columns.value(3).toDouble();
        nutriments.sugars = columns.value(4).toDouble();
        nutriments.alcohol = columns.value(6).toDouble();
        product.nutriments = nutriments;

        const VeganVerdict verdict = checker.evaluate(product);
        out << "# " << columns[0] << '\n';
        out << "verdict\t" << rawValue(verdict.status) << '\t' << rawValue(verdict.confidence) << '\t'
            << keys(verdict.reasons) << '\t' << keys(verdict.warnings) << '\n';
        QStringList findings;
        for (const IngredientFinding &finding : checker.readIngredients(columns[2]))
            findings << finding.keyword + u'/' + kindName(finding.kind)
                    + QLatin1StringView(finding.inRecipe ? "/r" : "")
                    + QLatin1StringView(finding.inCrossContact ? "/x" : "");
        out << "findings\t" << findings.join(u'|') << '\n';
        out << "html\t" << highlighter.highlightedIngredientsHTML(columns[2], checker) << '\n';
        QStringList insights;
        for (const IngredientInsight &insight : ingredientInsights(product, verdict.status, checker))
            insights << insight.id + u'=' + insight.evidence;
        out << "insights\t" << insights.join(u'|') << '\n';
        QStringList avoidances;
        for (const AvoidanceMatch &match : avoidanceMatches(product, checker, everything))
            avoidances << match.id + u'=' + match.evidence;
        out << "avoid\t" << avoidances.join(u'|') << '\n';
        RecognisedWords words;
        for (const QString &piece : columns[2].split(u' ', Qt::SkipEmptyParts))
            words.append({piece, QRectF(), 1.0f});
        const FlaggedWords flagged = flagger.flag(words);
        out << "flagged\t" << flagged.words.join(u'|') << '\t' << flagged.crossContactWords.join(u'|') << '\n';
        const QString matching = TextWords::matchingForm(columns[2]);
        QStringList decisions;
        for (const ReadingDecision &decision : checker.explainReading(columns[2]))
            decisions << decision.describe(matching);
        out << "explain\t" << decisions.join(u'|') << '\n';
    }
    return 0;
}
