#include "data/Nutriments.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

Nutriments::Nutriments(StoreContext *context, const QUuid &key, State state)
    : StoreRecord(context, key, state)
{ }

QString Nutriments::entityName() const
{
    return QStringLiteral("Nutriments");
}

const char *Nutriments::columnName(Value which)
{
    static constexpr const char *names[valueCount] = {
        "alcohol",
        "carbohydrates",
        "energy_kcal",
        "fat",
        "fiber",
        "proteins",
        "salt",
        "saturated_fat",
        "sugars",
    };
    return names[static_cast<int>(which)];
}

bool Nutriments::setValue(Value which, double number)
{
    // SQLite stores NaN as NULL, which the NOT NULL column rejects: a non-finite value would make every
    // later save of the context fail, so it is refused here, before it can reach the file.
    if (!std::isfinite(number) || !isWritable())
        return false;
    double &slot = m_values[static_cast<size_t>(which)];
    const int bit = 1 << static_cast<int>(which);
    const int given = effectiveGivenMask();
    const bool valueChanges = slot != number;
    const bool becomesGiven = !(given & bit);
    if (!valueChanges && !becomesGiven)
        return true;
    // A record of an older store learns which values it gives on its first change, so that the file keeps
    // them from then on.
    const bool maskChanges = becomesGiven || !m_givenMask;
    m_givenMask = given | bit;
    if (maskChanges)
        markChanged(givenColumn);
    if (valueChanges) {
        slot = number;
        markChanged(static_cast<int>(which));
    }
    // A 0 that becomes given changes what is shown ("N/A" to "0 g") as much as a new number does.
    emitChanged(which);
    return true;
}

int Nutriments::effectiveGivenMask() const
{
    if (m_givenMask)
        return *m_givenMask;
    // An older store kept an answer without values as nine zeros, and any other record with all its values.
    const bool anyNonZero = std::any_of(m_values.cbegin(), m_values.cend(), [](double v) { return v != 0; });
    return anyNonZero ? (1 << valueCount) - 1 : 0;
}

bool Nutriments::isGiven(Value which) const
{
    return (effectiveGivenMask() & (1 << static_cast<int>(which))) != 0;
}

bool Nutriments::givesAnyValue() const
{
    return effectiveGivenMask() != 0;
}

std::optional<double> Nutriments::givenValue(Value which) const
{
    return isGiven(which) ? std::optional<double>(value(which)) : std::nullopt;
}

void Nutriments::emitChanged(Value which)
{
    switch (which) {
    case Value::alcohol:
        emit alcoholChanged();
        break;
    case Value::carbohydrates:
        emit carbohydratesChanged();
        break;
    case Value::energy_kcal:
        emit energy_kcalChanged();
        break;
    case Value::fat:
        emit fatChanged();
        break;
    case Value::fiber:
        emit fiberChanged();
        break;
    case Value::proteins:
        emit proteinsChanged();
        break;
    case Value::salt:
        emit saltChanged();
        break;
    case Value::saturated_fat:
        emit saturated_fatChanged();
        break;
    case Value::sugars:
        emit sugarsChanged();
        break;
    }
}

NutrimentFacts Nutriments::facts() const
{
    NutrimentFacts facts;
    facts.alcohol = alcohol();
    facts.carbohydrates = carbohydrates();
    facts.energy_kcal = energy_kcal();
    facts.fat = fat();
    facts.fiber = fiber();
    facts.proteins = proteins();
    facts.salt = salt();
    facts.saturated_fat = saturated_fat();
    facts.sugars = sugars();
    return facts;
}

} // namespace ostrel
