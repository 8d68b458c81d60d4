#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace ostrel {

/// The tolerant field readers behind the lookup model. The database gives one
/// field as a string for one product and as a number or an array for another,
/// padded with blanks or empty; these readers turn every such form into text,
/// a list or a number, and anything they cannot read into "absent". Only
/// `decodeStatus` can fail. Trimming removes Unicode white space and line
/// breaks at both ends.
class FlexibleDecoding
{
public:
    FlexibleDecoding() = delete;

    /// A JSON integer, or a text that is an optional sign and ASCII digits
    /// fitting 64 bits; nullopt otherwise (missing, null, other types).
    [[nodiscard]] static std::optional<qint64> decodeStatus(const QJsonObject &object, const QString &key);

    /// Trimmed non-empty text, an integer's digits, a fraction's shortest
    /// exact text, or an array of strings joined with ", ".
    [[nodiscard]] static std::optional<QString> decodeFlexibleString(const QJsonObject &object, const QString &key);

    /// An array of strings (trimmed, empties dropped, kept even when empty) or
    /// a text split at every "," and ";" (absent when nothing remains).
    [[nodiscard]] static std::optional<QStringList> decodeFlexibleStringList(
        const QJsonObject &object, const QString &key);

    /// The first key, in order, that holds a JSON number or a text reading as
    /// a finite number ("," taken as the decimal point).
    [[nodiscard]] static std::optional<double> decodeFlexibleNutrient(
        const QJsonObject &object, std::initializer_list<const char *> keys);

    /// Parses a nutrient text independently of the locale: sign, digits,
    /// fraction, exponent and hexadecimal forms; non-finite results and
    /// trailing characters are refused.
    [[nodiscard]] static std::optional<double> parseNutrientText(const QString &text);

    /// "null", "a string", "an array", ... for error descriptions.
    [[nodiscard]] static QString describeJsonType(const QJsonValue &value);
};

} // namespace ostrel
