#pragma once

#include "engine/AvoidanceProfile.h"
#include "engine/ProductFacts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

class AdditiveChecker;

/// One personal avoidance that a product triggers: which flag matched, the
/// keys of its title and explanation, and the evidence (a keyword, a list of
/// codes or names, or an amount per 100 g) that the screen shows verbatim.
struct AvoidanceMatch
{
    /// How strongly the screen should warn; declared in display order.
    enum class Severity
    {
        caution,
        avoid,
    };

    QString id;
    QString titleKey;
    QString detailKey;
    QString evidence;
    Severity severity = Severity::caution;

    friend bool operator==(const AvoidanceMatch &, const AvoidanceMatch &) = default;
};

/// The product's matches for the flags the profile turns on, at most one per
/// flag, always in the order alcohol, palm oil, uncertain additives, animal
/// rennet, GMO, high sugar, high fat. Empty when no flag is on.
/// Runs for every history row on every draw: keyword tables are prepared once
/// per process, never per call.
[[nodiscard]] QList<AvoidanceMatch> avoidanceMatches(
    const ProductFacts &product, const AdditiveChecker &checker, const AvoidanceProfile &profile);

/// The first of `keywords` found in `text`, as written in the list. Longer
/// keywords are tried first; one with a blank or a hyphen matches anywhere in
/// the text, any other only as a whole word. Case is ignored.
/// Prepares the keywords on every call: hot paths use the prepared tables.
[[nodiscard]] std::optional<QString> firstKeywordMatch(const QStringList &keywords, const QString &text);

/// The alcohol evidence of a product: its stored amount per 100 g when that is
/// above zero, else the first alcohol keyword of any language in `text`.
[[nodiscard]] std::optional<QString> alcoholEvidence(
    const QString &text, const AdditiveChecker &checker, double alcoholPer100g);

/// An amount in grams per 100 g as the user reads it: the current locale's
/// decimal style, one fraction digit only when the value is not whole.
[[nodiscard]] QString formatPer100g(double grams);

} // namespace ostrel
