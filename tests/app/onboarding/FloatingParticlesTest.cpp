/*
 * Checks the floating-particle model with a random source that records every range it is asked for
 * and a manual main queue, so both the draws and the timing are known. Generating fills the model
 * with fifteen particles under a single model reset, each drawing x, y, size, opacity and blur in
 * that order. Starting the animation sets a repeating three-second move that redraws only
 * positions, within the size given at the start. A restart replaces the timer, and a stop ends it.
 */
#include "app/onboarding/FloatingParticles.h"

#include "platform/ManualMainQueue.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// A random source that hands out the middle of each range, nudged by a counter so every draw differs, and
// keeps the ranges it was asked for.
class RecordingSource
{
public:
    FloatingParticles::UniformSource source()
    {
        // Each call records its range before answering, so the tests can check the order of the
        // draws as well as their bounds.
        return [this](double low, double high) {
            ranges.push_back({low, high});
            // The counter is taken modulo 97, so the fraction stays in [0, 1): the first draw on
            // 0..390 gives 390 * 1/97, about 4.02. Neighbouring draws get different fractions.
            const double fraction = double(++draws % 97) / 97.0;
            return low + (high - low) * fraction;
        };
    }

    std::vector<std::pair<double, double>> ranges;
    int draws = 0;
};

class FloatingParticlesTest : public ::testing::Test
{
protected:
    // The source is set in the constructor, before any test generates, so every draw goes through
    // the recorder.
    FloatingParticlesTest() { particles.setUniformSource(random.source()); }

    // Declared before the particles, so the queue is built before them and destroyed after them.
    ManualMainQueue queue;
    RecordingSource random;
    FloatingParticles particles;
};

TEST_F(FloatingParticlesTest, MakesFifteenParticlesDrawnFromTheirRanges)
{
    QSignalSpy reset(&particles, &QAbstractItemModel::modelReset);
    particles.generateParticles(390, 844);
    EXPECT_EQ(reset.count(), 1);
    ASSERT_EQ(particles.rowCount(), 15);
    // Five draws per particle, 75 in all, and nothing drawn beyond them.
    ASSERT_EQ(random.ranges.size(), 15u * 5);
    // Each particle draws its x, y, size, opacity and blur in that order.
    const std::pair<double, double> expected[] = {{0, 390}, {0, 844}, {4, 12}, {0.1, 0.4}, {0, 2}};
    for (std::size_t i = 0; i < random.ranges.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(random.ranges[i], expected[i % 5]);
    }
    QSet<QUuid> ids;
    for (const FloatingParticles::Particle &particle : particles.particles())
        ids.insert(particle.id);
    // Fifteen distinct ids: each particle gets its own identifier.
    EXPECT_EQ(ids.size(), 15);

    // The model's roles read the same values as the particle list, and the x role is named
    // positionX.
    const QModelIndex first = particles.index(0);
    const FloatingParticles::Particle made = particles.particles().first();
    EXPECT_EQ(particles.data(first, FloatingParticles::PositionXRole).toDouble(), made.position.x());
    EXPECT_EQ(particles.data(first, FloatingParticles::PositionYRole).toDouble(), made.position.y());
    EXPECT_EQ(particles.data(first, FloatingParticles::ParticleSizeRole).toDouble(), made.size);
    EXPECT_EQ(particles.data(first, FloatingParticles::ParticleOpacityRole).toDouble(), made.opacity);
    EXPECT_EQ(particles.data(first, FloatingParticles::BlurRole).toDouble(), made.blur);
    EXPECT_EQ(particles.roleNames().value(FloatingParticles::PositionXRole), QByteArray("positionX"));
}

TEST_F(FloatingParticlesTest, StandStillThenMoveEveryThreeSecondsWithinTheFirstSize)
{
    particles.generateParticles(390, 844);
    const QList<FloatingParticles::Particle> made = particles.particles();
    QSignalSpy moved(&particles, &QAbstractItemModel::dataChanged);
    particles.startAnimation(390, 844);
    EXPECT_TRUE(particles.running());
    // The layer grows later: the moves keep to the size it had when they started.
    particles.generateParticles(800, 1000);
    const QList<FloatingParticles::Particle> remade = particles.particles();
    // Clearing here leaves only the draws made by the moves.
    random.ranges.clear();

    // The first move comes a full three seconds after the start, not at once.
    queue.advanceBy(2999ms);
    EXPECT_EQ(moved.count(), 0);
    queue.advanceBy(1ms);
    EXPECT_EQ(moved.count(), 1);
    // Two more periods in six seconds make three moves in all, each reported by one dataChanged.
    queue.advanceBy(6s);
    EXPECT_EQ(moved.count(), 3);
    // Three moves of fifteen particles with two draws each. The ranges are 0..390 and 0..844, the
    // size passed to startAnimation, not the 800 by 1000 of the later generation.
    ASSERT_EQ(random.ranges.size(), 3u * 15 * 2);
    for (std::size_t i = 0; i < random.ranges.size(); ++i)
        EXPECT_EQ(random.ranges[i], (std::pair<double, double>(0, i % 2 == 0 ? 390 : 844)));

    // Only the positions change.
    const QList<FloatingParticles::Particle> now = particles.particles();
    ASSERT_EQ(now.size(), remade.size());
    for (qsizetype i = 0; i < now.size(); ++i) {
        // The moves act on the regenerated particles, so ids, sizes, opacities and blurs match the
        // second generation's.
        EXPECT_EQ(now[i].id, remade[i].id);
        EXPECT_EQ(now[i].size, remade[i].size);
        EXPECT_EQ(now[i].opacity, remade[i].opacity);
        EXPECT_EQ(now[i].blur, remade[i].blur);
        EXPECT_NE(now[i].position, remade[i].position);
    }
}

TEST_F(FloatingParticlesTest, ARestartReplacesTheTimerAndAStopEndsIt)
{
    particles.generateParticles(100, 100);
    QSignalSpy moved(&particles, &QAbstractItemModel::dataChanged);
    particles.startAnimation(100, 100);
    queue.advanceBy(2s);
    // This restart comes two seconds in. If the first timer were kept, a move would come one
    // second later.
    particles.startAnimation(100, 100);
    // One timer only, counted from the restart.
    queue.advanceBy(2s);
    // Four seconds after the first start and two after the restart: no move yet.
    EXPECT_EQ(moved.count(), 0);
    queue.advanceBy(1s);
    // Three seconds after the restart, the first move.
    EXPECT_EQ(moved.count(), 1);
    queue.advanceBy(3s);
    EXPECT_EQ(moved.count(), 2);

    particles.stopAnimation();
    EXPECT_FALSE(particles.running());
    // Ten more seconds pass after the stop, and the count stays at two.
    queue.advanceBy(10s);
    EXPECT_EQ(moved.count(), 2);
}

} // namespace
} // namespace ostrel
