#include "product/IngredientsController.h"

#include "FixtureProducts.h"
#include "data/ProductViewModel.h"
#include "platform/Theme.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

const QString coral = QStringLiteral(R"(<span style="background-color: lightcoral">)");
const QString blue = QStringLiteral(R"(<span style="background-color: lightblue">)");
const QString yellow = QStringLiteral(R"(<span style="background-color: lightyellow">)");
const QString close = QStringLiteral("</span>");

// What a rich text shows, as plain text.
QString shownText(const QString &richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

TEST(IngredientsControllerTest, ChipRowsFillGreedily)
{
    // Texts named by their width: "w30" is 30 wide, so its chip is 50 wide.
    const IngredientMarkup::TextWidth width = [](const QString &text) { return text.mid(1).toDouble(); };
    struct Case
    {
        const char *name;
        QStringList pieces;
        qreal limit;
        QList<QStringList> rows;
    };
    const QString w30a = QStringLiteral("w30"), w30b = QStringLiteral("w30.0"), w30c = QStringLiteral("w30.00");
    const Case cases[] = {
        // 0 + 50 - 10 fits, 60 + 50 + 0 = 110 does not, 50 + 50 + 0 = 100 does.
        {"three of 50 in 100", {w30a, w30b, w30c}, 100, {{}, {w30a}, {w30b, w30c}}},
        // 0 + 120 - 10 = 110 > 100: the empty current row is closed too.
        {"one too wide", {QStringLiteral("w100")}, 100, {{}, {}, {QStringLiteral("w100")}}},
        {"one just fitting", {QStringLiteral("w85")}, 100, {{}, {QStringLiteral("w85")}}},
        {"no flagged piece", {}, 100, {{}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IngredientMarkup::computeRows(c.pieces, c.limit, width), c.rows) << c.name;

    EXPECT_EQ(IngredientMarkup::rowWidthFor(0), 260);
    EXPECT_EQ(IngredientMarkup::rowWidthFor(-3), 260);
    EXPECT_EQ(IngredientMarkup::rowWidthFor(300), 260);
    EXPECT_EQ(IngredientMarkup::rowWidthFor(390), 350);
}

TEST(IngredientsControllerTest, PiecesChipsAndRunningTextOfMarkup)
{
    const QString oddSpan = QStringLiteral(R"(<span style="color: red">odd</span>)");
    const QString markup = coral + QStringLiteral("corn &amp; &lt;b&gt;soy&lt;/b&gt;") + close
        + QStringLiteral(", sugar, ") + blue + QStringLiteral("milk") + close + QStringLiteral(",salt, ") + yellow
        + QStringLiteral("E120") + close + QStringLiteral(", ") + oddSpan + QStringLiteral(",  \n") + blue
        + QStringLiteral("whey") + close + QStringLiteral(" ");

    // Trimmed, and only pieces cut at ", " count: ",salt" stays inside the sugar piece's neighbour.
    const QStringList pieces = IngredientMarkup::highlightedPieces(markup);
    ASSERT_EQ(pieces.size(), 5);
    EXPECT_EQ(pieces.at(1), blue + QStringLiteral("milk") + close + QStringLiteral(",salt"));
    EXPECT_EQ(pieces.at(4), blue + QStringLiteral("whey") + close);

    struct Chip
    {
        QString text;
        QColor color;
    };
    auto faint = [](QColor color) {
        color.setAlphaF(0.2F);
        return color;
    };
    const Chip chips[] = {
        {QStringLiteral("corn & <b>soy</b>"), faint(Theme::red())},
        {QStringLiteral("milk,salt"), faint(Theme::blue())},
        {QStringLiteral("E120"), faint(Theme::green())}, // light yellow is shown green
        {QStringLiteral(R"(<span style="color: red">odd)"), faint(Theme::gray())},
        {QStringLiteral("whey"), faint(Theme::blue())},
    };
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(IngredientMarkup::chipText(pieces.at(i)), chips[i].text);
        EXPECT_EQ(IngredientMarkup::highlightColor(IngredientMarkup::highlightOf(pieces.at(i))), chips[i].color);
    }

    // The running text reads as the ingredient text does; the unknown span stays visible, markup and all,
    // and blanks around pieces stay.
    EXPECT_EQ(shownText(IngredientMarkup::runningText(markup)).toStdString(),
        R"(corn & <b>soy</b>, sugar, milk,salt, E120, <span style="color: red">odd</span>,  )"
        "\nwhey ");
    EXPECT_TRUE(IngredientMarkup::runningText(markup).contains(
        QStringLiteral(R"(<span style="background-color: #33007aff">milk,salt</span>)")));
    EXPECT_TRUE(IngredientMarkup::runningText(QString()).isEmpty());
    EXPECT_TRUE(IngredientMarkup::highlightedPieces(QString()).isEmpty());
}

TEST(IngredientsControllerTest, DataShowsLiterallyInBothPlaces)
{
    QTemporaryDir folder;
    fixtures::FixtureStore store(folder.path(), {});
    IngredientsController controller;
    controller.setProductViewModel(&store.productViewModel());
    const QString ingredients
        = QStringLiteral(R"(soy lecithin & <b>salt</b>, corn & <img src="x.png">, milk, sugar &amp; water)");
    controller.setIngredients(ingredients);

    EXPECT_EQ(shownText(controller.runningText()), ingredients);
    QStringList chipTexts;
    for (const QVariant &row : controller.chipRows()) {
        for (const QVariant &chip : row.toList())
            chipTexts.append(chip.toMap().value(QStringLiteral("text")).toString());
    }
    EXPECT_EQ(chipTexts,
        (QStringList {QStringLiteral("soy lecithin & <b>salt</b>"), QStringLiteral(R"(corn & <img src="x.png">)"),
            QStringLiteral("milk")}));

    store.productViewModel().setSelectedColor(GradientColor::Black);
    EXPECT_EQ(controller.textColor(), QColor(Qt::white));
}

TEST(IngredientsControllerTest, RowsFollowTheMeasuredWidth)
{
    IngredientsController controller;
    // Every piece measures 100 (chip 120), whatever its text.
    controller.setTextWidth([](const QString &) { return 100.0; });
    controller.setIngredients(QStringLiteral("milk, eggs, whey, sugar"));
    ASSERT_EQ(IngredientMarkup::highlightedPieces(controller.markup()).size(), 3);

    // Before a width is known rows are 260 wide: two chips (120 + 120 + 10 = 250), then one.
    EXPECT_EQ(controller.rows().size(), 3);
    EXPECT_EQ(controller.rows().at(1).size(), 2);
    int notified = 0;
    QObject::connect(&controller, &IngredientsController::chipRowsChanged, [&notified] { ++notified; });
    controller.setAvailableWidth(180); // 140 wide: one chip a row
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(controller.rows().size(), 4);
    EXPECT_EQ(controller.chipRows().size(), 4);
}

TEST(IngredientsControllerTest, ChipsAreMeasuredByTheTextTheyShow)
{
    IngredientsController controller;
    // Ten points a character: a chip's markup alone would be over 400 points wide.
    controller.setTextWidth([](const QString &text) { return 10.0 * qreal(text.size()); });
    controller.setIngredients(QStringLiteral("milk, eggs, whey, sugar"));
    EXPECT_TRUE(controller.hasFlaggedIngredients());
    controller.setAvailableWidth(340); // rows 300 wide; chips of 60 (40 + 20) 10 apart
    const QList<QStringList> rows = controller.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).size(), 3);

    // A recipe with nothing flagged has no chips, and no heading is to stand over them.
    controller.setIngredients(QStringLiteral("oats, water, salt"));
    EXPECT_FALSE(controller.hasFlaggedIngredients());
    EXPECT_TRUE(controller.rows().constLast().isEmpty());
}

} // namespace
} // namespace ostrel
