#include "engine/KeywordIndex.h"

#include "engine/AdditiveCodes.h"
#include "engine/ByteBlocks.h"
#include "engine/KeywordReading.h"
#include "engine/KeywordTables.h"
#include "engine/ReadingRules.h"
#include "engine/TextWords.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace ostrel {

namespace {

// Negations before "vegan": "non-vegan wine" names a non-vegan wine.
const char16_t *const kNegations[] = {u"non", u"nicht", u"niet", u"nie", u"ei", u"μη", u"not", u"no"};

// Words an absence reaches across to the word it governs: "ne contient pas de graisses animales", "no added
// milk", "sans aucun lait", "sans produits laitiers" (the products are not what the statement names), "لا
// يحتوي على الحليب" (contains no milk; "على", on, belongs to the verb), "sin proteína de leche", "sem
// proteína do leite" (the protein is named by the animal it comes from).
const char16_t *const kAbsenceFillers[] = {u"de", u"d", u"du", u"des", u"la", u"le", u"les", u"l", u"of", u"the",
    u"any", u"added", u"ajouté", u"ajoutés", u"ajoutée", u"ajoutées", u"aucun", u"aucune", u"von", u"van", u"di",
    u"del", u"della", u"dei", u"delle", u"el", u"los", u"las", u"zugesetzte", u"zugesetztem", u"zugesetzten",
    u"zugesetzter", u"zusatz", u"zusätze", u"toegevoegde", u"añadido", u"añadida", u"adicionado", u"adicionada",
    u"aggiunto", u"aggiunta", u"tillsatt", u"lisättyä", u"dodatku", u"dodatków", u"produits", u"produit", u"productos",
    u"producto", u"prodotti", u"prodotto", u"produtos", u"produto", u"do", u"da", u"protein", u"proteins", u"protéine",
    u"protéines", u"proteína", u"proteínas", u"proteina", u"proteine", u"πρωτεΐνη", u"πρωτεΐνες", u"على"};

// Words by which an absence goes on to the next word: "no milk or eggs", "sans lait ni œufs", "Não contém
// leite, ovos nem mel".
const char16_t *const kAbsenceConjunctions[] = {u"and", u"or", u"nor", u"et", u"ou", u"ni", u"und", u"oder", u"noch",
    u"y", u"o", u"e", u"en", u"of", u"och", u"eller", u"i", u"lub", u"né", u"ani", u"ja", u"tai", u"eikä", u"sekä",
    u"ou", u"nem", u"και", u"ή", u"ούτε", u"ve", u"veya", u"أو"};

// Words right after a statement's variant word that keep it a statement: "may contain a small amount".
const char16_t *const kQuantityWords[]
    = {u"small", u"minimal", u"petite", u"petites", u"faible", u"pequeña", u"pequeñas", u"pequena", u"pequenas",
        u"piccola", u"piccole", u"geringe", u"kleine", u"kleinen", u"kleine", u"geringen", u"kleine", u"liten", u"små",
        u"mała", u"niewielka", u"niewielkie", u"trace", u"traces", u"spur", u"spuren", u"traza", u"trazas"};

// Words by which a statement names the list it speaks of: "traces of the following ingredients".
const char16_t *const kListWords[] = {u"following", u"containing", u"other", u"these", u"suivants", u"suivantes",
    u"contenant", u"folgender", u"folgenden", u"folgende", u"anderer", u"siguientes", u"seguintes", u"seguenti",
    u"volgende", u"följande", u"seuraavia", u"seuraavat", u"następujących", u"następujące", u"innych"};

// Allergens a statement of absence names beside animal words: "free from gluten, milk and egg".
const char16_t *const kAllergenWords[] = {u"gluten", u"glutenu", u"glúten", u"gluteeni", u"gluteenia", u"glutine",
    u"lactose", u"lactosa", u"laktose", u"laktos", u"laktoosi", u"laktozy", u"lattosio", u"lactoză", u"nuts", u"noten",
    u"nüsse", u"noix", u"nueces", u"soy", u"soya", u"soja", u"sesame", u"sésame", u"sesam", u"peanuts", u"arachides",
    u"pähkinöitä", u"orzechów", u"nötter", u"frutos", u"frutta", u"wheat", u"blé", u"weizen", u"trigo", u"vehnää",
    u"pszenicy", u"celery", u"céleri", u"sellerie", u"mustard", u"moutarde", u"senf"};

// Words after "may contain" that make it a statement about the recipe, which varies between batches
// ("may contain one or more of the following oils"), not about cross-contact.
const char16_t *const kVariants[]
    = {u"one", u"any", u"either", u"following", u"un", u"une", u"uno", u"una", u"ein", u"eine"};

// Greek vowels with their accents (tonos, dialytika), and without.
constexpr std::pair<char16_t, char16_t> kGreekAccents[] = {{u'ά', u'α'}, {u'έ', u'ε'}, {u'ή', u'η'}, {u'ί', u'ι'},
    {u'ϊ', u'ι'}, {u'ΐ', u'ι'}, {u'ό', u'ο'}, {u'ύ', u'υ'}, {u'ϋ', u'υ'}, {u'ΰ', u'υ'}, {u'ώ', u'ω'}};

// The spellings under which labels print a keyword or a phrase of the rules (in matching form): the one
// written and, where it differs, the one without accents. Greek is printed in capitals, which drop them
// ("ΓΑΛΑ" for γάλα). A plant phrase is read without the accents of any script ("CREME DE MARRONS"): it
// only ever clears a word inside its whole phrase. Latin keywords and openings keep their accents: "pate"
// is dough where "pâté" is meat, and "spar" is no "spår"; the tables write their unaccented forms where
// they are safe. (Arabic, which writes the article and the conjunction onto the noun, is read by looking a
// word up again without them: see tokenize().)
QStringList spellings(const QString &lowered, bool everyScript)
{
    QString unaccented;
    if (everyScript) {
        for (const QChar c : lowered.normalized(QString::NormalizationForm_D)) {
            if (c.unicode() < 0x0300 || c.unicode() > 0x036F)
                unaccented += c;
        }
        unaccented = unaccented.normalized(QString::NormalizationForm_C);
    } else {
        unaccented = lowered;
        for (QChar &c : unaccented) {
            for (const auto &[accented, plain] : kGreekAccents) {
                if (c == accented)
                    c = plain;
            }
        }
    }
    return unaccented == lowered ? QStringList {lowered} : QStringList {lowered, unaccented};
}

} // namespace

