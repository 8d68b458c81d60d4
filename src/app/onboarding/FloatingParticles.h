#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

namespace ostrel {

/// The small lights that drift behind the onboarding pages: 15 particles of random size, opacity and blur, each
/// gliding to a new random spot of the layer every 3 s. Only positions ever change.
///
/// Roles: particleId (text), positionX, positionY (the centre, in the layer's points), particleSize (diameter),
/// particleOpacity, blur (radius in points). New particles replace the whole list (no glide); moves change rows.
class FloatingParticles : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

    /// Whether the particles are moving every interval.
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    /// A value drawn uniformly from the closed range [low, high].
    using UniformSource = std::function<double(double low, double high)>;

    /// One particle; only its position changes.
    struct Particle
    {
        QUuid id;
        QPointF position;
        double size = 0;
        double opacity = 0;
        double blur = 0;
    };

    enum Role
    {
        ParticleIdRole = Qt::UserRole + 1,
        PositionXRole,
        PositionYRole,
        ParticleSizeRole,
        ParticleOpacityRole,
        BlurRole,
    };

    static constexpr int particleCount = 15;
    /// Time between two moves; each glide lasts as long, so the particles never rest.
    static constexpr std::chrono::milliseconds moveInterval {3000};

    explicit FloatingParticles(QObject *parent = nullptr);
    ~FloatingParticles() override;

    /// Replaces the random source (tests); a null one restores the system's.
    void setUniformSource(UniformSource source);

    [[nodiscard]] QList<Particle> particles() const { return m_particles; }
    [[nodiscard]] bool running() const { return m_running; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /// New particles anywhere in a layer of size width x height: size 4 to 12, opacity 0.1 to 0.4, blur 0 to 2.
    Q_INVOKABLE void generateParticles(qreal width, qreal height);
    /// Moves the particles every interval within width x height (the size when the layer appeared), starting
    /// one interval from now; a running timer is replaced.
    Q_INVOKABLE void startAnimation(qreal width, qreal height);
    /// Sends every particle to a new random spot within width x height.
    Q_INVOKABLE void moveParticles(qreal width, qreal height);
    /// Stops the moves.
    Q_INVOKABLE void stopAnimation();

signals:
    void runningChanged();

private:
    void scheduleMove(int generation, QSizeF size);
    void setRunning(bool running);

    QList<Particle> m_particles;
    UniformSource m_uniform;
    bool m_running = false;
    // Bumped on every start and stop: a pending move of an older timer finds it changed and is dropped.
    int m_generation = 0;
};

} // namespace ostrel
