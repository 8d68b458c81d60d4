/*
 * Checks that ThemeWatcher follows only the ProductViewModel it currently has. Each switch of
 * model emits productViewModelChanged and then themeChanged, and only the current model's colour
 * changes emit themeChanged. Without a model it reports Black but counts no colour as selected.
 */
#include "product/ThemeWatcher.h"

#include "FixtureProducts.h"

#include "data/ProductViewModel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(ThemeWatcherTest, FollowsOnlyTheViewModelItIsGiven)
{
    QTemporaryDir firstFolder;
    QTemporaryDir secondFolder;
    ASSERT_TRUE(firstFolder.isValid() && secondFolder.isValid());
    fixtures::FixtureStore first(firstFolder.path(), {});
    fixtures::FixtureStore second(secondFolder.path(), {});

    ThemeWatcher watcher;
    QStringList events;
    QObject::connect(
        &watcher, &ThemeWatcher::productViewModelChanged, [&events] { events.append(QStringLiteral("model")); });
    QObject::connect(&watcher, &ThemeWatcher::themeChanged, [&events] { events.append(QStringLiteral("theme")); });

    // Without a view model: the theme a fresh installation starts with, but no theme counts as selected.
    EXPECT_EQ(watcher.selectedColor(), GradientColor::Black);
    EXPECT_FALSE(watcher.isSelected(GradientColor::Black));

    watcher.setProductViewModel(&first.productViewModel());
    // Giving the same model again adds no events: "model, theme" come from the first call and the
    // last "theme" from the Yellow change.
    watcher.setProductViewModel(&first.productViewModel());
    first.productViewModel().setSelectedColor(GradientColor::Yellow);
    EXPECT_EQ(events.join(u", ").toStdString(), "model, theme, theme");
    EXPECT_EQ(watcher.selectedColor(), GradientColor::Yellow);
    EXPECT_TRUE(watcher.isSelected(GradientColor::Yellow));

    // The view model it was given before no longer speaks for the section.
    events.clear();
    watcher.setProductViewModel(&second.productViewModel());
    // The former model's change adds no event; the expected list holds only the switch and the
    // Blue change.
    first.productViewModel().setSelectedColor(GradientColor::White);
    second.productViewModel().setSelectedColor(GradientColor::Blue);
    EXPECT_EQ(events.join(u", ").toStdString(), "model, theme, theme");
    EXPECT_EQ(watcher.selectedColor(), GradientColor::Blue);

    events.clear();
    watcher.setProductViewModel(nullptr);
    second.productViewModel().setSelectedColor(GradientColor::Purple);
    EXPECT_EQ(events.join(u", ").toStdString(), "model, theme");
    // After the model is dropped, the Purple change is not heard and the colour falls back to
    // Black.
    EXPECT_EQ(watcher.selectedColor(), GradientColor::Black);
}

} // namespace
} // namespace ostrel