const KeywordIndex &KeywordIndex::instance()
{
    static const KeywordIndex index(Tables::animal);
    return index;
}

const KeywordIndex &KeywordIndex::avoidances()
{
    static const KeywordIndex index(Tables::avoidances);
    return index;
}

KeywordIndex::KeywordIndex(Tables tables)
{
    if (tables == Tables::avoidances) {
        // Palm oil, genetic modification and alcohol, read with the same rules. "non-GMO" and "not
        // genetically modified" declare the thing absent as "sans" and "free from" do.
        KeywordMap flat;
        addTable({{QString(), KeywordTables::palmOilKeywords()}}, flat, false, QStringLiteral("palm oil"));
        addTable({{QString(), KeywordTables::gmoKeywords()}}, flat, false, QStringLiteral("genetic modification"));
        addTable(KeywordTables::alcoholRelatedIngredients(), m_alcohol, true, QStringLiteral("alcohol"));
        // "palm oil free", "palm-oil-free": the plant phrase "[*] free" clears a keyword's first word, so
        // each keyword of several words gets its own, clearing its last.
        for (const QStringList *list : {&KeywordTables::palmOilKeywords(), &KeywordTables::gmoKeywords()}) {
            for (const QString &keyword : *list) {
                QStringList words = TextWords::words(TextWords::matchingForm(keyword));
                if (words.size() < 2)
                    continue;
                words.back() = u'[' + words.back() + u']';
                for (const char16_t *free : {u"free", u"frei", u"vrij", u"fri"})
                    addMaskRule(words.join(u' ') + u' ' + QString::fromUtf16(free));
            }
        }
        for (const char16_t *word : {u"non", u"not"}) {
            const int id = addWord(QStringView(word));
            m_roles[std::size_t(id)] |= absence;
            byWord(m_absenceOpenings, id).push_back({id});
        }
    } else {
        addTable(KeywordTables::dairyProductsAndEggs(), m_dairy, false, QStringLiteral("dairy and eggs"));
        addTable(KeywordTables::meatRelatedIngredients(), m_meat, false, QStringLiteral("meat"));
        addTable(KeywordTables::otherAnimalIngredients(), m_other, false, QStringLiteral("other animal"));
        addCodes();
        addTable(KeywordTables::alcoholRelatedIngredients(), m_alcohol, true, QStringLiteral("alcohol"));
        markGlueWords();
    }

    const auto withSpellings = [](const QString &phrase, bool everyScript) {
        return spellings(TextWords::matchingForm(phrase), everyScript);
    };
    for (const QString &rule : ReadingRules::plantPhrases()) {
        for (const QString &phrase : withSpellings(rule, true))
            addMaskRule(phrase);
    }
    for (const QString &rule : ReadingRules::crossContactOpenings()) {
        for (const QString &phrase : withSpellings(rule, false)) {
            std::vector<int> words = phraseWords(phrase, nullptr);
            m_roles[std::size_t(words.back())] |= opening;
            byWord(m_openings, words.back()).push_back(std::move(words));
        }
    }
    for (const QString &rule : ReadingRules::absenceOpenings()) {
        for (const QString &phrase : withSpellings(rule, false)) {
            std::vector<int> words = phraseWords(phrase, nullptr);
            m_roles[std::size_t(words.back())] |= absence;
            byWord(m_absenceOpenings, words.back()).push_back(std::move(words));
        }
    }
    for (const auto &[words, closing, role] :
        {std::tuple {&ReadingRules::crossContactClosings(), Closing::crossContact, opening},
            std::tuple {&ReadingRules::absenceClosings(), Closing::absence, absence}}) {
        for (const QString &word : *words) {
            const int id = addWord(TextWords::matchingForm(word));
            // The role lets the walk over a text's words find it; its own phrase lists stay empty.
            m_roles[std::size_t(id)] |= role;
            byWord(m_openings, id);
            byWord(m_absenceOpenings, id);
            byWord(m_closings, id) = closing;
        }
    }
    for (const QString &word : ReadingRules::sectionWords())
        m_roles[std::size_t(addWord(TextWords::matchingForm(word)))] |= section;
    for (const char16_t *word : kNegations)
        m_roles[std::size_t(addWord(QStringView(word)))] |= negation;
    for (const char16_t *word : kVariants)
        m_roles[std::size_t(addWord(QStringView(word)))] |= variant;
    for (const char16_t *word : kAbsenceFillers)
        m_roles[std::size_t(addWord(QStringView(word)))] |= absenceFiller;
    for (const char16_t *word : kAbsenceConjunctions)
        m_roles[std::size_t(addWord(QStringView(word)))] |= conjunction;
    for (const char16_t *word : kQuantityWords)
        m_roles[std::size_t(addWord(QStringView(word)))] |= quantityWord;
    for (const char16_t *word : kAllergenWords)
        m_roles[std::size_t(addWord(QStringView(word)))] |= allergenWord;
    for (const char16_t *word : kListWords)
        m_roles[std::size_t(addWord(QStringView(word)))] |= listWord;

    if (tables == Tables::animal) {
        buildCompoundStems();
    } else {
        // No compound stems: every pair of letters leads to the empty bucket.
        m_stemBucketByPair.assign(32 * 32, 0);
        m_stemBuckets.emplace_back();
    }

    buildWordTable();

    // Entries by their first word, one run per word in one array, so the entries a word starts are
    // read one after the other without touching the entries themselves.
    std::vector<std::vector<EntryStart>> byFirstWord(m_words.size());
    for (int e = 0; e < int(m_entries.size()); ++e) {
        const Entry &entry = m_entries[std::size_t(e)];
        // A keyword without words cannot be found by a word index; the tables
        // hold none (a test finds every keyword in its own text).
        if (entry.firstWord < entry.endWord)
            byFirstWord[std::size_t(m_entryWords[std::size_t(entry.firstWord)])].push_back(
                {e, entry.firstWord, entry.endWord - entry.firstWord});
    }
    m_entryStartRuns.reserve(m_words.size() + 1);
    for (const std::vector<EntryStart> &starts : byFirstWord) {
        m_entryStartRuns.push_back(m_entryStarts.size());
        m_entryStarts.insert(m_entryStarts.end(), starts.cbegin(), starts.cend());
    }
    m_entryStartRuns.push_back(m_entryStarts.size());

    m_store.reserve(std::size_t(KeywordTables::veganLabels().size()));
    // Distinct first characters of the rennet cheese names; the table is far
    // below the 64 names one bit mask can mark.
    Q_ASSERT(KeywordTables::animalRennetCheeses().size() <= 64);
    for (const QString &cheese : KeywordTables::animalRennetCheeses()) {
        // Every name is longer than the prefix compared first (a test finds each in its own text).
        Q_ASSERT(cheese.size() >= kCheesePrefix);
        if (!cheese.isEmpty() && !m_cheeseFirstUnits.contains(cheese.front()))
            m_cheeseFirstUnits.append(cheese.front());
        quint64 prefix = 0;
        if (cheese.size() >= kCheesePrefix)
            std::memcpy(&prefix, cheese.constData(), sizeof prefix);
        m_cheesePrefixes.push_back(prefix);
        if (std::find(m_cheeseBeginnings.cbegin(), m_cheeseBeginnings.cend(), prefix) == m_cheeseBeginnings.cend())
            m_cheeseBeginnings.push_back(prefix);
        // Names of Latin-1 letters (all of them) are looked for by their first two at once.
        const std::pair<char16_t, char16_t> pair {
            cheese.size() >= 2 ? cheese[0].unicode() : 0xFFFF, cheese.size() >= 2 ? cheese[1].unicode() : 0xFFFF};
        if (pair.first < 0xFF && pair.second < 0xFF) {
            if (std::find(m_cheesePairs.cbegin(), m_cheesePairs.cend(), pair) == m_cheesePairs.cend())
                m_cheesePairs.push_back(pair);
        } else {
            m_cheesesByPairs = false;
        }
    }

    for (const QString &label : KeywordTables::veganLabels()) {
        m_store.push_back(TextWords::matchingForm(label.trimmed()));
        m_veganLabels.emplace(key(m_store.back()), 0);
    }
}

