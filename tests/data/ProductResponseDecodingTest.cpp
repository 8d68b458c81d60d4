/*
 * Checks how ProductResponse::decode turns a raw answer body into either a ProductResponse or a
 * DecodingError, one case table per reading rule. decodeOk and productWith wrap a snippet of
 * product fields in a found-product answer and fail the test on any error, so most tables vary a
 * single field of the product object and read it back. The tables cover the status value,
 * whole-answer shape errors, the path for a missing product, the flexible text and list readers,
 * label merging, nutrient key preference, and recorded answers from the fixtures folder. Every
 * loop sets SCOPED_TRACE so a failing row names itself.
 */
#include "data/ProductResponse.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

using namespace ostrel;

namespace {

// Decodes an answer that must succeed; fails the test with the error otherwise.
ProductResponse decodeOk(const QByteArray &body)
{
    auto decoded = ProductResponse::decode(body);
    if (const auto *error = std::get_if<DecodingError>(&decoded)) {
        ADD_FAILURE() << "unexpected decoding error: " << error->debugDescription.toStdString();
        // ADD_FAILURE does not stop the test, so an empty response is returned and later
        // expectations fail on its default fields instead of crashing on a bad variant access.
        return {};
    }
    return std::get<ProductResponse>(decoded);
}

// A found product whose object holds exactly `fields` (a JSON object body without braces).
ApiProduct productWith(const QByteArray &fields)
{
    // For example, fields `"brands": "A"` become `{"status": 1, "product": {"brands": "A"}}`;
    // status 1 is what makes the product object be read at all.
    return decodeOk(R"({"status": 1, "product": {)" + fields + "}}").product;
}

// Wrapped in an optional so table rows compare directly with the optional fields of ApiProduct.
std::optional<QString> text(const char *value)
{
    return QString::fromUtf8(value);
}

// list({}) yields a present but empty list, which the tables keep apart from std::nullopt.
std::optional<QStringList> list(std::initializer_list<const char *> values)
{
    QStringList result;
    for (const char *value : values) {
        result.append(QString::fromUtf8(value));
    }
    return result;
}

} // namespace

// Accepted: JSON numbers with an exact integer value, and texts that, once trimmed, hold an
// optional sign and ASCII digits within the qint64 range. Everything else, a missing key included,
// is dataCorrupted at path "status" rather than keyNotFound.
TEST(ProductResponseDecoding, StatusIsAnIntegerOrATextHoldingOne)
{
    const std::string statusError = "Expected an integer or a string convertible to an integer.";
    struct Case
    {
        const char *status; // JSON text of the "status" value, nullptr for a missing key
        std::optional<qint64> expected;
    };
    // The boundary rows pin the range: "9223372036854775807" and "-9223372036854775808" decode,
    // while "9223372036854775808" is one past the maximum and fails. The number 1.0 is accepted,
    // but the text "1.0" is not.
    const Case cases[] = {
        {"1", 1},
        {"0", 0},
        {"-3", -3},
        {"1.0", 1}, // the JSON number 1.0 has an exact integer value
        {R"("1")", 1},
        {R"("  1 \n")", 1},
        {R"("+7")", 7},
        {R"("-0")", 0},
        {R"("9223372036854775807")", std::numeric_limits<qint64>::max()},
        {R"("-9223372036854775808")", std::numeric_limits<qint64>::min()},
        {R"("9223372036854775808")", std::nullopt},
        {"1.5", std::nullopt},
        {"1e300", std::nullopt},
        {R"("1.0")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("+")", std::nullopt},
        {R"("1 2")", std::nullopt},
        {R"("0x10")", std::nullopt},
        {R"("١")", std::nullopt}, // Arabic-Indic digit one: only ASCII digits count
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
        {"{}", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status ? c.status : "(missing)");
        // A valid code and an empty product surround the status so that only the status can fail.
        // The missing-status body drops the product as well and still must fail on status.
        const QByteArray body = c.status ? QByteArray(R"({"status": )") + c.status + R"(, "code": "5", "product": {}})"
                                         : QByteArray(R"({"code": "5"})");
        auto decoded = ProductResponse::decode(body);
        if (c.expected) {
            ASSERT_TRUE(std::holds_alternative<ProductResponse>(decoded));
            EXPECT_EQ(std::get<ProductResponse>(decoded).status, *c.expected);
        } else {
            ASSERT_TRUE(std::holds_alternative<DecodingError>(decoded));
            const DecodingError &error = std::get<DecodingError>(decoded);
            EXPECT_EQ(error.kind, DecodingError::Kind::dataCorrupted);
            EXPECT_EQ(error.codingPath, QStringList {QStringLiteral("status")});
            EXPECT_EQ(error.debugDescription.toStdString(), statusError);
        }
    }
}

