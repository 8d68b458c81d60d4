/*
 * Answers three questions about a barcode's origin: which GS1 region its first three characters
 * fall into, which countries that region names, and which flag emoji a country has. One shared
 * instance turns the two static tables into lookups at construction: prefix ranges to region
 * names, and country names to flag strings built from their ISO codes. regionName compares the
 * prefix as text against each range's ends; countryNames splits a region into names that flag can
 * look up, and flag finds only exact names of the flag table.
 */
#include "product/Country.h"

#include <QTextBoundaryFinder>

#include <utility>

namespace ostrel {

namespace {

// The GS1 prefix ranges; rows sorted by prefix, no two overlapping, with gaps (140-199 and others) that
// belong to no region.
const std::pair<QString, QString> regionRows[] = {
    {QStringLiteral("000-019"), QStringLiteral("United States and Canada")},
    {QStringLiteral("020-029"), QStringLiteral("Restricted distribution")},
    {QStringLiteral("030-039"), QStringLiteral("United States drugs (National Drug Code)")},
    {QStringLiteral("040-049"),
        QStringLiteral("Used to issue restricted circulation numbers within a geographic region")},
    {QStringLiteral("050-059"), QStringLiteral("Reserved for future use")},
    {QStringLiteral("060-099"), QStringLiteral("United States and Canada")},
    {QStringLiteral("100-139"), QStringLiteral("United States")},
    {QStringLiteral("200-299"), QStringLiteral("Restricted distribution")},
    {QStringLiteral("300-379"), QStringLiteral("France and Monaco")},
    {QStringLiteral("380"), QStringLiteral("Bulgaria")},
    {QStringLiteral("383"), QStringLiteral("Slovenia")},
    {QStringLiteral("385"), QStringLiteral("Croatia")},
    {QStringLiteral("387"), QStringLiteral("Bosnia and Herzegovina")},
    {QStringLiteral("389"), QStringLiteral("Montenegro")},
    {QStringLiteral("400-440"), QStringLiteral("Germany")},
    {QStringLiteral("450-459"), QStringLiteral("Japan")},
    {QStringLiteral("460-469"), QStringLiteral("Russia")},
    {QStringLiteral("470"), QStringLiteral("Kyrgyzstan")},
    {QStringLiteral("471"), QStringLiteral("Taiwan")},
    {QStringLiteral("474"), QStringLiteral("Estonia")},
    {QStringLiteral("475"), QStringLiteral("Latvia")},
    {QStringLiteral("476"), QStringLiteral("Azerbaijan")},
    {QStringLiteral("477"), QStringLiteral("Lithuania")},
    {QStringLiteral("478"), QStringLiteral("Uzbekistan")},
    {QStringLiteral("479"), QStringLiteral("Sri Lanka")},
    {QStringLiteral("480"), QStringLiteral("Philippines")},
    {QStringLiteral("481"), QStringLiteral("Belarus")},
    {QStringLiteral("482"), QStringLiteral("Ukraine")},
    {QStringLiteral("484"), QStringLiteral("Moldova")},
    {QStringLiteral("485"), QStringLiteral("Armenia")},
    {QStringLiteral("486"), QStringLiteral("Georgia")},
    {QStringLiteral("487"), QStringLiteral("Kazakhstan")},
    {QStringLiteral("488"), QStringLiteral("Tajikistan")},
    {QStringLiteral("489"), QStringLiteral("Hong Kong")},
    {QStringLiteral("490-499"), QStringLiteral("Japan")},
    {QStringLiteral("500-509"), QStringLiteral("United Kingdom")},
    {QStringLiteral("520-521"), QStringLiteral("Greece")},
    {QStringLiteral("528"), QStringLiteral("Lebanon")},
    {QStringLiteral("529"), QStringLiteral("Cyprus")},
    {QStringLiteral("530"), QStringLiteral("Albania")},
    {QStringLiteral("531"), QStringLiteral("Macedonia")},
    {QStringLiteral("535"), QStringLiteral("Malta")},
    {QStringLiteral("539"), QStringLiteral("Ireland")},
    {QStringLiteral("540-549"), QStringLiteral("Belgium and Luxembourg")},
    {QStringLiteral("560"), QStringLiteral("Portugal")},
    {QStringLiteral("569"), QStringLiteral("Iceland")},
    {QStringLiteral("570-579"), QStringLiteral("Denmark, Faroe Islands and Greenland")},
    {QStringLiteral("590"), QStringLiteral("Poland")},
    {QStringLiteral("594"), QStringLiteral("Romania")},
    {QStringLiteral("599"), QStringLiteral("Hungary")},
    {QStringLiteral("600-601"), QStringLiteral("South Africa")},
    {QStringLiteral("603"), QStringLiteral("Ghana")},
    {QStringLiteral("604"), QStringLiteral("Senegal")},
    {QStringLiteral("608"), QStringLiteral("Bahrain")},
    {QStringLiteral("609"), QStringLiteral("Mauritius")},
    {QStringLiteral("611"), QStringLiteral("Morocco")},
    {QStringLiteral("613"), QStringLiteral("Algeria")},
    {QStringLiteral("615"), QStringLiteral("Nigeria")},
    {QStringLiteral("616"), QStringLiteral("Kenya")},
    {QStringLiteral("618"), QStringLiteral("Côte d’Ivoire")},
    {QStringLiteral("619"), QStringLiteral("Tunisia")},
    {QStringLiteral("621"), QStringLiteral("Syria")},
    {QStringLiteral("622"), QStringLiteral("Egypt")},
    {QStringLiteral("624"), QStringLiteral("Libya")},
    {QStringLiteral("625"), QStringLiteral("Jordan")},
    {QStringLiteral("626"), QStringLiteral("Iran")},
    {QStringLiteral("627"), QStringLiteral("Kuwait")},
    {QStringLiteral("628"), QStringLiteral("Saudi Arabia")},
    {QStringLiteral("629"), QStringLiteral("United Arab Emirates")},
    {QStringLiteral("640-649"), QStringLiteral("Finland")},
    {QStringLiteral("690-695"), QStringLiteral("China")},
    {QStringLiteral("700-709"), QStringLiteral("Norway")},
    {QStringLiteral("729"), QStringLiteral("Israel")},
    {QStringLiteral("730-739"), QStringLiteral("Sweden")},
    {QStringLiteral("740"), QStringLiteral("Guatemala")},
    {QStringLiteral("741"), QStringLiteral("El Salvador")},
    {QStringLiteral("742"), QStringLiteral("Honduras")},
    {QStringLiteral("743"), QStringLiteral("Nicaragua")},
    {QStringLiteral("744"), QStringLiteral("Costa Rica")},
    {QStringLiteral("745"), QStringLiteral("Panama")},
    {QStringLiteral("746"), QStringLiteral("Dominican Republic")},
    {QStringLiteral("750"), QStringLiteral("Mexico")},
    {QStringLiteral("754-755"), QStringLiteral("Canada")},
    {QStringLiteral("759"), QStringLiteral("Venezuela")},
    {QStringLiteral("760-769"), QStringLiteral("Switzerland and Liechtenstein")},
    {QStringLiteral("770-771"), QStringLiteral("Colombia")},
    {QStringLiteral("773"), QStringLiteral("Uruguay")},
    {QStringLiteral("775"), QStringLiteral("Peru")},
    {QStringLiteral("777"), QStringLiteral("Bolivia")},
    {QStringLiteral("779"), QStringLiteral("Argentina")},
    {QStringLiteral("780"), QStringLiteral("Chile")},
    {QStringLiteral("784"), QStringLiteral("Paraguay")},
    {QStringLiteral("785"), QStringLiteral("Peru")},
    {QStringLiteral("786"), QStringLiteral("Ecuador")},
    {QStringLiteral("789-790"), QStringLiteral("Brazil")},
    {QStringLiteral("800-839"), QStringLiteral("Italy, San Marino and Vatican City")},
    {QStringLiteral("840-849"), QStringLiteral("Spain and Andorra")},
    {QStringLiteral("850"), QStringLiteral("Cuba")},
    {QStringLiteral("858"), QStringLiteral("Slovakia")},
    {QStringLiteral("859"), QStringLiteral("Czech Republic")},
    {QStringLiteral("860"), QStringLiteral("Serbia")},
    {QStringLiteral("865"), QStringLiteral("Mongolia")},
    {QStringLiteral("867"), QStringLiteral("North Korea")},
    {QStringLiteral("868-869"), QStringLiteral("Turkey")},
    {QStringLiteral("870-879"), QStringLiteral("Netherlands")},
    {QStringLiteral("880"), QStringLiteral("South Korea")},
    {QStringLiteral("884"), QStringLiteral("Cambodia")},
    {QStringLiteral("885"), QStringLiteral("Thailand")},
    {QStringLiteral("888"), QStringLiteral("Singapore")},
    {QStringLiteral("890"), QStringLiteral("India")},
    {QStringLiteral("893"), QStringLiteral("Vietnam")},
    {QStringLiteral("896"), QStringLiteral("Pakistan")},
    {QStringLiteral("899"), QStringLiteral("Indonesia")},
    {QStringLiteral("900-919"), QStringLiteral("Austria")},
    {QStringLiteral("930-939"), QStringLiteral("Australia")},
    {QStringLiteral("940-949"), QStringLiteral("New Zealand")},
    {QStringLiteral("950"), QStringLiteral("GS1 Global Office: Special applications")},
    {QStringLiteral("951"), QStringLiteral("EPCglobal: Special applications")},
    {QStringLiteral("955"), QStringLiteral("Malaysia")},
    {QStringLiteral("958"), QStringLiteral("Macau")},
};

// Each country with the ISO 3166-1 code of its flag.
const std::pair<QString, QString> flagRows[] = {
    {QStringLiteral("United States"), QStringLiteral("US")},
    {QStringLiteral("Canada"), QStringLiteral("CA")},
    {QStringLiteral("France"), QStringLiteral("FR")},
    {QStringLiteral("Monaco"), QStringLiteral("MC")},
    {QStringLiteral("Bulgaria"), QStringLiteral("BG")},
    {QStringLiteral("Slovenia"), QStringLiteral("SI")},
    {QStringLiteral("Croatia"), QStringLiteral("HR")},
    {QStringLiteral("Bosnia and Herzegovina"), QStringLiteral("BA")},
    {QStringLiteral("Montenegro"), QStringLiteral("ME")},
    {QStringLiteral("Germany"), QStringLiteral("DE")},
    {QStringLiteral("Japan"), QStringLiteral("JP")},
    {QStringLiteral("Russia"), QStringLiteral("RU")},
    {QStringLiteral("Morocco"), QStringLiteral("MA")},
    {QStringLiteral("Kyrgyzstan"), QStringLiteral("KG")},
    {QStringLiteral("Taiwan"), QStringLiteral("TW")},
    {QStringLiteral("Estonia"), QStringLiteral("EE")},
    {QStringLiteral("Latvia"), QStringLiteral("LV")},
    {QStringLiteral("Azerbaijan"), QStringLiteral("AZ")},
    {QStringLiteral("Lithuania"), QStringLiteral("LT")},
    {QStringLiteral("Uzbekistan"), QStringLiteral("UZ")},
    {QStringLiteral("Sri Lanka"), QStringLiteral("LK")},
    {QStringLiteral("Philippines"), QStringLiteral("PH")},
    {QStringLiteral("Belarus"), QStringLiteral("BY")},
    {QStringLiteral("Ukraine"), QStringLiteral("UA")},
    {QStringLiteral("Moldova"), QStringLiteral("MD")},
    {QStringLiteral("Armenia"), QStringLiteral("AM")},
    {QStringLiteral("Georgia"), QStringLiteral("GE")},
    {QStringLiteral("Kazakhstan"), QStringLiteral("KZ")},
    {QStringLiteral("Tajikistan"), QStringLiteral("TJ")},
    {QStringLiteral("Hong Kong"), QStringLiteral("HK")},
    {QStringLiteral("United Kingdom"), QStringLiteral("GB")},
    {QStringLiteral("Greece"), QStringLiteral("GR")},
    {QStringLiteral("Lebanon"), QStringLiteral("LB")},
    {QStringLiteral("Cyprus"), QStringLiteral("CY")},
    {QStringLiteral("Albania"), QStringLiteral("AL")},
    {QStringLiteral("Macedonia"), QStringLiteral("MK")},
    {QStringLiteral("Malta"), QStringLiteral("MT")},
    {QStringLiteral("Ireland"), QStringLiteral("IE")},
    {QStringLiteral("Belgium"), QStringLiteral("BE")},
    {QStringLiteral("Luxembourg"), QStringLiteral("LU")},
    {QStringLiteral("Portugal"), QStringLiteral("PT")},
    {QStringLiteral("Iceland"), QStringLiteral("IS")},
    {QStringLiteral("Denmark"), QStringLiteral("DK")},
    {QStringLiteral("Faroe Islands"), QStringLiteral("FO")},
    {QStringLiteral("Greenland"), QStringLiteral("GL")},
    {QStringLiteral("Poland"), QStringLiteral("PL")},
    {QStringLiteral("Romania"), QStringLiteral("RO")},
    {QStringLiteral("Hungary"), QStringLiteral("HU")},
    {QStringLiteral("South Africa"), QStringLiteral("ZA")},
    {QStringLiteral("Ghana"), QStringLiteral("GH")},
    {QStringLiteral("Senegal"), QStringLiteral("SN")},
    {QStringLiteral("Bahrain"), QStringLiteral("BH")},
    {QStringLiteral("Mauritius"), QStringLiteral("MU")},
    {QStringLiteral("Algeria"), QStringLiteral("DZ")},
    {QStringLiteral("Nigeria"), QStringLiteral("NG")},
    {QStringLiteral("Kenya"), QStringLiteral("KE")},
    {QStringLiteral("Côte d’Ivoire"), QStringLiteral("CI")},
    {QStringLiteral("Tunisia"), QStringLiteral("TN")},
    {QStringLiteral("Syria"), QStringLiteral("SY")},
    {QStringLiteral("Egypt"), QStringLiteral("EG")},
    {QStringLiteral("Libya"), QStringLiteral("LY")},
    {QStringLiteral("Jordan"), QStringLiteral("JO")},
    {QStringLiteral("Iran"), QStringLiteral("IR")},
    {QStringLiteral("Kuwait"), QStringLiteral("KW")},
    {QStringLiteral("Saudi Arabia"), QStringLiteral("SA")},
    {QStringLiteral("United Arab Emirates"), QStringLiteral("AE")},
    {QStringLiteral("Finland"), QStringLiteral("FI")},
    {QStringLiteral("China"), QStringLiteral("CN")},
    {QStringLiteral("Norway"), QStringLiteral("NO")},
    {QStringLiteral("Israel"), QStringLiteral("IL")},
    {QStringLiteral("Sweden"), QStringLiteral("SE")},
    {QStringLiteral("Guatemala"), QStringLiteral("GT")},
    {QStringLiteral("El Salvador"), QStringLiteral("SV")},
    {QStringLiteral("Honduras"), QStringLiteral("HN")},
    {QStringLiteral("Nicaragua"), QStringLiteral("NI")},
    {QStringLiteral("Costa Rica"), QStringLiteral("CR")},
    {QStringLiteral("Panama"), QStringLiteral("PA")},
    {QStringLiteral("Dominican Republic"), QStringLiteral("DO")},
    {QStringLiteral("Mexico"), QStringLiteral("MX")},
    {QStringLiteral("Venezuela"), QStringLiteral("VE")},
    {QStringLiteral("Switzerland"), QStringLiteral("CH")},
    {QStringLiteral("Liechtenstein"), QStringLiteral("LI")},
    {QStringLiteral("Colombia"), QStringLiteral("CO")},
    {QStringLiteral("Uruguay"), QStringLiteral("UY")},
    {QStringLiteral("Peru"), QStringLiteral("PE")},
    {QStringLiteral("Bolivia"), QStringLiteral("BO")},
    {QStringLiteral("Argentina"), QStringLiteral("AR")},
    {QStringLiteral("Chile"), QStringLiteral("CL")},
    {QStringLiteral("Paraguay"), QStringLiteral("PY")},
    {QStringLiteral("Ecuador"), QStringLiteral("EC")},
    {QStringLiteral("Brazil"), QStringLiteral("BR")},
    {QStringLiteral("Italy"), QStringLiteral("IT")},
    {QStringLiteral("San Marino"), QStringLiteral("SM")},
    {QStringLiteral("Vatican City"), QStringLiteral("VA")},
    {QStringLiteral("Spain"), QStringLiteral("ES")},
    {QStringLiteral("Andorra"), QStringLiteral("AD")},
    {QStringLiteral("Cuba"), QStringLiteral("CU")},
    {QStringLiteral("Slovakia"), QStringLiteral("SK")},
    {QStringLiteral("Czech Republic"), QStringLiteral("CZ")},
    {QStringLiteral("Serbia"), QStringLiteral("RS")},
    {QStringLiteral("Mongolia"), QStringLiteral("MN")},
    {QStringLiteral("North Korea"), QStringLiteral("KP")},
    {QStringLiteral("Turkey"), QStringLiteral("TR")},
    {QStringLiteral("Netherlands"), QStringLiteral("NL")},
    {QStringLiteral("South Korea"), QStringLiteral("KR")},
    {QStringLiteral("Cambodia"), QStringLiteral("KH")},
    {QStringLiteral("Thailand"), QStringLiteral("TH")},
    {QStringLiteral("Singapore"), QStringLiteral("SG")},
    {QStringLiteral("India"), QStringLiteral("IN")},
    {QStringLiteral("Vietnam"), QStringLiteral("VN")},
    {QStringLiteral("Pakistan"), QStringLiteral("PK")},
    {QStringLiteral("Indonesia"), QStringLiteral("ID")},
    {QStringLiteral("Austria"), QStringLiteral("AT")},
    {QStringLiteral("Australia"), QStringLiteral("AU")},
    {QStringLiteral("New Zealand"), QStringLiteral("NZ")},
    {QStringLiteral("Malaysia"), QStringLiteral("MY")},
    {QStringLiteral("Macau"), QStringLiteral("MO")},
};

// The first `count` user-perceived characters of `text` (all of it when shorter).
QString leadingCharacters(const QString &text, int count)
{
    // Grapheme boundaries keep a base letter with its combining marks, and a surrogate pair,
    // together, so a count of 3 may take more than 3 code units.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    // end is measured in UTF-16 code units, the unit that text.left() takes.
    qsizetype end = 0;
    // Stops once the whole text is taken: for "40" with count 3 the loop ends after two boundaries
    // and returns "40".
    for (int i = 0; i < count && end < text.size(); ++i) {
        const qsizetype next = boundaries.toNextBoundary();
        // toNextBoundary reports -1 past the last boundary; end then keeps the last boundary
        // found.
        if (next < 0)
            break;
        end = next;
    }
    // For "4006381333931" and count 3 this is "400"; an empty text skips the loop and gives an
    // empty result.
    return text.left(end);
}

} // namespace

// Fills both lookups once per instance; the region keys are the range texts exactly as written,
// such as "300-379" or "380", and are split again on each regionName call.
Country::Country()
{
    // Several prefixes share a region name: "775" and "785" both give Peru, and "450-459" and
    // "490-499" both give Japan.
    for (const auto &[prefix, region] : regionRows)
        m_barcodeCountryCodes.insert(prefix, region);
    // Flag strings are built here once, so flag() only looks them up.
    for (const auto &[name, isoCode] : flagRows)
        m_countryFlagEmojis.insert(name, flagEmoji(isoCode));
}

// Returns the one instance every caller shares; the tables become lookups only on the first call.
const Country &Country::shared()
{
    // A function-local static is built on first use and only once, even when several threads reach
    // it at the same time, and being const it is never changed afterwards.
    static const Country country;
    return country;
}

// Returns the region whose range holds the barcode's first three characters, compared as text, or
// nullopt when no range does.
std::optional<QString> Country::regionName(const QString &barcode) const
{
    // Three grapheme clusters, not bytes or digits: a barcode shorter than three gives its whole
    // text, which then compares as the text it is.
    const QString prefix = leadingCharacters(barcode, 3);
    // Each range is tried until one holds the prefix.
    for (auto it = m_barcodeCountryCodes.cbegin(); it != m_barcodeCountryCodes.cend(); ++it) {
        // A single code such as "380" gives one end, so first and last are equal and only that
        // exact prefix matches; a range gives its two ends.
        const QStringList ends = it.key().split(u'-', Qt::SkipEmptyParts);
        if (ends.isEmpty())
            continue;
        // Text order, not numeric: a shorter prefix sorts before every longer one it begins, so a
        // two-digit code such as "12" falls into "100-139".
        if (ends.constFirst() <= prefix && prefix <= ends.constLast())
            return it.value();
    }
    // Worked cases: "3017620422003" takes "301" into "300-379" (France and Monaco). "150" lies in
    // the 140-199 gap, an empty barcode sorts before "000", and a prefix starting with a letter
    // sorts after every digit, so all three end here.
    return std::nullopt;
}

// Three cases: a flag name, kept whole; a region joined with ", " and " and ", split into its
// countries; anything else, split at " and " and passed on even when no piece is a flag name, as
// "United States drugs (National Drug Code)" is.
QStringList Country::countryNames(const QString &region) const
{
    // Some countries hold " and " in their own name, so a name of the flag table is never split; the
    // regions that list several countries join them with ", " and a final " and ".
    if (m_countryFlagEmojis.contains(region))
        return {region};
    // Pieces are added in the region's order, so "Italy, San Marino and Vatican City" gives Italy,
    // San Marino, Vatican City.
    QStringList names;
    // Splits at ", " first: "Denmark, Faroe Islands and Greenland" gives "Denmark", kept whole as
    // a flag name, and "Faroe Islands and Greenland", which is not one.
    for (const QString &piece : region.split(QStringLiteral(", "))) {
        // A piece that is not a flag name is split at each " and ": "Faroe Islands and Greenland"
        // becomes "Faroe Islands" and "Greenland", and "Belgium and Luxembourg" becomes its two
        // countries.
        if (m_countryFlagEmojis.contains(piece))
            names.append(piece);
        else
            names.append(piece.split(QStringLiteral(" and ")));
    }
    // Names need not have a flag: "Restricted distribution" comes back as one name, for which
    // flag() gives nullopt.
    return names;
}

// Returns the flag string built at construction, or nullopt for a name outside the flag table,
// such as a region name like "Restricted distribution" or the joined "United States and Canada".
std::optional<QString> Country::flag(const QString &countryName) const
{
    // Lookup is by exact, case-sensitive name, so "france" or "France " finds nothing.
    const auto it = m_countryFlagEmojis.constFind(countryName);
    if (it == m_countryFlagEmojis.cend())
        return std::nullopt;
    return it.value();
}

// Builds the flag for a two-letter ISO 3166-1 code by turning each letter into its regional
// indicator symbol: "FR" gives U+1F1EB U+1F1F7.
QString Country::flagEmoji(QStringView isoCode)
{
    // Regional indicator symbol letter A is U+1F1E6; a pair of them is drawn as the country's flag.
    constexpr char32_t regionalIndicatorA = 0x1F1E6;
    // Each letter adds one symbol outside the Basic Multilingual Plane, so a two-letter code gives
    // four UTF-16 code units.
    QString emoji;
    // Takes the code as given; every code in the flag table holds two letters, so every stored
    // flag is two symbols.
    for (const QChar letter : isoCode) {
        // Letters are raised to upper case first, so "fr" and "FR" give the same flag; 'F' is 5
        // past 'A'.
        const char32_t offset = letter.toUpper().unicode() - u'A';
        // 'F' gives U+1F1EB and 'R' gives U+1F1F7; fromUcs4 writes each as a surrogate pair.
        const char32_t indicator[] = {regionalIndicatorA + offset};
        emoji.append(QString::fromUcs4(indicator, 1));
    }
    return emoji;
}

} // namespace ostrel