// The words that tell a text of a language that glues nouns: the keywords and compound stems of German,
// Dutch, Swedish and Finnish that no other language's table shares, and common words of their lists.
void KeywordIndex::markGlueWords()
{
    QSet<QString> elsewhere;
    QSet<QString> glued;
    for (const QList<LanguageKeywords> *table :
        {&KeywordTables::dairyProductsAndEggs(), &KeywordTables::meatRelatedIngredients(),
            &KeywordTables::otherAnimalIngredients(), &KeywordTables::alcoholRelatedIngredients()}) {
        for (const LanguageKeywords &language : *table) {
            const bool glues = language.language == u"de" || language.language == u"nl" || language.language == u"sv"
                || language.language == u"fi";
            for (const QString &keyword : language.keywords)
                TextWords::forEachWord(TextWords::matchingForm(keyword),
                    [&](QStringView word) { (glues ? glued : elsewhere).insert(word.toString()); });
        }
    }
    for (const CompoundStem &stem : ReadingRules::compoundStems())
        glued.insert(TextWords::matchingForm(stem.stem));
    for (const QString &word : std::as_const(glued)) {
        if (!elsewhere.contains(word))
            m_roles[std::size_t(addWord(word))] |= glue;
    }
    for (const QString &word : ReadingRules::compoundLanguageWords())
        m_roles[std::size_t(addWord(TextWords::matchingForm(word)))] |= glue;
}

