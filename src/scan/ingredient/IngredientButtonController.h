#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace ostrel {

/// The press of a word chip in the results panel: the chip shrinks at once, and pressDuration later it is
/// released and its action runs (activated). Every tap runs its own press, none is cancelled.
class IngredientButtonController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// Whether the chip is pressed (drawn at scale 0.95, with a closer shadow).
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)

public:
    /// How long a chip stays pressed before its action runs.
    static constexpr std::chrono::milliseconds pressDuration {100};

    explicit IngredientButtonController(QObject *parent = nullptr);

    [[nodiscard]] bool isPressed() const { return m_pressed; }

    /// A tap on the chip.
    Q_INVOKABLE void press();

signals:
    void pressedChanged();
    /// The chip's action: the tap is done.
    void activated();

private:
    void setPressed(bool pressed);

    bool m_pressed = false;
};

} // namespace ostrel
