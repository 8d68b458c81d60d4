/*
 * Runs the Google Tests inside a Qt application that is built only after the home folder, screen,
 * time zone, locale and test paths are fixed, so results do not depend on the machine or on its
 * user.
 */
#include "TestHome.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStandardPaths>

#ifdef OSTREL_TEST_GUI
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    // Tests never draw on a real screen and never touch the user's files.
    const TestHome home;
    // Keeps a platform the caller chose and falls back to offscreen only when none is set.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("TZ", "UTC");
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestApplication app(argc, argv);
    TestApplication::setOrganizationName(QStringLiteral("OstrelTests"));
    TestApplication::setApplicationName(QStringLiteral("ostrel-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