int KeywordIndex::addWord(QStringView word)
{
    const auto found = m_wordIds.find(key(word));
    if (found != m_wordIds.end())
        return found->second;
    const int id = int(m_words.size());
    m_words.push_back(word.toString());
    m_roles.push_back(0);
    m_wordIds.emplace(key(m_words.back()), id);
    return id;
}

// The codes of both additive tables, as entries of the reading without words: a code is found where the
// text writes it, in any of its forms (additivecodes::writtenAt), and looked up by its lower-cased code, as
// the additive tags are. Codes that name an animal ingredient whatever the maker count as such; the others
// are left to the product's additive list.
void KeywordIndex::addCodes()
{
    const auto add = [this](const QString &code, IngredientFinding::Kind kind, AdditiveTable table) {
        Entry entry;
        entry.keyword = code;
        entry.lowered = TextWords::matchingForm(code);
        entry.kind = kind;
        entry.additive = table;
        entry.group = table == AdditiveTable::nonVegan ? QStringLiteral("non-vegan additives")
                                                       : QStringLiteral("source-uncertain additives");
        entry.firstWord = entry.endWord = int(m_entryWords.size());
        m_codes.push_back(entry.lowered);
        m_entries.push_back(std::move(entry));
    };
    for (const NonVeganAdditiveCode &code : KeywordTables::nonVeganAdditiveCodes()) {
        add(code.code, code.animalIngredient ? IngredientFinding::Kind::animal : IngredientFinding::Kind::additive,
            AdditiveTable::nonVegan);
    }
    for (const QString &code : KeywordTables::sourceUncertainAdditiveCodes())
        add(code, IngredientFinding::Kind::additive, AdditiveTable::sourceUncertain);
    const int first = int(m_entries.size()) - int(m_codes.size());
    for (std::size_t i = 0; i < m_codes.size(); ++i) {
        m_codeEntries.emplace(key(m_codes[i]), first + int(i));
        int number = 0;
        for (qsizetype at = 1; at < m_codes[i].size() && m_codes[i][at].isDigit(); ++at)
            number = number * 10 + m_codes[i][at].digitValue();
        Q_ASSERT(number >= 100 && number < 10000); // every code is "e" and three or four digits
        m_codeNumbers.set(std::size_t(number) % m_codeNumbers.size());
    }
}

