#pragma once

#include <QHashFunctions>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>

namespace ostrel {

/// The result of analysing one product: whether it is vegan, how sure that is,
/// what the verdict rests on and the findings behind it.
///
/// A plain value, computed on demand from a stored product and never stored.
/// In `reasons` and `warnings` the key is the finding (a keyword as written in
/// its table, an additive code, or a localised statement) and the value the
/// localised text that explains it, empty where the key already says all.
struct VeganVerdict
{
    /// The verdict itself; the raw value of each case is its name.
    enum class Status
    {
        vegan,
        nonVegan,
        mayContain,
        unknown,
    };

    /// How sure the verdict is; the raw value of each case is its name.
    enum class Confidence
    {
        high,
        medium,
        low,
    };

    /// What a verdict rests on; the raw value of each case is its name.
    /// `ocrScan` and `userCorrection` are never produced by the evaluation but
    /// have names so that every source can be shown.
    enum class Source
    {
        openFoodFacts,
        veganLabel,
        localHeuristic,
        ocrScan,
        userCorrection,
        missingData,
    };

    Status status = Status::unknown;
    Confidence confidence = Confidence::low;
    QSet<Source> sources;
    QMap<QString, QString> reasons;
    QMap<QString, QString> warnings;

    /// Equal when status, confidence, the source sets and both maps are equal
    /// by content.
    friend bool operator==(const VeganVerdict &, const VeganVerdict &) = default;

    /// The shared verdict shown before an evaluation has run: unknown, low
    /// confidence, resting on missing data, no findings. Built once per
    /// process on first use (thread-safe) and never changed.
    [[nodiscard]] static const VeganVerdict &placeholder();
};

[[nodiscard]] QString rawValue(VeganVerdict::Status status);
[[nodiscard]] QString rawValue(VeganVerdict::Confidence confidence);
[[nodiscard]] QString rawValue(VeganVerdict::Source source);

/// Accept exactly the raw values (case-sensitive); anything else gives no value.
[[nodiscard]] std::optional<VeganVerdict::Status> statusFromRaw(QStringView raw);
[[nodiscard]] std::optional<VeganVerdict::Confidence> confidenceFromRaw(QStringView raw);
[[nodiscard]] std::optional<VeganVerdict::Source> sourceFromRaw(QStringView raw);

/// Hashes are the hashes of the raw-value strings, so they agree with the
/// textual form that other layers store.
[[nodiscard]] size_t qHash(VeganVerdict::Status status, size_t seed = 0) noexcept;
[[nodiscard]] size_t qHash(VeganVerdict::Confidence confidence, size_t seed = 0) noexcept;
[[nodiscard]] size_t qHash(VeganVerdict::Source source, size_t seed = 0) noexcept;

/// The localisation key of a source's display name ("source_product_data", ...).
[[nodiscard]] const char *localizationKey(VeganVerdict::Source source);

/// The display name of a source in the current language; the key itself when
/// the string table has no translation for it.
[[nodiscard]] QString localizedName(VeganVerdict::Source source);

/// The verdict card's alcohol line for an alcohol amount per 100 g: the
/// "alcohol_ingredient" text above 0, the "no_alcohol" text otherwise
/// (also for 0, negative amounts and NaN).
[[nodiscard]] QString alcoholLabel(double alcoholPer100g);

} // namespace ostrel
