/*
 * Builds a list model of 15 particles whose size, opacity, blur and position come from the
 * replaceable `m_uniform` source, and moves them on a self-repeating timer. `startAnimation` bumps
 * `m_generation` and posts a move. Each move runs only if its generation is still current, then
 * posts the next. `stopAnimation` bumps the generation so the pending move drops out. New
 * particles reset the whole model, while moves report only the two position roles as changed.
 */
#include "app/onboarding/FloatingParticles.h"

#include "platform/MainQueue.h"

#include <QRandomGenerator>

namespace ostrel {

namespace {

double systemUniform(double low, double high)
{
    // Maps `generateDouble`'s draw onto the range: low 4, high 12 and a draw of 0.5 give 8.
    return low + QRandomGenerator::global()->generateDouble() * (high - low);
}

} // namespace

FloatingParticles::FloatingParticles(QObject *parent)
    : QAbstractListModel(parent)
    , m_uniform(systemUniform)
{ }

FloatingParticles::~FloatingParticles() = default;

void FloatingParticles::setUniformSource(UniformSource source)
{
    // An empty function would throw when called, so it is swapped for the system source.
    m_uniform = source ? std::move(source) : UniformSource(systemUniform);
}

int FloatingParticles::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_particles.size());
}

QVariant FloatingParticles::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and rows out of range before `at()` is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Particle &particle = m_particles.at(index.row());
    switch (role) {
    case ParticleIdRole:
        return particle.id.toString(QUuid::WithoutBraces);
    case PositionXRole:
        return particle.position.x();
    case PositionYRole:
        return particle.position.y();
    case ParticleSizeRole:
        return particle.size;
    case ParticleOpacityRole:
        return particle.opacity;
    case BlurRole:
        return particle.blur;
    default:
        return {};
    }
}

QHash<int, QByteArray> FloatingParticles::roleNames() const
{
    return {{ParticleIdRole, "particleId"}, {PositionXRole, "positionX"}, {PositionYRole, "positionY"},
        {ParticleSizeRole, "particleSize"}, {ParticleOpacityRole, "particleOpacity"}, {BlurRole, "blur"}};
}

void FloatingParticles::generateParticles(qreal width, qreal height)
{
    // The new list is built first, so the reset only swaps it in between begin and end.
    QList<Particle> particles;
    particles.reserve(particleCount);
    for (int i = 0; i < particleCount; ++i) {
        Particle particle;
        particle.id = QUuid::createUuid();
        // Each value drawn on its own, in the order the fields are listed.
        const double x = m_uniform(0, width);
        const double y = m_uniform(0, height);
        particle.position = QPointF(x, y);
        particle.size = m_uniform(4, 12);
        particle.opacity = m_uniform(0.1, 0.4);
        particle.blur = m_uniform(0, 2);
        particles.append(particle);
    }
    beginResetModel();
    m_particles = std::move(particles);
    endResetModel();
}

void FloatingParticles::startAnimation(qreal width, qreal height)
{
    // Pre-increment gives this run a fresh generation, so moves posted by an earlier start no
    // longer match.
    const int generation = ++m_generation;
    setRunning(true);
    scheduleMove(generation, QSizeF(width, height));
}

void FloatingParticles::moveParticles(qreal width, qreal height)
{
    for (Particle &particle : m_particles) {
        const double x = m_uniform(0, width);
        const double y = m_uniform(0, height);
        particle.position = QPointF(x, y);
    }
    // Skipped when empty, since `index(0)` to `index(-1)` would be no range. Only the position
    // roles are named, because nothing else moves.
    if (!m_particles.isEmpty())
        emit dataChanged(index(0), index(int(m_particles.size()) - 1), {PositionXRole, PositionYRole});
}

void FloatingParticles::stopAnimation()
{
    // Nothing is cancelled here: the pending move sees the changed generation and ends its chain.
    ++m_generation;
    setRunning(false);
}

void FloatingParticles::scheduleMove(int generation, QSizeF size)
{
    MainQueue::postAfter(this, moveInterval, [this, generation, size] {
        // A stale move returns without posting another. Start (generation 1), stop (2), start (3)
        // leaves only the third chain moving.
        if (generation != m_generation)
            return;
        moveParticles(size.width(), size.height());
        scheduleMove(generation, size);
    });
}

void FloatingParticles::setRunning(bool running)
{
    // A second `startAnimation` while running replaces the chain but emits no `runningChanged`.
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
}

} // namespace ostrel