int KeywordIndex::codeEntry(QStringView loweredCode) const
{
    const auto found = m_codeEntries.find(key(loweredCode));
    if (found != m_codeEntries.end())
        return found->second;
    if (loweredCode.size() < 2)
        return -1;
    qsizetype digits = 1;
    while (digits < loweredCode.size() && loweredCode[digits] >= u'0' && loweredCode[digits] <= u'9')
        ++digits;
    if (digits == loweredCode.size() || !additivecodes::isRomanNumeral(loweredCode.sliced(digits)))
        return -1;
    const auto base = m_codeEntries.find(key(loweredCode.first(digits)));
    return base != m_codeEntries.end() ? base->second : -1;
}

QString KeywordIndex::codeIn(AdditiveTable table, QStringView loweredCode) const
{
    const int entry = codeEntry(loweredCode);
    return entry >= 0 && additive(entry) == table ? keyword(entry) : QString();
}

void KeywordIndex::addTable(const QList<LanguageKeywords> &table, KeywordMap &map, bool alcohol, const QString &group)
{
    QSet<QString> ethanol;
    QSet<QString> animalAlcohol;
    if (alcohol) {
        for (const QString &word : ReadingRules::ethanolWords())
            ethanol.insert(TextWords::matchingForm(word));
        for (const QString &word : ReadingRules::animalAlcohols())
            animalAlcohol.insert(TextWords::matchingForm(word));
    }
    for (const LanguageKeywords &language : table) {
        map.insert(language.language, language.keywords);
        for (const QString &keyword : language.keywords) {
            const QString lowered = TextWords::matchingForm(keyword);
            IngredientFinding::Kind kind = IngredientFinding::Kind::animal;
            if (alcohol) {
                kind = ethanol.contains(lowered)      ? IngredientFinding::Kind::ethanol
                    : animalAlcohol.contains(lowered) ? IngredientFinding::Kind::animal
                                                      : IngredientFinding::Kind::alcohol;
            }
            // Each other spelling is an entry of its own with the keyword as written, so a finding names
            // the keyword whatever the spelling that was read.
            for (const QString &spelling : spellings(lowered, false)) {
                Entry entry;
                entry.keyword = keyword;
                entry.lowered = lowered;
                entry.language = language.language;
                entry.group = group;
                entry.kind = kind;
                entry.firstWord = int(m_entryWords.size());
                TextWords::forEachWord(spelling, [this](QStringView word) {
                    const int id = addWord(word);
                    m_roles[std::size_t(id)] |= keywordWord;
                    m_entryWords.push_back(id);
                });
                entry.endWord = int(m_entryWords.size());
                if (entry.firstWord < entry.endWord)
                    m_roles[std::size_t(m_entryWords[std::size_t(entry.firstWord)])] |= firstWord;
                m_entries.push_back(std::move(entry));
            }
        }
    }
}

