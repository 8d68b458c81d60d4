#include "engine/IngredientChecker.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

QString coral(const char *piece)
{
    return QStringLiteral(R"(<span style="background-color: lightcoral">)") + QString::fromUtf8(piece)
        + QStringLiteral("</span>");
}

QString blue(const char *piece)
{
    return QStringLiteral(R"(<span style="background-color: lightblue">)") + QString::fromUtf8(piece)
        + QStringLiteral("</span>");
}

QString yellow(const char *piece)
{
    return QStringLiteral(R"(<span style="background-color: lightyellow">)") + QString::fromUtf8(piece)
        + QStringLiteral("</span>");
}

QString plain(const char *piece)
{
    return QString::fromUtf8(piece);
}

struct HighlightCase
{
    const char *text;
    QStringList pieces; // joined with ", " for the expected text
};

// Highlights each case's text with the compiled-in list.
template <std::size_t N>
void expectHighlighted(const HighlightCase (&cases)[N])
{
    const AdditiveChecker checker;
    const IngredientChecker highlighter(IngredientChecker::gmoIngredientList());
    for (const HighlightCase &c : cases)
        EXPECT_EQ(highlighter.highlightedIngredientsHTML(QString::fromUtf8(c.text), checker), c.pieces.join(", "))
            << c.text;
}

TEST(IngredientCheckerHighlight, ColoursTheFoundWordsInsideTheirPieces)
{
    const HighlightCase cases[] = {
        {"Sugar, Milk, Soy lecithin, E471", {plain("Sugar"), blue("Milk"), coral("Soy lecithin"), yellow("E471")}},
        {"Zucker, Milch", {plain("Zucker"), blue("Milch")}},
        // Greek in capitals: the final Σ is the keyword's ς.
        {"ΖΆΧΑΡΗ, ΚΡΈΑΣ, ΛΊΠΟΣ", {plain("ΖΆΧΑΡΗ"), blue("ΚΡΈΑΣ"), blue("ΛΊΠΟΣ")}},
        // The words the reading found, wherever they stand in their piece; a keyword of several words
        // whole; wine is only a warning.
        {"Butter (25%), butter oil, whole milk powder, cod (20%), egg yolk., red wine (12%)",
            {blue("Butter") + " (25%)", blue("butter") + " oil", "whole " + blue("milk") + " powder",
                blue("cod") + " (20%)", blue("egg yolk") + ".", "red " + yellow("wine") + " (12%)"}},
        // A cross-contact statement is one warning and leaves the ingredient before it its own flag.
        {"sugar, sunflower lecithin. May contain traces of milk and egg.",
            {plain("sugar"), "sunflower " + coral("lecithin") + ". " + yellow("May contain traces of milk and egg.")}},
        // An additive code of either table, wherever it stands and however it is written, is coloured as an
        // additive, the whole written code ("E 120"); a number that only holds a code ("E1200") is none, and
        // neither is "e" between numbers or before a quantity.
        {"colour (E120), en:e120", {"colour (" + yellow("E120") + ")", "en:" + yellow("e120")}},
        {"colour (E 120), glaze (E-904), E 472 b, emulsifier (e 471)",
            {"colour (" + yellow("E 120") + ")", "glaze (" + yellow("E-904") + ")", yellow("E 472 b"),
                "emulsifier (" + yellow("e 471") + ")"}},
        {"E1200, E472, E 471 e E 472 b, entre 12 e 120 C, E 120 g",
            {plain("E1200"), plain("E472"), yellow("E 471") + " e " + yellow("E 472 b"), plain("entre 12 e 120 C"),
                plain("E 120 g")}},
        // Names of often genetically modified ingredients, any case, any block, with the words they are in.
        {"CORN SYRUP, maïzena, Lécithine de soja", {coral("CORN SYRUP"), plain("maïzena"), coral("Lécithine de soja")}},
        {"دقيق الذرة, سكر", {coral("دقيق الذرة"), plain("سكر")}},
        // A word holding several names is one mark, and each word of a piece gets its own.
        {"Sojalecithin und Maisstärke (Mais), Cornsojamehl",
            {coral("Sojalecithin") + " und " + coral("Maisstärke") + " (" + coral("Mais") + ")",
                coral("Cornsojamehl")}},
        // Cutting: empty stretches between commas go, blank ones stay empty.
        {"a,,b", {plain("a"), plain("b")}},
        {"a, ,b", {plain("a"), plain(""), plain("b")}},
        {",a,\n milk \n,", {plain("a"), blue("milk")}},
        {"", {}},
        {",,,", {}},
    };
    expectHighlighted(cases);
}

