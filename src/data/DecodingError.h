#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

/// Why a lookup answer could not be decoded. The lookup logs a missing value
/// differently from every other failure, so the kind is kept apart from the
/// texts; `expectedType` is the unqualified name of the type that was being
/// read, `codingPath` the keys from the top of the answer to the failing value.
struct DecodingError
{
    enum class Kind
    {
        dataCorrupted, ///< not JSON, or a value that cannot be read as what it must be
        keyNotFound, ///< a required key is missing
        valueNotFound, ///< a required value is null
        typeMismatch, ///< a required value has the wrong JSON type
    };

    Kind kind = Kind::dataCorrupted;
    QStringList codingPath;
    QString expectedType;
    QString debugDescription;

    /// The short, general text of the failure (it names no key), as written
    /// after "Error decoding product response: ".
    [[nodiscard]] QString localizedDescription() const;

    friend bool operator==(const DecodingError &, const DecodingError &) = default;
};

} // namespace ostrel