// The words of a rule's phrase; "[word]" marks the target (its index goes to *target), "*" any word
// and "[*]" any keyword word.
std::vector<int> KeywordIndex::phraseWords(const QString &phrase, int *target)
{
    std::vector<int> words;
    for (const QString &element : phrase.split(u' ', Qt::SkipEmptyParts)) {
        const bool isTarget = element.startsWith(u'[') && element.endsWith(u']');
        const QString inner = isTarget ? element.mid(1, element.size() - 2) : element;
        if (isTarget && target)
            *target = int(words.size());
        if (inner == u"*") {
            words.push_back(isTarget ? anyKeyword : anyWord);
            continue;
        }
        TextWords::forEachWord(
            TextWords::matchingForm(inner), [&](QStringView word) { words.push_back(addWord(word)); });
    }
    return words;
}

// Splits the text into words, reads compounds, marks statements and masks plant words; false when no
// word of the text can start a keyword or be masked (nothing further to read) and `always` is false.
bool KeywordIndex::prepare(QStringView loweredText, Scan &scan, bool everyCompound, bool always) const
{
    tokenize(loweredText, scan);
    Tokens &tokens = scan.tokens;
    QVarLengthArray<qsizetype, 32> &candidates = scan.candidates;
    // The plant words blanked for dairy searches include plant compounds in any text, and a word read
    // on its own (a word the camera read, a piece of a list) tells no language, so it is read too.
    const bool glued = scan.glued || everyCompound || tokens.size() == 1;
    const qsizetype count = tokens.size();

    // Compounds, in a text of a language that glues nouns (one of its words or letters stands in it):
    // words no keyword has, a stem and at least two more letters long.
    if (glued) {
        for (qsizetype at = 0; at < count; ++at) {
            Token &token = tokens[at];
            if (token.end - token.start < 6 || (token.roles & keywordWord))
                continue;
            findCompound(loweredText, token);
            if (token.compound >= 0 || token.trapped)
                candidates.append(at);
        }
    }
    if (candidates.isEmpty() && !always)
        return false;
    if (scan.firstOpening >= 0) {
        markStatements(scan);
        markClosedStatements(scan);
    }
    maskPlantWords(scan);
    return true;
}

