/*
 * Turns a product's texts and tags into a vegan verdict and exposes the keyword index's readings
 * of a text for display and explanation. The constructor looks every translated text up once with
 * qtTrId, so a checker's texts stay in the language installed when it was made. Every reading
 * lowers the text to its matching form and hands it to the shared KeywordIndex instance.
 * `evaluate` decides in a fixed order: the database's analysis tags, then the absence of any data,
 * then a vegan label, and only then the findings gathered from ingredients, additive codes and
 * categories. `Findings` merges the same word found under different cases and keeps a reason from
 * also being a warning.
 */
#include "engine/AdditiveChecker.h"

#include "engine/AdditiveCodes.h"
#include "engine/KeywordIndex.h"
#include "engine/KeywordTables.h"
#include "engine/TextWords.h"

#include <QCoreApplication>
#include <QVarLengthArray>

#include <algorithm>

namespace ostrel {

namespace {

// Whitespace-only counts as blank, so an ingredients text of spaces alone adds nothing to what
// there is to analyse.
bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

// Canonical codes named by additive tags: lower-case, trim, drop an "en:"
// prefix; tags in other languages keep their prefix and so never match.
template <typename Lookup>
QStringList codesIn(const QStringList &tags, Lookup lookup)
{
    // Example: " EN:E120" lowers and trims to "en:e120", loses its prefix and is looked up as
    // "e120"; "fr:e120" keeps its prefix, does not start with 'e' and is skipped without a lookup.
    // A null result from `lookup` means the code is not in its table and is dropped.
    QStringList codes;
    for (const QString &tag : tags) {
        const QString lowered = TextWords::matchingForm(tag);
        QStringView code = QStringView(lowered).trimmed();
        if (code.startsWith(u"en:"))
            code = code.mid(3);
        if (!code.startsWith(u'e'))
            continue;
        QString canonical = lookup(code);
        if (!canonical.isNull())
            codes.append(std::move(canonical));
    }
    return codes;
}

// The findings of one evaluation. A finding is one key whatever its case: "butter" and "Butter"
// from two languages' tables are one reason, under the spelling met first; a later finding replaces
// the text. A finding that is a reason is never also a warning.
class Findings
{
public:
    // A reason removes any warning kept under the same key first. So "milk" first met as a
    // cross-contact warning and then "Milk" in the recipe ends as one reason, keyed by the
    // spelling met first.
    void reason(const QString &key, const QString &lowered, const QString &text)
    {
        const QString &k = keyFor(key, lowered);
        warnings.remove(k);
        reasons.insert(k, text);
    }
    // Ignored when the key is already a reason. Otherwise the insert replaces the text of an
    // earlier warning under the same key.
    void warning(const QString &key, const QString &lowered, const QString &text)
    {
        const QString &k = keyFor(key, lowered);
        if (!reasons.contains(k))
            warnings.insert(k, text);
    }

    QMap<QString, QString> reasons;
    QMap<QString, QString> warnings;

private:
    // A linear search by lowered form that returns the spelling stored with its first occurrence.
    // The reference points into `m_keys` and may be invalidated by the next append, so callers use
    // it at once.
    const QString &keyFor(const QString &key, const QString &lowered)
    {
        for (const auto &[form, first] : m_keys) {
            if (form == lowered)
                return first;
        }
        m_keys.append({lowered, key});
        return m_keys.back().second;
    }

