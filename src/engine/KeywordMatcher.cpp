#include "engine/KeywordMatcher.h"

#include "engine/TextWords.h"

#include <QChar>

#include <algorithm>

namespace ostrel {

namespace {

bool containsBlankOrHyphen(const QString &keyword)
{
    return std::any_of(keyword.cbegin(), keyword.cend(), [](QChar c) { return c.isSpace() || c == u'-'; });
}

// What "\b" of a pattern with Unicode properties counts as a word character:
// letters, numbers and the underscore.
bool isPatternWordCharacter(char32_t codePoint)
{
    return codePoint == u'_' || QChar::isLetterOrNumber(codePoint);
}

// The runs of word characters that "\b" of the pattern sees between its
// boundaries.
template <typename Visitor>
void forEachPatternWord(QStringView text, Visitor &&visit)
{
    TextWords::forEachRun(
        text, [](char32_t codePoint) { return isPatternWordCharacter(codePoint); }, visit);
}

bool isOneWord(const QString &keyword)
{
    int words = 0;
    qsizetype covered = 0;
    forEachPatternWord(keyword, [&](QStringView word) {
        ++words;
        covered = word.size();
    });
    return words == 1 && covered == keyword.size();
}

} // namespace

KeywordMatcher::Text::Text(const QString &text)
    : m_lowerCased(TextWords::matchingForm(text))
{
    forEachPatternWord(m_lowerCased, [this](QStringView word) { m_words.insert(word); });
}

KeywordMatcher::KeywordMatcher(const QStringList &keywords)
{
    for (const QString &keyword : keywords) {
        const bool repeated = std::any_of(
            m_entries.cbegin(), m_entries.cend(), [&keyword](const Entry &e) { return e.original == keyword; });
        Entry entry;
        entry.original = keyword;
        entry.lowered = TextWords::matchingForm(keyword);
        if (repeated || entry.lowered.isEmpty()) {
            continue;
        }
        entry.matchesAnywhere = containsBlankOrHyphen(entry.lowered);
        if (!entry.matchesAnywhere) {
            entry.isOneWord = isOneWord(entry.lowered);
            // Unicode properties make \b see letters of every script as word
            // characters, so "rum" stays out of "rumex" and Arabic or Greek
            // keywords get the same boundaries as Latin ones.
            entry.wholeWord
                = QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(entry.lowered)),
                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
            // Compile now: matching later only reads the compiled pattern,
            // from whichever thread asks.
            entry.wholeWord.optimize();
        }
        m_entries.append(std::move(entry));
    }
    // Longest first, so "contains genetically modified" wins over
    // "genetically modified"; equal lengths keep the list's order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
        [](const Entry &a, const Entry &b) { return a.original.size() > b.original.size(); });
}

std::optional<QString> KeywordMatcher::firstMatch(const Text &text) const
{
    for (const Entry &entry : m_entries) {
        // Cheap tests first: both sides are lower-cased, so a keyword that is
        // not among the words, or not in the text at all, cannot match.
        if (entry.isOneWord ? !text.hasWord(entry.lowered) : !text.lowerCased().contains(entry.lowered)) {
            continue;
        }
        if (entry.matchesAnywhere || entry.wholeWord.match(text.lowerCased()).hasMatch()) {
            return entry.original;
        }
    }
    return std::nullopt;
}

} // namespace ostrel