void KeywordIndex::read(QStringView loweredText, Matches &matches, WordMatches *words, QString *masked,
    bool everyCompound, Occurrences *occurrences) const
{
    Scan scan;
    if (!prepare(loweredText, scan, masked != nullptr || everyCompound, masked != nullptr))
        return;
    Tokens &tokens = scan.tokens;
    QVarLengthArray<qsizetype, 32> &candidates = scan.candidates;
    const qsizetype count = tokens.size();

    // Where each entry was found, as a range of words: few per text. An entry inside a longer one found
    // on the same words ("egg" of "egg yolk", "cream" of "ice cream") is no ingredient of its own, so
    // only the longest counts. Words an absence governs are reported as such, never as findings.
    struct Hit
    {
        qint32 first = 0; // words, inclusive
        qint32 last = 0;
        int entry = 0;
        Statement statement = Statement::none;
    };
    QVarLengthArray<Hit, 32> hits;
    const bool wantAbsent = occurrences != nullptr;
    for (const qsizetype at : candidates) {
        const Token &token = tokens[at];
        if (token.masked || (token.absent && !wantAbsent))
            continue;
        const Statement statement = token.absent ? Statement::absence
            : token.statement                    ? Statement::crossContact
                                                 : Statement::none;
        const auto tryFirstWord = [&](int id, bool inCompound) {
            if (!(m_roles[std::size_t(id)] & firstWord))
                return;
            for (std::size_t s = m_entryStartRuns[std::size_t(id)]; s < m_entryStartRuns[std::size_t(id) + 1]; ++s) {
                const auto [e, firstEntryWord, length] = m_entryStarts[s];
                if (length == 1) {
                    // The words of a statement's opening are never a finding of their own ("voi" of
                    // "voi sisältää" is no butter); a longer keyword may start there ("kan sosisi").
                    if (token.opener)
                        continue;
                    hits.append({qint32(at), qint32(at), e, statement});
                    if (words && !token.absent)
                        words->append({token.start, token.end, e, token.statement});
                    continue;
                }
                if (inCompound || at + length > count)
                    continue;
                bool holds = true;
                for (int k = 1; k < length && holds; ++k) {
                    const Token &next = tokens[at + k];
                    holds = scan.tight(at + k) && !next.masked
                        && next.word == m_entryWords[std::size_t(firstEntryWord + k)];
                }
                if (holds)
                    hits.append({qint32(at), qint32(at + length - 1), e, statement});
            }
        };
        if (token.code && !token.opener) {
            if (const auto code = codeAt(scan, at)) {
                const auto [entry, last] = *code;
                hits.append({qint32(at), qint32(last), entry, statement});
                if (words && !token.absent)
                    words->append({token.start, tokens[last].end, entry, token.statement});
            }
        }
        if (token.word >= 0)
            tryFirstWord(token.word, false);
        if (token.compound >= 0)
            tryFirstWord(token.compound, true);
    }
    QVarLengthArray<Match, 32> found;
    // By start, the longest first; a hit lies inside a longer one when a hit that starts no later reaches
    // further, or as far from an earlier start. One pass, so a text of many keywords stays linear.
    std::sort(hits.begin(), hits.end(),
        [](const Hit &a, const Hit &b) { return a.first != b.first ? a.first < b.first : a.last > b.last; });
    qint32 reach = -1; // the furthest last word of the hits so far
    qint32 reachFirst = -1; // the earliest start among those that reach it
    for (const Hit &hit : std::as_const(hits)) {
        const bool inLonger = reach > hit.last || (reach == hit.last && reachFirst < hit.first);
        if (hit.last > reach) {
            reach = hit.last;
            reachFirst = hit.first;
        }
        if (inLonger)
            continue;
        if (occurrences)
            occurrences->append({tokens[hit.first].start, tokens[hit.last].end, hit.entry, hit.statement});
        // A code whose source the text does not settle is no finding of the verdict.
        if (hit.statement != Statement::absence && kind(hit.entry) != IngredientFinding::Kind::additive)
            found.append({hit.entry, hit.statement == Statement::none, hit.statement == Statement::crossContact});
    }
    std::sort(found.begin(), found.end(), [](const Match &a, const Match &b) { return a.entry < b.entry; });
    const qsizetype before = matches.size();
    for (const Match &match : std::as_const(found)) {
        if (matches.size() > before && matches.back().entry == match.entry) {
            matches.back().inRecipe = matches.back().inRecipe || match.inRecipe;
            matches.back().inStatement = matches.back().inStatement || match.inStatement;
        } else {
            matches.append(match);
        }
    }

    if (masked) {
        *masked = loweredText.toString();
        for (const Token &token : tokens) {
            if (token.masked || token.absent || (token.trapped && token.compound < 0))
                std::fill(masked->begin() + token.start, masked->begin() + token.end, QChar(u' '));
        }
    }
}

