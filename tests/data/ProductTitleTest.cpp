#include "data/ProductTitle.h"

#include <gtest/gtest.h>

#include <optional>

namespace ostrel {
namespace {

struct StoredNameCase
{
    const char *tag;
    std::optional<QString> stored;
    /// Whether a screen titles the product with the stored text itself (else with its placeholder).
    bool shown;
};

void PrintTo(const StoredNameCase &c, std::ostream *out)
{
    *out << c.tag;
}

class ProductTitleName : public ::testing::TestWithParam<StoredNameCase>
{ };

TEST_P(ProductTitleName, ShowsTheStoredNameOnlyWhenItHasSomethingToSee)
{
    const StoredNameCase &c = GetParam();
    const std::optional<QString> name = ProductTitle::name(c.stored);
    if (c.shown)
        EXPECT_EQ(name, c.stored); // verbatim: not trimmed, not unescaped
    else
        EXPECT_EQ(name, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Names, ProductTitleName,
    ::testing::Values(StoredNameCase {"absent", std::nullopt, false},
        StoredNameCase {"empty", QStringLiteral(""), false}, StoredNameCase {"spaces", QStringLiteral("   "), false},
        StoredNameCase {"tabs_and_line_breaks", QStringLiteral("\t\n\r\n \v\f"), false},
        StoredNameCase {"no_break_spaces", QStringLiteral(u"\u00a0\u202f\u00a0"), false},
        // Em, narrow and ideographic spaces, the line and paragraph separators, the next-line control.
        StoredNameCase {"other_unicode_blanks", QStringLiteral(u"\u2003\u2009\u3000\u2028\u2029\u0085"), false},
        StoredNameCase {"plain", QStringLiteral("Oat bar"), true},
        StoredNameCase {"one_character", QStringLiteral("x"), true},
        StoredNameCase {"blanks_around", QStringLiteral(u" \u00a0Oat bar\t\n"), true},
        // Markup is data like any other text: a screen shows it as plain text, so even a lone tag is seen.
        StoredNameCase {"markup", QStringLiteral("<b>Oat</b> &amp; <i>bar</i>"), true},
        StoredNameCase {"markup_alone", QStringLiteral("<br/>"), true},
        StoredNameCase {"beyond_the_basic_plane", QStringLiteral(u"\U0001F955"), true}),
    [](const ::testing::TestParamInfo<StoredNameCase> &info) { return std::string(info.param.tag); });

TEST(ProductTitle, NoProductHasNoName)
{
    EXPECT_EQ(ProductTitle::name(static_cast<const Product *>(nullptr)), std::nullopt);
}

} // namespace
} // namespace ostrel
