#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class QTranslator;

namespace ostrel {

/// Installs the translation tables of one language and says when the language changes.
///
/// Texts are looked up by id: the snake_case keys are the ids (qtTrId in C++, qsTrId in QML), and a key
/// without a translation shows the key itself. Every library embeds its tables as ":/i18n/<library>_<lang>.qm";
/// setLanguage() installs all tables of the language at once and removes those of the previous one. When a
/// language has no tables at all, the English ones stand in.
///
/// The application makes one Localisation and connects languageChanged() to QQmlEngine::retranslate() of
/// its QML engine, so bindings that use qsTrId show the new language.
///
/// Keys with arguments: translations carry printf-style placeholders, filled in by fill() and format():
/// "%@" and the integer forms "%d", "%i", "%u", "%ld", "%li", "%lu", "%lld", "%lli", "%llu" take the
/// arguments in order; "%N$@" (and "%N$d" etc.) and Qt's "%N" take argument N (counted from 1) without
/// moving the order; "%%" is a percent sign. A placeholder with no argument, and any other "%" sequence,
/// stays as it is. Argument texts are inserted as they are, never scanned for placeholders themselves.
class Localisation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Localisation is made by the application's composition root.")

    /// The language whose tables are installed ("en", "fr", "fr_CA", ...); empty when none are.
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)

public:
    /// Installs the tables for the default locale's languages (the system's, unless the program set another).
    explicit Localisation(QObject *parent = nullptr);
    /// Installs the tables for language, as setLanguage() does.
    explicit Localisation(const QString &language, QObject *parent = nullptr);
    ~Localisation() override;

    /// Installs the tables of language ("fr", "fr_CA" or "fr-CA": the region's own tables, else the
    /// language's), or the English ones when it has none. Returns whether the language had tables of its own.
    bool setLanguage(const QString &language);
    /// Removes every table this object installed: every key shows itself.
    void clear();
    [[nodiscard]] QString language() const;

    /// The translation of key (the key itself when there is none).
    [[nodiscard]] static QString text(const char *key);
    /// The translation of key with its placeholders filled in from args.
    [[nodiscard]] static QString format(const char *key, const QVariantList &args);
    /// pattern with its placeholders filled in from args (see the class comment).
    [[nodiscard]] static QString fill(const QString &pattern, const QVariantList &args);

    /// For QML, where bindings must keep calling qsTrId to follow a language change:
    /// `text: localisation.formatted(qsTrId("items_count"), [count])`.
    [[nodiscard]] Q_INVOKABLE QString formatted(const QString &pattern, const QVariantList &args) const;

signals:
    /// Emitted after the installed tables changed; connect QQmlEngine::retranslate() to it.
    void languageChanged();

private:
    bool installTablesFor(const QString &language);
    void removeTables();

    std::vector<std::unique_ptr<QTranslator>> m_translators;
    QString m_language;
};

} // namespace ostrel
