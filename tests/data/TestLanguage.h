#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <memory>
#include <vector>

namespace ostrel {

/// Installs every embedded translation table of one language for the life of
/// a test, the way the application does at start and on a language switch.
class TestLanguage
{
public:
    explicit TestLanguage(const QString &language) { use(language); }
    ~TestLanguage() { clear(); }
    TestLanguage(const TestLanguage &) = delete;
    TestLanguage &operator=(const TestLanguage &) = delete;

    void use(const QString &language)
    {
        clear();
        const QStringList tables =
            QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("*_") + language + QStringLiteral(".qm")});
        for (const QString &table : tables) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(QStringLiteral(":/i18n/") + table)) {
                QCoreApplication::installTranslator(translator.get());
                m_translators.push_back(std::move(translator));
            }
        }
    }

private:
    void clear()
    {
        for (const auto &translator : m_translators)
            QCoreApplication::removeTranslator(translator.get());
        m_translators.clear();
    }

    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

} // namespace ostrel
