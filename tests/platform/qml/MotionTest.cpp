#include <gtest/gtest.h>

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)

namespace {

// Drives every animation of this thread by hand, so a test follows a spring frame by frame
// without waiting for real time.
class ManualAnimationDriver : public QAnimationDriver
{
public:
    void advanceBy(qint64 ms)
    {
        // The animation timer starts newly begun animations from a queued call.
        QCoreApplication::processEvents();
        m_elapsed += ms;
        advance();
    }
    // Frame by frame, as a display would: a spring steps in frames and cannot take one long jump.
    void runFor(qint64 ms)
    {
        for (qint64 done = 0; done < ms; done += 4)
            advanceBy(4);
    }
    [[nodiscard]] qint64 elapsed() const override { return m_elapsed; }

protected:
    // The animation timer counts from the moment it starts the driver.
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }

private:
    qint64 m_elapsed = 0;
};

// Keeps one animation running for the whole test, so the animation timer never stops and restarts
// its driver between steps (a restart mixes in wall-clock time).
const QByteArray keepAlive
    = "property real tick: 0\n NumberAnimation on tick { from: 0; to: 1; duration: 1000; loops: Animation.Infinite }\n";

class Motion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_driver.install();
    }
    void TearDown() override { m_driver.uninstall(); }

    /// An item whose scale moves by `animation` (a Behavior's animation), brought to rest at 0 and then
    /// sent to 1; null when the QML does not load. Opacity is clamped to 1 by Item, so scale is
    /// followed: it shows a spring's overshoot.
    std::unique_ptr<QObject> scaleSentToOne(const QByteArray &animation)
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport Ostrel.Platform\nItem { " + keepAlive + " Behavior on scale { "
                + animation + " } }",
            QUrl());
        std::unique_ptr<QObject> item(component.create());
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        if (!item)
            return item;
        item->setProperty("scale", 0.0);
        m_driver.runFor(5000);
        EXPECT_NEAR(item->property("scale").toDouble(), 0.0, 1e-3);
        item->setProperty("scale", 1.0);
        return item;
    }

    QQmlEngine m_engine;
    ManualAnimationDriver m_driver;
};

TEST_F(Motion, SpringOvershootsAndPeaksLikeTheDescribedSpring)
{
    // A spring of response R and damping fraction z peaks at R / (2 sqrt(1 - z^2)) seconds,
    // overshooting by exp(-pi z / sqrt(1 - z^2)). These pairs are the springs the screens use.
    const struct
    {
        double response;
        double dampingFraction;
    } cases[] = {{0.3, 0.6}, {0.5, 0.8}, {0.6, 0.7}, {0.35, 0.8}, {0.2, 0.825}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.response) + "/" + std::to_string(c.dampingFraction));
        const std::unique_ptr<QObject> item = scaleSentToOne(QByteArray("SpringMotion { response: ")
            + QByteArray::number(c.response) + "; dampingFraction: " + QByteArray::number(c.dampingFraction) + " }");
        ASSERT_NE(item, nullptr);

        double peak = 0;
        double peakTime = 0;
        for (int ms = 4; ms <= 3000; ms += 4) {
            m_driver.advanceBy(4);
            const double value = item->property("scale").toDouble();
            if (value > peak) {
                peak = value;
                peakTime = ms / 1000.0;
            }
        }
        const double root = std::sqrt(1 - c.dampingFraction * c.dampingFraction);
        EXPECT_NEAR(peak - 1, std::exp(-std::numbers::pi * c.dampingFraction / root), 0.005);
        // The animation moves in 16 ms steps.
        EXPECT_NEAR(peakTime, c.response / (2 * root), 0.02);
        EXPECT_NEAR(item->property("scale").toDouble(), 1.0, 1e-3) << "the spring came to rest at its target";
    }
}

TEST_F(Motion, CriticallyDampedSpringDoesNotOvershoot)
{
    const std::unique_ptr<QObject> item = scaleSentToOne("SpringMotion { response: 0.4; dampingFraction: 1 }");
    ASSERT_NE(item, nullptr);
    double highest = 0;
    for (int ms = 4; ms <= 2000; ms += 4) {
        m_driver.advanceBy(4);
        highest = std::max(highest, item->property("scale").toDouble());
    }
    EXPECT_LE(highest, 1.005);
    EXPECT_GE(highest, 0.999);
}

// The platform's timing curves are cubic Béziers from (0,0) to (1,1); value at time fraction x.
double bezierAt(double x1, double y1, double x2, double y2, double x)
{
    auto coordinate = [](double p1, double p2, double s) {
        return 3 * p1 * s * (1 - s) * (1 - s) + 3 * p2 * s * s * (1 - s) + s * s * s;
    };
    double low = 0;
    double high = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (coordinate(x1, x2, mid) < x ? low : high) = mid;
    }
    return coordinate(y1, y2, (low + high) / 2);
}

TEST_F(Motion, EaseCurvesFollowThePlatformTimingCurves)
{
    const struct
    {
        const char *curve;
        double x1, y1, x2, y2;
    } cases[] = {
        {"EaseMotion.EaseInOut", 0.42, 0, 0.58, 1},
        {"EaseMotion.EaseIn", 0.42, 0, 1, 1},
        {"EaseMotion.EaseOut", 0, 0, 0.58, 1},
        {"EaseMotion.Linear", 0, 0, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.curve);
        const std::unique_ptr<QObject> item
            = scaleSentToOne(QByteArray("EaseMotion { curve: ") + c.curve + "; seconds: 0.8 }");
        ASSERT_NE(item, nullptr);
        m_driver.advanceBy(1); // the animation starts on the next tick
        for (int ms = 100; ms <= 800; ms += 100) {
            m_driver.advanceBy(100);
            const double expected = bezierAt(c.x1, c.y1, c.x2, c.y2, ms / 800.0);
            EXPECT_NEAR(item->property("scale").toDouble(), expected, 0.02) << "at " << ms << " ms";
        }
        m_driver.advanceBy(16);
        EXPECT_DOUBLE_EQ(item->property("scale").toDouble(), 1.0);
    }
}

} // namespace