QStringList KeywordIndex::rennetCheesesIn(QStringView loweredText) const
{
    // Try a name only where its first character stands, and there compare the first four characters
    // with each name's at once before the whole name. "p" and "g" stand often, so the places are found
    // sixteen units at a time where the processor compares that many at once, else by one vectorised
    // search per distinct first character.
    const QStringList &cheeses = KeywordTables::animalRennetCheeses();
    const char16_t *units = loweredText.utf16();
    const qsizetype size = loweredText.size();
    quint64 found = 0; // bit k: cheeses[k] occurs
    const auto tryAt = [&](qsizetype at) {
        if (size - at < kCheesePrefix)
            return;
        quint64 prefix = 0;
        std::memcpy(&prefix, units + at, sizeof prefix);
        // Most places start no name: the few distinct beginnings rule them out together.
        bool begins = false;
        for (const quint64 beginning : m_cheeseBeginnings)
            begins |= beginning == prefix;
        if (!begins)
            return;
        for (std::size_t k = 0; k < m_cheesePrefixes.size(); ++k) {
            if (m_cheesePrefixes[k] == prefix && loweredText.sliced(at).startsWith(cheeses[qsizetype(k)]))
                found |= quint64(1) << k;
        }
    };
#if OSTREL_BYTE_BLOCKS
    if (m_cheesesByPairs && !m_cheesePairs.empty() && m_cheesePairs.size() <= 4) {
        // Sixteen units as bytes (a unit beyond Latin-1 becomes 0xFF, which no name holds) and the sixteen
        // after each, against the first two characters of the names: "p" and "g" stand often, "pa",
        // "pe", "gr" and "go" far less. The last units are copied before zeros, which no name holds.
        __m128i firsts[4];
        __m128i seconds[4];
        for (std::size_t k = 0; k < 4; ++k) { // the last pair repeated where there are fewer
            const auto &[first, second] = m_cheesePairs[std::min(k, m_cheesePairs.size() - 1)];
            firsts[k] = _mm_set1_epi8(char(first));
            seconds[k] = _mm_set1_epi8(char(second));
        }
        const auto bytesAt = [](const char16_t *from) {
            return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(from)),
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 8)));
        };
        for (qsizetype at = 0; at < size; at += 16) {
            char16_t rest[17] = {};
            const char16_t *block = units + at;
            if (size - at < 17)
                block = static_cast<const char16_t *>(
                    std::memcpy(rest, block, std::size_t(size - at) * sizeof(char16_t)));
            const __m128i bytes = bytesAt(block);
            const __m128i next = bytesAt(block + 1);
            __m128i starts = _mm_setzero_si128();
            for (std::size_t k = 0; k < 4; ++k)
                starts = _mm_or_si128(
                    starts, _mm_and_si128(_mm_cmpeq_epi8(bytes, firsts[k]), _mm_cmpeq_epi8(next, seconds[k])));
            for (unsigned bits = unsigned(_mm_movemask_epi8(starts)); bits != 0; bits &= bits - 1)
                tryAt(at + qCountTrailingZeroBits(bits));
        }
    } else
#endif
    {
        for (const QChar first : m_cheeseFirstUnits) {
            for (qsizetype at = loweredText.indexOf(first); at >= 0; at = loweredText.indexOf(first, at + 1))
                tryAt(at);
        }
    }
    if (found == 0)
        return {};

    QStringList result;
    for (qsizetype k = 0; k < cheeses.size() && k < 64; ++k) {
        if (!(found & (quint64(1) << k)))
            continue;
        bool insideLonger = false;
        for (qsizetype other = 0; other < cheeses.size() && !insideLonger; ++other) {
            insideLonger = (found & (quint64(1) << other)) && cheeses[other] != cheeses[k]
                && cheeses[other].contains(cheeses[k]);
        }
        if (!insideLonger)
            result.append(cheeses[k]);
    }
    return result;
}

bool KeywordIndex::isVeganLabel(QStringView normalizedLabel) const
{
    return m_veganLabels.find(key(normalizedLabel)) != m_veganLabels.end();
}

} // namespace ostrel
