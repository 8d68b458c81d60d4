#pragma once

#include "data/StoreRecord.h"
#include "engine/ProductFacts.h"

#include <array>
#include <optional>

namespace ostrel {

/// The nutrient values of one product per 100 g, as the database reports them, and which of them it gave.
/// A value the database left out reads 0 and is not given; only a given value may support a claim about the
/// product. A record created without values holds 0 everywhere and gives none. Values that are not finite
/// numbers are refused by the setters (the value stays as it was, and so does whether it is given), because
/// the store cannot keep them and a save would otherwise fail on them for good.
class Nutriments : public StoreRecord
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Records are created by the store context")
    /// Alcohol in % vol.
    Q_PROPERTY(double alcohol READ alcohol NOTIFY alcoholChanged)
    /// Carbohydrates in g per 100 g.
    Q_PROPERTY(double carbohydrates READ carbohydrates NOTIFY carbohydratesChanged)
    /// Energy in kcal per 100 g.
    Q_PROPERTY(double energy_kcal READ energy_kcal NOTIFY energy_kcalChanged)
    /// Fat in g per 100 g.
    Q_PROPERTY(double fat READ fat NOTIFY fatChanged)
    /// Fibre in g per 100 g.
    Q_PROPERTY(double fiber READ fiber NOTIFY fiberChanged)
    /// Proteins in g per 100 g.
    Q_PROPERTY(double proteins READ proteins NOTIFY proteinsChanged)
    /// Salt in g per 100 g.
    Q_PROPERTY(double salt READ salt NOTIFY saltChanged)
    /// Saturated fat in g per 100 g.
    Q_PROPERTY(double saturated_fat READ saturated_fat NOTIFY saturated_fatChanged)
    /// Sugars in g per 100 g.
    Q_PROPERTY(double sugars READ sugars NOTIFY sugarsChanged)

public:
    /// The stored values, in the order of their columns.
    enum class Value
    {
        alcohol,
        carbohydrates,
        energy_kcal,
        fat,
        fiber,
        proteins,
        salt,
        saturated_fat,
        sugars,
    };
    static constexpr int valueCount = 9;

    [[nodiscard]] QString entityName() const override;

    [[nodiscard]] double value(Value which) const { return m_values[static_cast<size_t>(which)]; }
    /// Sets one value and counts it as given; returns false (and keeps the old value) when `number` is not
    /// finite or the record is deleted.
    bool setValue(Value which, double number);

    /// Whether the database gave this value (a 0 that is not given is no 0 the product states).
    /// A record stored before the store kept this knows only its values: each counts as given, unless all
    /// of them are 0, which is how such a store kept an answer without any value.
    [[nodiscard]] bool isGiven(Value which) const;
    /// Whether at least one value is given.
    [[nodiscard]] bool givesAnyValue() const;
    /// The value when it is given.
    [[nodiscard]] std::optional<double> givenValue(Value which) const;

    [[nodiscard]] double alcohol() const { return value(Value::alcohol); }
    [[nodiscard]] double carbohydrates() const { return value(Value::carbohydrates); }
    [[nodiscard]] double energy_kcal() const { return value(Value::energy_kcal); }
    [[nodiscard]] double fat() const { return value(Value::fat); }
    [[nodiscard]] double fiber() const { return value(Value::fiber); }
    [[nodiscard]] double proteins() const { return value(Value::proteins); }
    [[nodiscard]] double salt() const { return value(Value::salt); }
    [[nodiscard]] double saturated_fat() const { return value(Value::saturated_fat); }
    [[nodiscard]] double sugars() const { return value(Value::sugars); }

    bool setAlcohol(double v) { return setValue(Value::alcohol, v); }
    bool setCarbohydrates(double v) { return setValue(Value::carbohydrates, v); }
    bool setEnergy_kcal(double v) { return setValue(Value::energy_kcal, v); }
    bool setFat(double v) { return setValue(Value::fat, v); }
    bool setFiber(double v) { return setValue(Value::fiber, v); }
    bool setProteins(double v) { return setValue(Value::proteins, v); }
    bool setSalt(double v) { return setValue(Value::salt, v); }
    bool setSaturated_fat(double v) { return setValue(Value::saturated_fat, v); }
    bool setSugars(double v) { return setValue(Value::sugars, v); }

    /// The values as the analyses read them.
    [[nodiscard]] NutrimentFacts facts() const;

    /// Column name of a value in the store file (the attribute name).
    [[nodiscard]] static const char *columnName(Value which);
    /// Column of the given values (bit n set: the value of column n is given; NULL: not known).
    [[nodiscard]] static const char *givenColumnName() { return "given"; }
    /// Change-tracking bit of the given-values column, after those of the values.
    static constexpr int givenColumn = valueCount;
    /// The given values as stored: one bit per value in column order, or none for a record read from a
    /// store that did not keep them and not changed since.
    [[nodiscard]] std::optional<int> givenMask() const { return m_givenMask; }

signals:
    void alcoholChanged();
    void carbohydratesChanged();
    void energy_kcalChanged();
    void fatChanged();
    void fiberChanged();
    void proteinsChanged();
    void saltChanged();
    void saturated_fatChanged();
    void sugarsChanged();

private:
    friend class StoreContext;
    Nutriments(StoreContext *context, const QUuid &key, State state);
    void emitChanged(Value which);

    [[nodiscard]] int effectiveGivenMask() const;

    std::array<double, valueCount> m_values {};
    std::optional<int> m_givenMask = 0;
};

} // namespace ostrel
