#pragma once

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace ostrel {

/// A keyword list prepared for "first keyword found" searches: repeats
/// removed, longest first, each keyword lower-cased and composed and, when it must match
/// as a whole word, compiled to its pattern once. The avoidance matching runs
/// for every history row on every draw, so the lists are prepared once per
/// process and only read afterwards; a const matcher is safe to share between
/// threads.
class KeywordMatcher
{
public:
    /// A text made ready for several matchers: lower-cased (and composed, as
    /// every matcher of the engine compares texts) once, with the set
    /// of its runs of word characters (letters, digits and "_", what "\b" of
    /// a Unicode pattern sees as a word) so that most whole-word keywords are
    /// ruled out by one lookup instead of a search through the text.
    class Text
    {
    public:
        explicit Text(const QString &text);

        [[nodiscard]] const QString &lowerCased() const { return m_lowerCased; }
        [[nodiscard]] bool hasWord(const QString &word) const { return m_words.contains(word); }

    private:
        QString m_lowerCased;
        // Views into m_lowerCased, which is never changed after construction.
        QSet<QStringView> m_words;
    };

    explicit KeywordMatcher(const QStringList &keywords);

    /// The first keyword, in longest-first order, that occurs in the text, as
    /// written in the original list. A keyword with a blank, a line break or
    /// a hyphen matches anywhere; any other only as a whole word. Case is
    /// ignored on both sides.
    [[nodiscard]] std::optional<QString> firstMatch(const Text &text) const;

private:
    struct Entry
    {
        QString original;
        QString lowered;
        bool matchesAnywhere = false;
        // Made only of word characters: then a whole-word occurrence is one
        // of the text's words, and the word set can rule it out.
        bool isOneWord = false;
        QRegularExpression wholeWord;
    };

    QList<Entry> m_entries;
};

} // namespace ostrel
