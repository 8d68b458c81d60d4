#pragma once

#include "engine/ProductFacts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

namespace ostrel::test {

/// Installs the engine's English string table (and the en_US locale) for the
/// tests of one suite, so localised evidence reads as the user sees it.
class EnglishEngineTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_translator.load(QStringLiteral(":/i18n/engine_en.qm")));
        QCoreApplication::installTranslator(&m_translator);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void TearDown() override
    {
        QCoreApplication::removeTranslator(&m_translator);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

private:
    QTranslator m_translator;
};

/// Nutrients per 100 g with only the fields a test names set.
struct Nutrients
{
    double sugars = 0.0;
    double fat = 0.0;
    double energy = 0.0;
    double alcohol = 0.0;
    double proteins = 0.0;

    [[nodiscard]] NutrimentFacts facts() const
    {
        NutrimentFacts n;
        n.sugars = sugars;
        n.fat = fat;
        n.energy_kcal = energy;
        n.alcohol = alcohol;
        n.proteins = proteins;
        return n;
    }
};

} // namespace ostrel::test
