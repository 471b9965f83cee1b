// Where this checkout, its build and the program under test are, for the tests that read their
// files. The paths are compiled into one small file that each build generates (test_paths.cpp.in),
// not into the tests themselves, so that a compiler cache shared between clones of the project
// reuses every test's compiled file.
#pragma once

namespace test_paths {

/// The built assets (build/assets).
extern const char* const assets;
/// The checkout, and its tests/ folder.
extern const char* const source_dir;
extern const char* const tests_dir;
/// The built-in logo's source picture, as the build rasterised it.
extern const char* const logo_art_png;
/// The program under test.
extern const char* const program;
/// The advert bridge's Java classes, and the test doubles of its host (today's and an older one).
extern const char* const bridge_classes;
extern const char* const host_classes;
extern const char* const old_host_classes;

}  // namespace test_paths
