#include "data/Nutriments.h"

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
    if (slot == number)
        return true;
    slot = number;
    markChanged(static_cast<int>(which));
    emitChanged(which);
    return true;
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