    // Few findings per product: a short list beats a hash.
    QVarLengthArray<std::pair<QString, QString>, 8> m_keys;
};

// The sources of every verdict read from the product's own texts: a verdict takes a shared copy, which
// costs no allocation where building a set would (evaluate runs for every drawn history row).
const QSet<VeganVerdict::Source> &localHeuristicSources()
{
    static const QSet<VeganVerdict::Source> sources {VeganVerdict::Source::localHeuristic};
    return sources;
}

} // namespace

// Maps and texts are filled once per checker and shared by every verdict it makes; a language
// switch needs a new checker to get new texts.
AdditiveChecker::AdditiveChecker()
{
    // One lookup per table: every code of a table carries the same text, and
    // the maps share that one string.
    const QString nonVeganText = qtTrId("additive_non_vegan_warning");
    for (const NonVeganAdditiveCode &code : KeywordTables::nonVeganAdditiveCodes())
        m_nonVeganAdditives.insert(code.code, nonVeganText);
    const QString uncertainText = qtTrId("additive_source_uncertain_warning");
    for (const QString &code : KeywordTables::sourceUncertainAdditiveCodes())
        m_sourceUncertainAdditives.insert(code, uncertainText);

    m_texts.sourceProductData = qtTrId("source_product_data");
    m_texts.nonVeganProduct = qtTrId("non_vegan_prod");
    m_texts.veganLabelDetected = qtTrId("vegan_label_detected");
    m_texts.noInfo = qtTrId("no_info");
    m_texts.nonVeganIngredient = qtTrId("non_vegan_ingredient");
    m_texts.animalRennetWarning = qtTrId("animal_rennet_warning");
    m_texts.nonVeganCategory = qtTrId("non_vegan_category");
    m_texts.noNonVeganFound = qtTrId("no_non_vegan_found");
    m_texts.crossContact = qtTrId("cross_contact_warning");
    m_texts.alcoholFining = qtTrId("alcohol_fining_warning");
    // The one reason of a clean verdict, built once and handed to every such verdict as an
    // implicitly shared QMap.
    m_texts.noNonVeganFoundReasons.insert(m_texts.noNonVeganFound, QString());
}

const QStringList &AdditiveChecker::animalRennetCheeses() const
{
    return KeywordTables::animalRennetCheeses();
}

const KeywordMap &AdditiveChecker::dairyProductsAndEggs() const
{
    return KeywordIndex::instance().dairyProductsAndEggs();
}

const KeywordMap &AdditiveChecker::meatRelatedIngredients() const
{
    return KeywordIndex::instance().meatRelatedIngredients();
}

const KeywordMap &AdditiveChecker::alcoholRelatedIngredients() const
{
    return KeywordIndex::instance().alcoholRelatedIngredients();
}

const KeywordMap &AdditiveChecker::otherAnimalIngredients() const
{
    return KeywordIndex::instance().otherAnimalIngredients();
}

const QStringList &AdditiveChecker::veganLabels() const
{
    return KeywordTables::veganLabels();
}

const QStringList &AdditiveChecker::palmOilKeywords()
{
    return KeywordTables::palmOilKeywords();
}

const QStringList &AdditiveChecker::gmoKeywords()
{
    return KeywordTables::gmoKeywords();
}

const QStringList &AdditiveChecker::categoryStopWords()
{
    return KeywordTables::categoryStopWords();
}

// Each index match becomes one finding, with its keyword, its kind, and whether it stands in the
// recipe or inside a statement. Unlike `keywordOccurrences`, a word found in several languages'
// tables is reported once per table here.
QList<IngredientFinding> AdditiveChecker::readIngredients(const QString &text) const
{
    const KeywordIndex &index = KeywordIndex::instance();
    KeywordIndex::Matches matches;
    index.read(TextWords::matchingForm(text), matches);
    QList<IngredientFinding> findings;
    findings.reserve(matches.size());
    for (const KeywordIndex::Match &match : std::as_const(matches))
        findings.append({index.keyword(match.entry), index.kind(match.entry), match.inRecipe, match.inStatement});
    return findings;
}

QList<KeywordOccurrence> AdditiveChecker::keywordOccurrences(const QString &text) const
{
    const KeywordIndex &index = KeywordIndex::instance();
    KeywordIndex::Matches matches;
    KeywordIndex::Occurrences occurrences;
    index.read(TextWords::matchingForm(text), matches, nullptr, nullptr, false, &occurrences);
    // Sorting by start puts every occurrence sharing a start into one run, which the duplicate
    // check below relies on. The sort is stable, so the index's order holds within a run.
    std::stable_sort(
        occurrences.begin(), occurrences.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    QList<KeywordOccurrence> result;
    result.reserve(occurrences.size());
    for (qsizetype i = 0; i < occurrences.size(); ++i) {
        const KeywordIndex::Occurrence &occurrence = occurrences[i];
        // One word in several languages' tables ("Ei", "ei") is one occurrence.
        bool repeated = false;
        // Scans back only over the run with the same start. An occurrence with the same start but
        // a different end, such as a longer keyword, is kept.
        for (qsizetype j = i - 1; j >= 0 && occurrences[j].start == occurrence.start && !repeated; --j) {
            repeated = occurrences[j].end == occurrence.end
                && index.loweredKeyword(occurrences[j].entry) == index.loweredKeyword(occurrence.entry);
        }
        if (repeated)
            continue;
        result.append({occurrence.start, occurrence.end, index.keyword(occurrence.entry), index.kind(occurrence.entry),
            occurrence.statement, index.additive(occurrence.entry)});
    }
    return result;
}

QList<ReadingDecision> AdditiveChecker::explainReading(const QString &text) const
{
    return KeywordIndex::instance().explain(TextWords::matchingForm(text));
}

// `start` and `end` index `matchingText`, which must be the matching form of the text that was
// explained. An empty keyword means no finding, and an empty language marks an additive code
// rather than a keyword.
QString ReadingDecision::describe(QStringView matchingText) const
{
    QString line = u'"' + matchingText.sliced(start, end - start).toString() + u'"';
    if (!keyword.isEmpty())
        line += language.isEmpty() ? QStringLiteral(": additive code \"%1\" (%2)").arg(keyword, group)
                                   : QStringLiteral(": keyword \"%1\" (%2, %3)").arg(keyword, group, language);
    else
        line += QStringLiteral(": no finding");
    if (!compoundStem.isEmpty())
        line += QStringLiteral(", read as the stem \"%1\" inside a compound").arg(compoundStem);
    switch (statement) {
    case KeywordOccurrence::Statement::none:
        break;
    case KeywordOccurrence::Statement::crossContact:
        line += QStringLiteral(", inside a cross-contact statement");
        break;
    case KeywordOccurrence::Statement::absence:
        line += QStringLiteral(", governed by a statement of absence");
        break;
    }
    if (opening)
        line += QStringLiteral(", a word of a statement's opening");
    if (!plantPhrase.isEmpty())
        line += QStringLiteral(", masked by the plant phrase \"%1\"").arg(plantPhrase);
    if (plantCompound)
        line += QStringLiteral(", inside a plant compound");
    return line;
}

// Offsets and lengths refer to the matching form of `text`; `everyCompound` is passed straight to
// the index's reading.
QList<FindingWord> AdditiveChecker::findingWords(const QString &text, bool everyCompound) const
{
    const KeywordIndex &index = KeywordIndex::instance();
    KeywordIndex::Matches matches;
    KeywordIndex::WordMatches words;
    index.read(TextWords::matchingForm(text), matches, &words, nullptr, everyCompound);
    QList<FindingWord> result;
    result.reserve(words.size());
    for (const KeywordIndex::WordMatch &word : std::as_const(words)) {
        result.append({word.start, word.end - word.start, index.keyword(word.entry), index.kind(word.entry),
            word.inStatement, index.additive(word.entry)});
    }
    return result;
}

// Only the masked text the index writes is kept; the matches are discarded.
QString AdditiveChecker::withoutPlantWords(const QString &text)
{
    KeywordIndex::Matches matches;
    QString masked;
    KeywordIndex::instance().read(TextWords::matchingForm(text), matches, nullptr, &masked);
    return masked;
}

QStringList AdditiveChecker::findAnimalRennetCheeses(const QString &text) const
{
    return KeywordIndex::instance().rennetCheesesIn(TextWords::matchingForm(text));
}

// Word spans are taken as offsets into the lowered text so the code reader can look past the
// current word. A code written over several words is read once: `at` jumps to its last word, and
// the loop's increment resumes after it.
QStringList AdditiveChecker::additiveNumbersIn(const QString &text)
{
    const QString lowered = TextWords::matchingForm(text);
    QVarLengthArray<std::pair<qsizetype, qsizetype>, 64> words;
    TextWords::forEachWord(lowered, [&](QStringView word) {
        const qsizetype start = word.data() - lowered.data();
        words.append({start, start + word.size()});
    });
    QStringList numbers;
    for (qsizetype at = 0; at < words.size(); ++at) {
        const auto written = additivecodes::writtenAt(
            lowered, words.size(), [&words](qsizetype i) { return words[i]; }, at);
        if (!written)
            continue;
        numbers.append(additivecodes::code(*written));
        at = written->lastWord;
    }
    return numbers;
}

QStringList AdditiveChecker::findNonVeganAdditives(const QStringList &additiveTags) const
{
    const KeywordIndex &index = KeywordIndex::instance();
    return codesIn(additiveTags, [&index](QStringView code) { return index.nonVeganCode(code); });
}

QStringList AdditiveChecker::findSourceUncertainAdditives(const QStringList &additiveTags) const
{
    const KeywordIndex &index = KeywordIndex::instance();
    return codesIn(additiveTags, [&index](QStringView code) { return index.sourceUncertainCode(code); });
}

// Each label is trimmed and lowered before lookup; any one vegan label is enough.
bool AdditiveChecker::hasVeganLabel(const QStringList &labels) const
{
    const KeywordIndex &index = KeywordIndex::instance();
    return std::any_of(labels.cbegin(), labels.cend(), [&index](const QString &label) {
        return index.isVeganLabel(TextWords::matchingForm(QStringView(label).trimmed().toString()));
    });
}

VeganVerdict AdditiveChecker::evaluate(const QString &ingredients, const std::optional<QString> &categories,
    const QStringList &additiveTags, const QStringList &labels, const QStringList &analysisTags) const
{
    using Status = VeganVerdict::Status;
    using Confidence = VeganVerdict::Confidence;
    using Source = VeganVerdict::Source;

    // The product database's own analysis decides first; only exact values
    // count ("en:maybe-vegan" falls through).
    bool taggedNonVegan = false;
    bool taggedVegan = false;
    for (const QString &tag : analysisTags) {
        const QString normalized = TextWords::matchingForm(tag.trimmed());
        taggedNonVegan = taggedNonVegan || normalized == u"en:non-vegan" || normalized == u"non-vegan";
        taggedVegan = taggedVegan || normalized == u"en:vegan" || normalized == u"vegan";
    }
    if (taggedNonVegan) {
        return {Status::nonVegan, Confidence::high, {Source::openFoodFacts},
            {{m_texts.sourceProductData, m_texts.nonVeganProduct}}, {}};
    }
    if (taggedVegan) {
        return {
            Status::vegan, Confidence::high, {Source::openFoodFacts}, {{m_texts.veganLabelDetected, QString()}}, {}};
    }

    // A non-empty label list without a vegan label still counts as data, and so leads on to the
    // findings below.
    const bool nothingToAnalyse = additiveTags.isEmpty() && isBlank(ingredients)
        && (!categories || isBlank(*categories)) && labels.isEmpty() && analysisTags.isEmpty();
    if (nothingToAnalyse)
        return {Status::unknown, Confidence::low, {Source::missingData}, {{m_texts.noInfo, QString()}}, {}};

    // Checked before any keyword reading, so a labelled product is vegan with high confidence
    // whatever its ingredients name.
    if (hasVeganLabel(labels))
        return {Status::vegan, Confidence::high, {Source::veganLabel}, {{m_texts.veganLabelDetected, QString()}}, {}};

    const KeywordIndex &index = KeywordIndex::instance();
    Findings findings;
    KeywordIndex::Matches matches;
    // Lists read as const: a non-const loop over an empty Qt list allocates to detach it.
    QStringList cheeses;
    QStringList codes;

    // An animal keyword gives `animalText`; in an ingredient list, one named only where the label speaks of
    // cross-contact describes the factory, not the recipe, and is a warning.
    const auto readText = [&](const QString &text, const QString &animalText, bool statementsWarn) {
        const QString lowered = TextWords::matchingForm(text);
        matches.clear();
        index.read(lowered, matches);
        for (const KeywordIndex::Match &match : std::as_const(matches)) {
            const QString &keyword = index.keyword(match.entry);
            const QString &form = index.loweredKeyword(match.entry);
            switch (index.kind(match.entry)) {
            case IngredientFinding::Kind::animal:
                if (match.inRecipe || !statementsWarn)
                    findings.reason(keyword, form, animalText);
                else
                    findings.warning(keyword, form, m_texts.crossContact);
                break;
            case IngredientFinding::Kind::alcohol:
                findings.warning(keyword, form, m_texts.alcoholFining);
                break;
            case IngredientFinding::Kind::ethanol:
                break;
            case IngredientFinding::Kind::additive:
                // Never a match: what a code of uncertain source stands for is the additive list's to say.
                break;
            }
        }
        // Each cheese found is a reason under its own name, which replaces any cross-contact
        // warning for that name.
        cheeses = index.rennetCheesesIn(lowered);
        for (const QString &cheese : std::as_const(cheeses))
            findings.reason(cheese, cheese, m_texts.animalRennetWarning);
    };

    // Tested with `isEmpty`, not blank, so whitespace-only ingredients are still read and simply
    // find nothing.
    if (!ingredients.isEmpty())
        readText(ingredients, m_texts.nonVeganIngredient, true);
    codes = findNonVeganAdditives(additiveTags);
    for (const QString &code : std::as_const(codes))
        findings.reason(code, code, m_nonVeganAdditives.value(code));
    // A code that is also a non-vegan code is already a reason, so its warning is dropped by
    // `Findings::warning`.
    codes = findSourceUncertainAdditives(additiveTags);
    for (const QString &code : std::as_const(codes))
        findings.warning(code, code, m_sourceUncertainAdditives.value(code));
    // Categories come last, so a keyword found in both keeps the category text.
    if (categories && !categories->isEmpty())
        readText(*categories, m_texts.nonVeganCategory, false);

    // Any reason makes the product non-vegan and keeps its warnings alongside. With warnings only
    // it may contain animal matter, and with neither it is vegan with the single clean reason; all
    // three have medium confidence.
    if (!findings.reasons.isEmpty())
        return {Status::nonVegan, Confidence::medium, localHeuristicSources(), std::move(findings.reasons),
            std::move(findings.warnings)};
    if (!findings.warnings.isEmpty())
        return {Status::mayContain, Confidence::medium, localHeuristicSources(), {}, std::move(findings.warnings)};
    return {Status::vegan, Confidence::medium, localHeuristicSources(), m_texts.noNonVeganFoundReasons, {}};
}

// Absent texts and lists become empty ones. Categories stay optional, so `evaluate` can tell
// absent categories from present ones.
VeganVerdict AdditiveChecker::evaluate(const ProductFacts &product) const
{
    return evaluate(product.ingredients.value_or(QString()), product.categories,
        product.additives_tags.value_or(QStringList()), product.labels.value_or(QStringList()),
        product.ingredients_analysis_tags.value_or(QStringList()));
}

} // namespace ostrel