TEST(ProductResponseDecoding, WholeAnswerFailsOnlyForItsRequiredShape)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        DecodingError::Kind kind;
        const char *expectedType;
        const char *localized;
    };
    // keyNotFound and valueNotFound give the "missing" wording. Every other kind gives the
    // "correct format" wording.
    const char *formatText = "The data couldn't be read because it isn't in the correct format.";
    const char *missingText = "The data couldn't be read because it is missing.";
    // Bodies that are not JSON at all report dataCorrupted with an empty expectedType. Valid JSON
    // with a wrong container reports the type that was expected there. The last row gives status
    // as text to show that a text status still leads into reading the product.
    const Case cases[] = {
        {"empty body", "", DecodingError::Kind::dataCorrupted, "", formatText},
        {"HTML page", "<html>Service unavailable</html>", DecodingError::Kind::dataCorrupted, "", formatText},
        {"truncated", R"({"status": 1, "product": {"code": "1)", DecodingError::Kind::dataCorrupted, "", formatText},
        {"top-level array", R"([{"status": 1}])", DecodingError::Kind::typeMismatch, "ProductResponse", formatText},
        {"product missing", R"({"status": 1})", DecodingError::Kind::keyNotFound, "ApiProduct", missingText},
        {"product null", R"({"status": 1, "product": null})", DecodingError::Kind::valueNotFound, "ApiProduct",
            missingText},
        {"product text", R"({"status": 1, "product": "x"})", DecodingError::Kind::typeMismatch, "ApiProduct",
            formatText},
        {"nutriments array", R"({"status": 1, "product": {"nutriments": []}})", DecodingError::Kind::typeMismatch,
            "ApiNutriments", formatText},
        {"nutriments number", R"({"status": "1", "product": {"nutriments": 3}})", DecodingError::Kind::typeMismatch,
            "ApiNutriments", formatText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = ProductResponse::decode(c.body);
        ASSERT_TRUE(std::holds_alternative<DecodingError>(decoded));
        const DecodingError &error = std::get<DecodingError>(decoded);
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.expectedType.toStdString(), c.expectedType);
        EXPECT_EQ(error.localizedDescription().toStdString(), c.localized);
        // The localized text is coarse, so a non-empty debug text is what tells these failures
        // apart.
        EXPECT_FALSE(error.debugDescription.isEmpty());
    }
}

// When the status is anything but 1 (here 0 and "2"), the product is a default ApiProduct holding
// only the top-level code, trimmed, or a number turned into text. Without a code it stays an empty
// QString.
TEST(ProductResponseDecoding, MissingProductKeepsOnlyTheTopLevelCode)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        QString code;
    };
    const Case cases[] = {
        {"code text", R"({"status": 0, "code": " 4006381333931 ", "product": {"product_name": "X"}})",
            QStringLiteral("4006381333931")},
        {"code number", R"({"status": 0, "code": 4006381333931})", QStringLiteral("4006381333931")},
        {"no code", R"({"status": 0})", QString()},
        // "product" is not read for a missing product, however malformed.
        {"malformed product", R"({"status": 0, "code": "1", "product": [1, {"nutriments": []}]})", QStringLiteral("1")},
        {"other status, null product", R"({"status": "2", "code": "9", "product": null})", QStringLiteral("9")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProductResponse response = decodeOk(c.body);
        ApiProduct expected;
        expected.code = c.code;
        // Comparing the whole ApiProduct proves no other field was filled from the product object.
        EXPECT_EQ(response.product, expected);
    }
}