// Composing may change a text's length: "e" with a combining acute composes to one unit (and Qt's own
// lower case of "İ" is two). Positions found in the matching form are mapped back, so the milk powder, and
// only it, is coloured between seventeen of each.
TEST(IngredientCheckerHighlight, MapsPositionsWhereLoweringChangesTheLength)
{
    const QString dottedI(17, QChar(0x0130));
    const QString accents = QStringLiteral("e\u0301").repeated(17);
    const AdditiveChecker checker;
    const IngredientChecker highlighter(IngredientChecker::gmoIngredientList());
    EXPECT_EQ(highlighter.highlightedIngredientsHTML(
                  dottedI + QStringLiteral(", Vollmilchpulver, Zuckerrohrsirup, Zucker, ") + accents, checker),
        QStringList({dottedI, blue("Vollmilchpulver"), plain("Zuckerrohrsirup"), plain("Zucker"), accents}).join(", "));
}

TEST(IngredientCheckerHighlight, EscapesMarkupFromTheTextAfterMatching)
{
    const HighlightCase cases[] = {
        // Markup in a piece must reach the view as text, coloured or not.
        {"Corn <script>alert(1)</script>, <b>bold</b>",
            {coral("Corn") + " &lt;script&gt;alert(1)&lt;/script&gt;", plain("&lt;b&gt;bold&lt;/b&gt;")}},
        {"E120, colour \"E120\" & more", {yellow("E120"), "colour &quot;" + yellow("E120") + "&quot; &amp; more"}},
        // The keyword test sees the text as written, not its escaped form.
        {"milk, <milk>", {blue("milk"), "&lt;" + blue("milk") + "&gt;"}},
        {"Tom & Jerry", {plain("Tom &amp; Jerry")}},
        {"&lt;", {plain("&amp;lt;")}},
    };
    expectHighlighted(cases);
}

TEST(IngredientCheckerHighlight, UsesTheListItWasGiven)
{
    const AdditiveChecker checker;
    // Its own list: "Milk" is now a modified ingredient, and that rule comes
    // before the animal keyword; the empty name never matches.
    const IngredientChecker own({QStringLiteral("Milk"), QString()});
    EXPECT_EQ(own.highlightedIngredientsHTML("milk, Soy lecithin, salt", checker),
        QStringList({coral("milk"), plain("Soy lecithin"), plain("salt")}).join(", "));
    EXPECT_EQ(own.gmoIngredients(), QStringList({QStringLiteral("Milk"), QString()}));

    const IngredientChecker none({});
    EXPECT_EQ(
        none.highlightedIngredientsHTML("Corn, milk", checker), QStringList({plain("Corn"), blue("milk")}).join(", "));
}

TEST(IngredientCheckerList, KeepsEveryEntryInOrder)
{
    const QStringList &names = IngredientChecker::gmoIngredientList();
    ASSERT_EQ(names.size(), 685);
    EXPECT_EQ(names.first(), QStringLiteral("Corn"));
    EXPECT_EQ(names.last(), QStringLiteral("برسيم منخفض اللجنين"));
    EXPECT_EQ(names.at(3), QStringLiteral("Cottonseed oil"));
    EXPECT_EQ(names.at(33), QStringLiteral("Cottonseed oil"));
    EXPECT_EQ(names.count(QStringLiteral("GloFish")), 6);
}

} // namespace
} // namespace ostrel
