#include "data/FlexibleDecoding.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>
#include <QVariant>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <locale.h>

namespace ostrel {

namespace {

// The JSON parser keeps a number that has an exact 64-bit integer value as an
// integer (1, 1.0 and 1e2 alike); every other number stays a double.
bool isJsonInteger(const QJsonValue &value)
{
    return value.isDouble() && value.toVariant().typeId() == QMetaType::LongLong;
}

// nullopt when the array holds anything but strings: such an array is not
// read at all, rather than read in part.
std::optional<QStringList> trimmedNonEmptyStrings(const QJsonArray &array)
{
    QStringList result;
    result.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isString()) {
            return std::nullopt;
        }
        QString text = element.toString().trimmed();
        if (!text.isEmpty()) {
            result.append(std::move(text));
        }
    }
    return result;
}

// strtod_l with the C locale: Qt sets the process locale from the environment,
// and a German locale would otherwise make plain strtod expect a decimal comma.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

std::optional<qint64> FlexibleDecoding::decodeStatus(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (isJsonInteger(value)) {
        return value.toInteger();
    }
    if (!value.isString()) {
        return std::nullopt;
    }
    const QByteArray text = value.toString().trimmed().toLatin1();
    qsizetype digitsStart = 0;
    if (!text.isEmpty() && (text.front() == '+' || text.front() == '-')) {
        digitsStart = 1;
    }
    if (digitsStart == text.size()) {
        return std::nullopt;
    }
    for (qsizetype i = digitsStart; i < text.size(); ++i) {
        if (text.at(i) < '0' || text.at(i) > '9') {
            return std::nullopt; // also catches non-Latin-1 characters, which toLatin1 made '?'
        }
    }
    // from_chars takes a "-" but not a "+".
    const char *first = text.constData() + (text.front() == '+' ? 1 : 0);
    const char *last = text.constData() + text.size();
    qint64 result = 0;
    const auto [end, error] = std::from_chars(first, last, result);
    if (error != std::errc {} || end != last) {
        return std::nullopt; // out of the 64-bit range
    }
    return result;
}

std::optional<QString> FlexibleDecoding::decodeFlexibleString(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isString()) {
        QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            return std::nullopt;
        }
        return text;
    }
    if (isJsonInteger(value)) {
        return QString::number(value.toInteger());
    }
    if (value.isDouble()) {
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    if (value.isArray()) {
        const std::optional<QStringList> parts = trimmedNonEmptyStrings(value.toArray());
        if (!parts || parts->isEmpty()) {
            return std::nullopt;
        }
        return parts->join(QStringLiteral(", "));
    }
    return std::nullopt;
}

std::optional<QStringList> FlexibleDecoding::decodeFlexibleStringList(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isArray()) {
        return trimmedNonEmptyStrings(value.toArray());
    }
    if (!value.isString()) {
        return std::nullopt;
    }
    const QString text = value.toString();
    QStringList result;
    qsizetype pieceStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == u',' || text.at(i) == u';') {
            QString piece = text.mid(pieceStart, i - pieceStart).trimmed();
            if (!piece.isEmpty()) {
                result.append(std::move(piece));
            }
            pieceStart = i + 1;
        }
    }
    if (result.isEmpty()) {
        return std::nullopt;
    }
    return result;
}

std::optional<double> FlexibleDecoding::decodeFlexibleNutrient(
    const QJsonObject &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (value.isDouble()) {
            return value.toDouble();
        }
        if (value.isString()) {
            QString text = value.toString().trimmed();
            text.replace(u',', u'.');
            if (const std::optional<double> number = parseNutrientText(text)) {
                return number;
            }
        }
    }
    return std::nullopt;
}

std::optional<double> FlexibleDecoding::parseNutrientText(const QString &text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray bytes = text.toUtf8();
    const char *first = bytes.constData();
    const char *last = first + bytes.size();
    // strtod would skip leading blanks; refuse them so the result never
    // depends on the caller having trimmed.
    if (std::isspace(static_cast<unsigned char>(*first))) {
        return std::nullopt;
    }
    char *end = nullptr;
    const double number = strtod_l(first, &end, cLocale());
    // Comparing with the end of the buffer, not looking for a NUL, refuses a
    // text with an embedded NUL after the number.
    if (end != last || end == first) {
        return std::nullopt;
    }
    // "inf", "nan" and overflowing exponents parse, but a nutrient amount
    // must be a real quantity.
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

QString FlexibleDecoding::describeJsonType(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

} // namespace ostrel
