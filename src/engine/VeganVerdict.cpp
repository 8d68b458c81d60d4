/*
 * Converts the verdict's three enums to and from their raw-value strings, hashes them through
 * those same strings, and maps each source to its localisation key and translated name. Each enum
 * has one name table indexed by the enumerator's value. The shared templates use that table for
 * naming, parsing and hashing alike, so each table must keep the enum's case order. The file also
 * holds the shared placeholder verdict and the alcohol line's text.
 */
#include "engine/VeganVerdict.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace ostrel {

namespace {

// Raw values in case order; the index is the enumerator's value.
constexpr std::array<const char16_t *, 4> kStatusNames = {u"vegan", u"nonVegan", u"mayContain", u"unknown"};
constexpr std::array<const char16_t *, 3> kConfidenceNames = {u"high", u"medium", u"low"};
constexpr std::array<const char16_t *, 6> kSourceNames
    = {u"openFoodFacts", u"veganLabel", u"localHeuristic", u"ocrScan", u"userCorrection", u"missingData"};
constexpr std::array<const char *, 6> kSourceKeys = {"source_product_data", "source_vegan_label",
    "source_local_heuristic", "source_ocr_scan", "source_user_correction", "source_missing_data"};

// An out-of-range value, such as a cast integer past the last case, gives an empty QString instead
// of reading past the table; Confidence::medium has index 1 and gives "medium".
template <typename Enum, std::size_t N>
QString nameOf(const std::array<const char16_t *, N> &names, Enum value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? QString::fromUtf16(names[index]) : QString();
}

// A linear, exact, case-sensitive scan: "mayContain" matches at index 2 and gives
// Status::mayContain, while "MayContain" gives no value.
template <typename Enum, std::size_t N>
std::optional<Enum> fromName(const std::array<const char16_t *, N> &names, QStringView raw)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (raw == QStringView(names[i]))
            return static_cast<Enum>(i);
    }
    return std::nullopt;
}

// A named case hashes exactly as its raw string does under the same seed, so hashing the enum and
// hashing its stored text agree; a value outside the table falls back to hashing its index.
template <typename Enum, std::size_t N>
size_t hashOf(const std::array<const char16_t *, N> &names, Enum value, size_t seed) noexcept
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? qHash(QStringView(names[index]), seed) : ::qHash(quint64(index), seed);
}

} // namespace

const VeganVerdict &VeganVerdict::placeholder()
{
    // A function-local static: built on first use, once, even when several
    // threads ask at the same time.
    static const VeganVerdict verdict {
        Status::unknown,
        Confidence::low,
        QSet<Source> {Source::missingData},
        {},
        {},
    };
    return verdict;
}

QString rawValue(VeganVerdict::Status status)
{
    return nameOf(kStatusNames, status);
}

QString rawValue(VeganVerdict::Confidence confidence)
{
    return nameOf(kConfidenceNames, confidence);
}

QString rawValue(VeganVerdict::Source source)
{
    return nameOf(kSourceNames, source);
}

std::optional<VeganVerdict::Status> statusFromRaw(QStringView raw)
{
    return fromName<VeganVerdict::Status>(kStatusNames, raw);
}

std::optional<VeganVerdict::Confidence> confidenceFromRaw(QStringView raw)
{
    return fromName<VeganVerdict::Confidence>(kConfidenceNames, raw);
}

std::optional<VeganVerdict::Source> sourceFromRaw(QStringView raw)
{
    return fromName<VeganVerdict::Source>(kSourceNames, raw);
}

size_t qHash(VeganVerdict::Status status, size_t seed) noexcept
{
    return hashOf(kStatusNames, status, seed);
}

size_t qHash(VeganVerdict::Confidence confidence, size_t seed) noexcept
{
    return hashOf(kConfidenceNames, confidence, seed);
}

size_t qHash(VeganVerdict::Source source, size_t seed) noexcept
{
    return hashOf(kSourceNames, source, seed);
}

// Indexed in step with kSourceNames, so both tables must keep the Source case order.
const char *localizationKey(VeganVerdict::Source source)
{
    const auto index = static_cast<std::size_t>(source);
    return index < kSourceKeys.size() ? kSourceKeys[index] : "";
}

QString localizedName(VeganVerdict::Source source)
{
    return qtTrId(localizationKey(source));
}

QString alcoholLabel(double alcoholPer100g)
{
    // NaN compares false, so it falls to "no alcohol" like 0 and negatives.
    return alcoholPer100g > 0.0 ? qtTrId("alcohol_ingredient") : qtTrId("no_alcohol");
}

} // namespace ostrel
