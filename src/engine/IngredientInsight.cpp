#include "engine/IngredientInsight.h"

#include "engine/AdditiveChecker.h"
#include "engine/KeywordIndex.h"
#include "engine/TextWords.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <set>
#include <utility>

namespace ostrel {

namespace {

// The detail screen has room for this many insights.
constexpr qsizetype maximumInsights = 6;

// The vegan labels a product's label is searched for: those of the table that contain no other (a label
// that contains "the vegan society" contains "vegan"), so a long label is walked a few times, not once per
// table entry.
const QStringList &searchedVeganLabels(const AdditiveChecker &checker)
{
    // The label table is compiled-in data shared by every checker, so it is
    // lower-cased once for the whole process. Composed like every text the
    // engine compares, so that labels read the same here and in the verdict.
    static const QStringList searched = [&checker] {
        QStringList lowered;
        for (const QString &label : checker.veganLabels()) {
            const QString l = TextWords::matchingForm(label);
            // An empty entry would be contained in every label.
            if (!l.isEmpty()) {
                lowered.append(l);
            }
        }
        lowered.removeDuplicates();
        QStringList result;
        for (const QString &label : std::as_const(lowered)) {
            if (std::none_of(lowered.cbegin(), lowered.cend(),
                    [&label](const QString &other) { return other != label && label.contains(other); })) {
                result.append(label);
            }
        }
        return result;
    }();
    return searched;
}

// The identifier form of a subject: its lower-cased words joined with "_"
// ('Parmigiano Reggiano' gives "parmigiano_reggiano").
QString slug(const QString &subject)
{
    return TextWords::words(TextWords::matchingForm(subject.trimmed())).join(u'_');
}

bool hasNonVeganAnalysisTag(const QStringList &analysisTags)
{
    return std::any_of(analysisTags.cbegin(), analysisTags.cend(), [](const QString &tag) {
        const QString t = TextWords::matchingForm(tag.trimmed());
        return t == u"non-vegan" || t == u"en:non-vegan";
    });
}

class InsightCollector
{
public:
    /// `kind` names the title and detail keys; the id is `idStem`, followed
    /// by the evidence's slug for kinds that can occur more than once.
    void add(const char *kind, const QString &idStem, bool idNamesEvidence, QString evidence,
        IngredientInsight::Severity severity)
    {
        const QString evidenceSlug = slug(evidence);
        const QString titleKey = QStringLiteral("insight_title_") + QLatin1String(kind);
        // One finding reached through two keyword lists ("butter" and
        // "Butter") is one insight: the first one kept.
        if (!m_seen.insert({titleKey, evidenceSlug}).second) {
            return;
        }
        m_insights.append(IngredientInsight {idNamesEvidence ? idStem + evidenceSlug : idStem, titleKey,
            QStringLiteral("insight_detail_") + QLatin1String(kind), std::move(evidence), severity});
    }

    [[nodiscard]] bool isEmpty() const { return m_insights.isEmpty(); }
    [[nodiscard]] QList<IngredientInsight> take() { return std::move(m_insights); }

private:
    QList<IngredientInsight> m_insights;
    std::set<std::pair<QString, QString>> m_seen;
};

} // namespace

QList<IngredientInsight> ingredientInsights(
    const ProductFacts &product, VeganVerdict::Status status, const AdditiveChecker &checker)
{
    using Severity = IngredientInsight::Severity;

    const QString ingredients = product.ingredients.value_or(QString());
    const QStringList additives = product.additives_tags.value_or(QStringList());
    const QStringList labels = product.labels.value_or(QStringList());
    const QStringList analysisTags = product.ingredients_analysis_tags.value_or(QStringList());

    InsightCollector collector;
    if (hasNonVeganAnalysisTag(analysisTags)) {
        collector.add("product_data_non_vegan", QStringLiteral("product_data_non_vegan"), false,
            localizedName(VeganVerdict::Source::openFoodFacts), Severity::avoid);
    }
    // Only the ingredients: a category such as "Cheeses" names what the
    // product is sold as, not what it is made of. Read as the verdict reads
    // them: an animal product named only where the label speaks of
    // cross-contact, and an alcohol whose source the label cannot tell, are
    // cautions, not animal ingredients.
    // A code written in the text ("E120") that the additive tags name too is the additive's insight.
    const QStringList taggedCodes = checker.findNonVeganAdditives(additives);
    for (const IngredientFinding &finding : checker.readIngredients(ingredients)) {
        if (taggedCodes.contains(finding.keyword))
            continue;
        if (finding.kind != IngredientFinding::Kind::animal) {
            collector.add("alcoholic_ingredient", QStringLiteral("alcohol_"), true, finding.keyword, Severity::caution);
        } else if (finding.inRecipe) {
            collector.add(
                "non_vegan_ingredient", QStringLiteral("ingredient_"), true, finding.keyword, Severity::avoid);
        } else {
            collector.add("cross_contact", QStringLiteral("cross_contact_"), true, finding.keyword, Severity::caution);
        }
    }
    for (const QString &code : taggedCodes) {
        collector.add("non_vegan_additive", QStringLiteral("additive_"), true, code, Severity::avoid);
    }
    // Cheese names in the ingredients and the categories read as one text, made of the forms each has (and
    // the reading above kept) rather than formed anew.
    const QString searched = TextWords::joinedMatchingForm({ingredients, product.categories.value_or(QString())});
    for (const QString &cheese : KeywordIndex::instance().rennetCheesesIn(searched)) {
        collector.add("animal_rennet", QStringLiteral("rennet_"), true, cheese, Severity::avoid);
    }
    for (const QString &code : checker.findSourceUncertainAdditives(additives)) {
        collector.add("uncertain_additive", QStringLiteral("uncertain_"), true, code, Severity::caution);
    }
    const bool foundSomething = !collector.isEmpty();
    const std::optional<QString> veganLabel = findVeganLabel(labels, checker);
    if (veganLabel) {
        collector.add("vegan_label", QStringLiteral("vegan_label"), false, *veganLabel, Severity::info);
    } else if (!foundSomething && status == VeganVerdict::Status::vegan) {
        collector.add("no_known_flags", QStringLiteral("no_known_flags"), false,
            localizedName(VeganVerdict::Source::localHeuristic), Severity::info);
    }

    QList<IngredientInsight> insights = collector.take();
    if (insights.size() > 1) {
        QCollator collator {QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(
            insights.begin(), insights.end(), [&collator](const IngredientInsight &a, const IngredientInsight &b) {
                if (a.severity != b.severity) {
                    return a.severity < b.severity;
                }
                return collator.compare(a.evidence, b.evidence) < 0;
            });
    }
    if (insights.size() > maximumInsights) {
        insights.resize(maximumInsights);
    }
    return insights;
}

std::optional<QString> findVeganLabel(const QStringList &labels, const AdditiveChecker &checker)
{
    const QStringList &veganLabels = searchedVeganLabels(checker);
    for (const QString &label : labels) {
        const QString normalized = TextWords::matchingForm(label.trimmed());
        for (const QString &veganLabel : veganLabels) {
            if (normalized.contains(veganLabel)) {
                return label;
            }
        }
    }
    return std::nullopt;
}

} // namespace ostrel
