// The window's place as a preference: kept whole between runs, and a kept value that makes no
// sense gives a first-run window rather than a broken one.
#include <gtest/gtest.h>

#include <string>

#include "app/window_place.h"
#include "engine/io/data_folder.h"
#include "engine/io/preferences.h"
#include "support/temp_folder.h"

namespace app {
namespace {

// Saves window places through the preferences of a throwaway folder, loads them back and turns
// them into window options. The folder belongs to the fixture, so each test starts with its own,
// and what one test keeps is not seen by another.
class WindowPlace : public ::testing::Test {
protected:
    // A fatal failure here skips the test body; with an empty root, data() would be the relative
    // path "data" under the working directory.
    void SetUp() override { ASSERT_FALSE(root_.path().empty()); }
    std::string data() const { return (root_.path() / "data").string(); }

    TempFolder root_{"window_place"};
};

TEST_F(WindowPlace, APlaceComesBackAsItWasLeftInTheNextRun) {
    const engine::Window::Placement places[] = {
        {120, 80, 1280, 720, false, false},
        {-300, 40, 1000, 600, true, false},  // on a display left of the first
        {0, 0, 1600, 900, true, true},
    };
    for (const engine::Window::Placement& left : places) {
        engine::DataFolder folder(data());
        {
            // The inner scope ends this object before next_run is built on the same folder, which
            // stands in for quitting and starting again.
            engine::Preferences prefs(folder);
            save_window_place(prefs, left);
        }
        engine::Preferences next_run(folder);
        const auto kept = load_window_place(next_run);
        // Fatal, since the lines below dereference kept.
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->x, left.x);
        EXPECT_EQ(kept->y, left.y);
        EXPECT_EQ(kept->width, left.width);
        EXPECT_EQ(kept->height, left.height);
        EXPECT_EQ(kept->maximised, left.maximised);
        EXPECT_EQ(kept->fullscreen, left.fullscreen);

        const engine::Window::Options o = window_options_for(kept);
        EXPECT_EQ(o.x, left.x);
        EXPECT_EQ(o.y, left.y);
        EXPECT_EQ(o.width, left.width);
        EXPECT_EQ(o.height, left.height);
        EXPECT_EQ(o.maximised, left.maximised);
        EXPECT_EQ(o.fullscreen, left.fullscreen);
        EXPECT_FALSE(o.scale_to_display) << "a size the player chose is kept as it is";
    }
}

TEST_F(WindowPlace, NothingOrNonsenseKeptIsAFirstRun) {
    // In order: no entry, an empty one, too few numbers, a word for the width, a size too small, a
    // negative height, an unknown last word.
    const char* kept[] = {
        nullptr, "", "120 80", "120 80 wide 720", "120 80 40 30", "120 80 1280 -720", "120 80 1280 720 sideways"};
    engine::DataFolder folder(data());
    for (const char* value : kept) {
        SCOPED_TRACE(value ? value : "(nothing)");
        engine::Preferences prefs(folder);
        prefs.delete_all();
        // The key must be the one load_window_place reads; under another, each round would pass as
        // "nothing kept" without trying its value.
        if (value) prefs.set_string("window", value);
        EXPECT_FALSE(load_window_place(prefs));
    }
    const engine::Window::Options first = window_options_for(std::nullopt);
    EXPECT_TRUE(first.scale_to_display);
    EXPECT_FALSE(first.x);
    EXPECT_FALSE(first.y);
}

// Smaller than this the kitchen's controls and orders no longer read.
TEST_F(WindowPlace, NoWindowIsSmallerThanAPlayableKitchen) {
    // Handed straight to window_options_for, so the minimum is checked apart from what loading
    // rejects.
    const engine::Window::Placement kept{0, 0, 200, 160, false, false};
    for (const auto& options : {window_options_for(std::nullopt), window_options_for(kept)}) {
        EXPECT_EQ(options.smallest_width, 640);
        EXPECT_EQ(options.smallest_height, 360);
    }
}

}  // namespace
}  // namespace app