TEST(ProductResponseDecoding, FlexibleStringReadsTextNumbersAndStringArrays)
{
    struct Case
    {
        const char *json; // the value of "brands"
        std::optional<QString> expected;
    };
    // Text is trimmed, Unicode blanks included, and blank text becomes nullopt. Numbers keep their
    // text, even integers past double precision. Arrays of strings are trimmed, lose their blanks
    // and are joined with ", ", so ["A", "  ", " B "] gives "A, B". Mixed arrays, objects,
    // booleans and null give nullopt.
    const Case cases[] = {
        {R"("  Alpro \n")", text("Alpro")},
        {R"("   ")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("\u00a0\u2003")", std::nullopt}, // Unicode blanks are trimmed as well
        {"12", text("12")},
        {"-4", text("-4")},
        {"3.5", text("3.5")},
        {"0.1", text("0.1")},
        {"9007199254740993", text("9007199254740993")}, // beyond double precision, kept exact
        {R"(["A", "  ", " B "])", text("A, B")},
        {R"(["", " "])", std::nullopt},
        {"[]", std::nullopt},
        {R"(["A", 1])", std::nullopt}, // not an array of strings
        {R"({"name": "A"})", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(productWith(QByteArray(R"("brands": )") + c.json).brands, c.expected);
    }
    // A missing key reads as nullopt too.
    EXPECT_EQ(productWith(R"("product_name": "X")").brands, std::nullopt);

    // A fraction's text must read back to the very same number.
    const ApiProduct odd = productWith(R"("brands": 1.2345678901234567e-7)");
    ASSERT_TRUE(odd.brands.has_value());
    EXPECT_EQ(odd.brands->toDouble(), 1.2345678901234567e-7);
}

TEST(ProductResponseDecoding, FlexibleStringListSplitsTextAndKeepsEmptyArrays)
{
    struct Case
    {
        const char *json; // the value of "additives_tags"
        std::optional<QStringList> expected;
    };
    // Arrays are kept even when every entry is blank, giving an empty list. Text is split on
    // commas and semicolons, and the pieces are trimmed with empties dropped, so "a,,b;;c" gives
    // a, b, c. Text with no pieces gives nullopt, and one non-string entry rejects the whole
    // array.
    const Case cases[] = {
        {R"(["en:e330", " en:e322 ", ""])", list({"en:e330", "en:e322"})},
        {"[]", list({})},
        {R"(["  "])", list({})},
        {R"("en:e330, en:e322;en:e471 ,en:e160c")", list({"en:e330", "en:e322", "en:e471", "en:e160c"})},
        {R"("a,,b;;c")", list({"a", "b", "c"})},
        {R"(" , ;  ; ")", std::nullopt},
        {R"("")", std::nullopt},
        {R"(["a", null])", std::nullopt},
        {"42", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(productWith(QByteArray(R"("additives_tags": )") + c.json).additives_tags, c.expected);
    }
}

TEST(ProductResponseDecoding, LabelsMergeLabelsThenTagsWithoutRepeats)
{
    struct Case
    {
        const char *name;
        QByteArray fields;
        std::optional<QStringList> labels;
        std::optional<QStringList> labelsTags;
    };
    // labels come first in their own order, then each labels_tags entry not yet present. In
    // "overlap", vegan and organic come from labels and only fair-trade is added from the tags.
    // Repeats are compared case-sensitively, so "Vegan" and "vegan" both stay. labels stays
    // nullopt when neither source has an entry, even while labels_tags is an empty list.
    const Case cases[] = {
        {"overlap", R"("labels": "en:vegan, en:organic", "labels_tags": ["en:organic", "en:vegan", "en:fair-trade"])",
            list({"en:vegan", "en:organic", "en:fair-trade"}), list({"en:organic", "en:vegan", "en:fair-trade"})},
        {"neither", R"("code": "1")", std::nullopt, std::nullopt},
        {"only tags", R"("labels_tags": ["en:vegan"])", list({"en:vegan"}), list({"en:vegan"})},
        {"empty both", R"("labels": "", "labels_tags": [])", std::nullopt, list({})},
        {"case kept apart", R"("labels": ["Vegan", "vegan", "Vegan"])", list({"Vegan", "vegan"}), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ApiProduct product = productWith(c.fields);
        EXPECT_EQ(product.labels, c.labels);
        EXPECT_EQ(product.labels_tags, c.labelsTags);
    }
}

TEST(ProductResponseDecoding, NutrientTakesTheFirstKeyHoldingAFiniteNumber)
{
    using Field = std::optional<double> ApiNutriments::*;
    struct Case
    {
        const char *nutriments; // body of the "nutriments" object
        Field field;
        std::optional<double> expected;
    };
    // Each field tries its own ordered keys and takes the first one holding a finite number. Text
    // numbers are trimmed and accept a comma decimal ("250,5" gives 250.5), exponents, a plus sign
    // and hex floats ("0x1p3" gives 8). Text such as "1,234.5", "12 g", "nan", "1e999" or a
    // trailing NUL is unreadable, and the next key is tried. The later rows pin parts of the key
    // orders: "energy-kcal" is preferred over "energy-kcal_100g", and "proteins" or "energy_kcal"
    // alone are never read.
    const Case cases[] = {
        {R"("sugars_100g": 4.5)", &ApiNutriments::sugars, 4.5},
        {R"("sugars_100g": 3)", &ApiNutriments::sugars, 3},
        {R"("sugars_100g": " 250,5 ")", &ApiNutriments::sugars, 250.5},
        {R"("sugars_100g": "1e2")", &ApiNutriments::sugars, 100},
        {R"("sugars_100g": "+0.5")", &ApiNutriments::sugars, 0.5},
        {R"("sugars_100g": "0x1p3")", &ApiNutriments::sugars, 8},
        {R"("sugars_100g": "1,234.5", "sugars_prepared_100g": 7)", &ApiNutriments::sugars, 7},
        {R"("sugars_100g": "", "sugars_prepared_100g": "2")", &ApiNutriments::sugars, 2},
        {R"("sugars_100g": "traces", "sugars_prepared_100g": 3)", &ApiNutriments::sugars, 3},
        {R"("sugars_100g": "12 g")", &ApiNutriments::sugars, std::nullopt},
        {R"("sugars_100g": null, "sugars_prepared": 1)", &ApiNutriments::sugars, 1},
        {R"("sugars_100g": true, "sugars_prepared": [1])", &ApiNutriments::sugars, std::nullopt},
        // Non-finite texts are unreadable: the next key is tried.
        {R"("salt_100g": "nan", "salt_prepared_100g": 0.2)", &ApiNutriments::salt, 0.2},
        {R"("salt_100g": "inf", "salt_prepared_100g": "-Infinity", "salt_prepared": "1")", &ApiNutriments::salt, 1},
        {R"("salt_100g": "1e999")", &ApiNutriments::salt, std::nullopt},
        {R"("salt_100g": "5\u0000")", &ApiNutriments::salt, std::nullopt},
        // Preference order between keys, and keys that are never read.
        {R"("energy-kcal_100g": 2, "energy-kcal": 1)", &ApiNutriments::energy_kcal, 1},
        {R"("energy-kcal_prepared": 4, "energy-kcal_prepared_100g": 3)", &ApiNutriments::energy_kcal, 3},
        {R"("energy_kcal": 9, "energy-kcal_value": 9)", &ApiNutriments::energy_kcal, std::nullopt},
        {R"("proteins": 6.3)", &ApiNutriments::proteins, std::nullopt},
        {R"("saturated-fat": 1, "saturated-fat_prepared": 2)", &ApiNutriments::saturated_fat, 2},
        {R"("alcohol": "4,8", "alcohol_100g": 5)", &ApiNutriments::alcohol, 4.8},
        {R"("fiber_prepared": 1, "fiber_100g": 2)", &ApiNutriments::fiber, 2},
        {R"("carbohydrates_prepared_100g": 11)", &ApiNutriments::carbohydrates, 11},
        {R"("fat_100g": 0)", &ApiNutriments::fat, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nutriments);
        const ApiProduct product = productWith(QByteArray(R"("nutriments": {)") + c.nutriments + "}");
        ASSERT_TRUE(product.nutriments.has_value());
        // ASSERT above guarantees the nutriments object exists before it is dereferenced here.
        EXPECT_EQ((*product.nutriments).*c.field, c.expected);
    }
}

// A null or missing nutriments key gives nullopt, but an empty object gives a present
// ApiNutriments with every field absent.
TEST(ProductResponseDecoding, NullOrEmptyNutrimentsGiveAbsentValues)
{
    EXPECT_EQ(productWith(R"("nutriments": null)").nutriments, std::nullopt);
    EXPECT_EQ(productWith(R"("code": "1")").nutriments, std::nullopt);
    EXPECT_EQ(productWith(R"("nutriments": {})").nutriments, ApiNutriments {});
}

TEST(ProductResponseDecoding, RecordedAnswersDecodeCompletely)
{
    // Every recorded answer must decode with status 1, a product name, and a code equal to its
    // file name without ".json".
    const QDir dir(QStringLiteral(OSTREL_FIXTURES_DIR "/off"));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    // Without this check an empty or misplaced fixtures folder would let the loop pass having
    // checked nothing.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        QFile input(dir.filePath(file));
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        const ProductResponse response = decodeOk(input.readAll());
        EXPECT_EQ(response.status, 1);
        EXPECT_EQ(response.product.code + QStringLiteral(".json"), file);
        EXPECT_TRUE(response.product.product_name.has_value());
    }

    // One answer in detail: every kind of reader meets real data here.
    QFile chips(dir.filePath(QStringLiteral("3168930007432.json")));
    ASSERT_TRUE(chips.open(QIODevice::ReadOnly));
    const ApiProduct p = decodeOk(chips.readAll()).product;
    EXPECT_EQ(p.product_name, text("Chips barbecue"));
    EXPECT_EQ(p.brands, text("Lay's"));
    EXPECT_EQ(p.additives_tags, list({"en:e160c", "en:e296", "en:e330", "en:e621"}));
    ASSERT_TRUE(p.nutriments.has_value());
    EXPECT_EQ(p.nutriments->energy_kcal, 532);
    EXPECT_EQ(p.nutriments->fat, 32);
    // Doubles are compared exactly, so the decoded salt must equal the literal 1.3 bit for bit.
    EXPECT_EQ(p.nutriments->salt, 1.3);
    ASSERT_TRUE(p.labels.has_value());
    // The labels text comes first in the merge, so its first entry is the free-text label, while
    // tag forms such as "en:no-preservatives" appear later in the list.
    EXPECT_EQ(p.labels->first(), QStringLiteral("Sans colorants artificiels"));
    EXPECT_TRUE(p.labels->contains(QStringLiteral("en:no-preservatives")));
}
