// Every key the analyses hand to the screens must have an English text: a key
// without one would show the key itself to the user.

#include "engine/AdditiveChecker.h"
#include "engine/AvoidanceMatch.h"
#include "engine/IngredientInsight.h"
#include "engine/ProductRecommendation.h"
#include "engine/VeganVerdict.h"

#include "AnalysisTestSupport.h"
#include "IngredientCorpus.h"

#include <gtest/gtest.h>

#include <QSet>

namespace ostrel {
namespace {

class EnglishTexts : public test::EnglishEngineTable
{
protected:
    // Keys seen, by the kind of result that produced them.
    QMap<QString, QSet<QString>> m_keys;

    void expectEveryKeyTranslated()
    {
        for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
            EXPECT_FALSE(it.value().isEmpty()) << "no " << it.key().toStdString() << " key was produced";
            for (const QString &key : it.value()) {
                const QByteArray id = key.toUtf8();
                EXPECT_NE(qtTrId(id.constData()), key) << it.key().toStdString() << ": " << id.constData();
            }
        }
    }
};

TEST_F(EnglishTexts, CoverEveryKeyTheAnalysesProduceOverRealProducts)
{
    const QList<ProductFacts> corpus = test::readIngredientCorpus(25);
    ASSERT_FALSE(corpus.isEmpty()) << "ingredient corpus not found under " OSTREL_FIXTURES_DIR;

    const AdditiveChecker checker;
    const AvoidanceProfile everything {true, true, true, true, true, true, true};
    HistoryProducts history;
    for (ProductFacts product : corpus) {
        // Real texts give the keyword findings; the tags and categories give the rules that read them.
        product.additives_tags = QStringList {QStringLiteral("en:e471"), QStringLiteral("en:e120")};
        product.labels = QStringList {QStringLiteral("en:vegan")};
        product.categories = QStringLiteral("Snacks, Sweet snacks, Biscuits");
        const VeganVerdict verdict = checker.evaluate(product);
        for (const AvoidanceMatch &match : avoidanceMatches(product, checker, everything)) {
            m_keys[QStringLiteral("avoidance")] << match.titleKey << match.detailKey;
        }
        for (const IngredientInsight &insight : ingredientInsights(product, verdict.status, checker)) {
            m_keys[QStringLiteral("insight")] << insight.titleKey << insight.detailKey;
        }
        // Alternatives must be vegan: the candidate keeps only its label and categories.
        ProductFacts candidate = product;
        candidate.additives_tags.reset();
        candidate.ingredients.reset();
        history.append(candidate);
    }
    // The reference is a sparse product of the same categories, so every nutrient margin can earn points.
    ProductFacts reference;
    reference.identity = QStringLiteral("reference");
    reference.categories = QStringLiteral("Snacks, Sweet snacks, Biscuits");
    reference.nutriments = test::Nutrients {100.0, 100.0, 900.0, 0.0, 0.0}.facts();
    for (const ProductRecommendation &recommendation :
        recommendations(reference, history, AvoidanceProfile {}, history.size(), checker)) {
        for (const QString &key : recommendation.reasonKeys)
            m_keys[QStringLiteral("recommendation reason")] << key;
    }
    for (const VeganVerdict::Source source :
        {VeganVerdict::Source::openFoodFacts, VeganVerdict::Source::veganLabel, VeganVerdict::Source::localHeuristic,
            VeganVerdict::Source::ocrScan, VeganVerdict::Source::userCorrection, VeganVerdict::Source::missingData}) {
        EXPECT_FALSE(localizedName(source).startsWith(QStringLiteral("source_")));
    }

    expectEveryKeyTranslated();
}

} // namespace
} // namespace ostrel
