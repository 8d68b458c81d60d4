#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace ostrel {

/// Where a barcode was registered: the GS1 prefix ranges with the region each belongs to, and the flag
/// of each country those regions name. Both tables are fixed English texts, never localised, and never
/// change after construction, so one instance (shared()) serves every screen.
class Country
{
public:
    /// Builds both tables.
    Country();

    /// The shared instance.
    [[nodiscard]] static const Country &shared();

    /// Prefix range ("400-440", low end first) or single prefix ("380") to region name.
    [[nodiscard]] const QMap<QString, QString> &barcodeCountryCodes() const { return m_barcodeCountryCodes; }
    /// Country name to its flag emoji.
    [[nodiscard]] const QHash<QString, QString> &countryFlagEmojis() const { return m_countryFlagEmojis; }

    /// The region whose range holds the barcode's first three characters (the whole barcode when it is
    /// shorter), or none. Ranges compare as texts, not numbers: "12" lies between "100" and "139".
    [[nodiscard]] std::optional<QString> regionName(const QString &barcode) const;

    /// The country names a region stands for, in order. A region that is itself a country of the flag
    /// table stays whole ("Bosnia and Herzegovina"); otherwise it is split at ", " and then at " and "
    /// ("Denmark, Faroe Islands and Greenland" gives three names).
    [[nodiscard]] QStringList countryNames(const QString &region) const;

    /// The flag of a country name, or none when the table has no flag for it.
    [[nodiscard]] std::optional<QString> flag(const QString &countryName) const;

    /// The flag emoji of an ISO 3166-1 alpha-2 code: its two letters as regional indicator symbols.
    [[nodiscard]] static QString flagEmoji(QStringView isoCode);

private:
    QMap<QString, QString> m_barcodeCountryCodes;
    QHash<QString, QString> m_countryFlagEmojis;
};

} // namespace ostrel
