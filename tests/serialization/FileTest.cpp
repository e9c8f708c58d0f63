/*
 * Exercises the path helpers on plain strings and the file operations on real files in a temporary
 * directory. The path tests never touch the disk and accept both kinds of slash. The file tests
 * create their own tree, so they don't depend on each other, and check what is left alone as much
 * as what is changed.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "serialization/FIO.h"
#include "tests/support/TempDirectory.h"

namespace Quarn {
namespace {

TEST(Paths, ComponentsAreTrimmedFromEitherEnd) {
    // Both trims drop Count components from their end, while Component is the one at that position
    // counted from the left. A count that is too large is cut down, so 9 on "a/b/c/d" still leaves
    // "a" or "d". An outer slash is no component, but the gap in "a//b" is an empty one.
    const struct {
        const char* Path;
        int32_t Count;
        const char* RightTrimmed;
        const char* LeftTrimmed;
        const char* Component;
    } cases[] = {
        {"a/b/c/d", 1, "a/b/c/", "b/c/d", "a"},
        {"a\\b/c\\d", 2, "a\\b/", "c\\d", "b"},
        {"/a/b/c/", 1, "/a/b/", "b/c/", "a"},
        {"a/b/c/d", 9, "a", "d", "d"},
        {"a/b/", 9, "a", "", "b"},
        {"a//b/c", 2, "a//", "c", ""},
        {"name", 1, "name", "name", "name"},
        {"/a", 1, "/", "/a", "/a"},
    };
    for (const auto& [path, count, rightTrimmed, leftTrimmed, component] : cases) {
        EXPECT_EQ(FIO::PathTrimRightDirectory(path, count), rightTrimmed) << path;
        EXPECT_EQ(FIO::PathTrimLeftDirectory(path, count), leftTrimmed) << path;
        EXPECT_EQ(FIO::PathTrimToDirectionName(path, count), component) << path;
    }
    EXPECT_THROW(FIO::PathTrimRightDirectory("", 1), IndexError);
}

TEST(Paths, RenamingKnowsTheExtensionFromADotInAFolder) {
    // The first flag appends the name instead of replacing the old one, and the second keeps the
    // extension.
    EXPECT_EQ(FIO::PathRename("d/file.txt", "new", false, true), "d/new.txt");
    EXPECT_EQ(FIO::PathRename("file.txt", "new", false, true), "new.txt");
    EXPECT_EQ(FIO::PathRename("d\\file.txt", "new", false, false), "d\\new");
    EXPECT_EQ(FIO::PathRename("d/file.txt", "2", true, false), "d/file2");
    // The dot belongs to the folder, so there is no extension and the "2" goes to the very end.
    EXPECT_EQ(FIO::PathRename("a.b/c", "2", true, true), "a.b/c2");
    EXPECT_EQ(FIO::RemoveExtension("a.b/c"), "a.b/c");
    EXPECT_EQ(FIO::RemoveExtension("a/c.tar.gz"), "a/c.tar");
}

TEST(Files, SizesTakeTheLargestUnitThatFits) {
    EXPECT_EQ(FIO::FormatSize(1023), "1023Byte");
    EXPECT_EQ(FIO::FormatSize(1536), "1.5KB");
    EXPECT_EQ(FIO::FormatSize(1048576), "1MB");
    // 2 to the power of 51 is 2048 times 2 to the power of 40; with no unit above TB the number
    // just grows.
    EXPECT_EQ(FIO::FormatSize(0x1p51), "2048TB");
}

TEST(Files, ASafePathIsNumberedUntilItIsFree) {
    const Testing::TempDirectory directory;
    const std::string path = directory.Write("d/x.txt", "");
    directory.Write("d/x_1.txt", "");
    EXPECT_EQ(FIO::SafePath(true, path), directory.PathOf("d/x_2.txt"));
    // The flag tells whether a file or a folder is meant. A file at the path does not count as
    // taken when a folder is asked for, so the path comes back unchanged.
    EXPECT_EQ(FIO::SafePath(false, path), path);
    EXPECT_EQ(FIO::SafePath(false, directory.PathOf("d")), directory.PathOf("d_1"));
}

TEST(Files, CopyingHonoursPatternFilterAndHandlerAndNeverCopiesTheCopy) {
    const Testing::TempDirectory directory;
    for (const char* name : {"a.txt", "b.bin", "deep/c.txt", "private/d.txt"}) {
        directory.Write(name, name);
    }
    // The target lies inside the source and already has a matching file. That file must be
    // overwritten, and the folder must not be copied into itself.
    directory.Write("copy/a.txt", "stale");
    const auto isPublic = [](const std::string& path, bool isDirectory) {
        return !(isDirectory && path.ends_with("private"));
    };
    FIO::CopyDirectory(directory.Path(), directory.PathOf("copy"), "*.txt", isPublic);
    EXPECT_EQ(directory.Read("copy/a.txt"), "a.txt");

    std::vector<std::string> targets;
    FIO::CopyDirectory(directory.PathOf("copy"), directory.PathOf("next"), "*", {},
                       [&](const std::string&, const std::string& target) { targets.push_back(target); });
    // The second copy serves as a listing of the first: b.bin fell to the pattern, private to the
    // filter, and there is no copy within the copy.
    EXPECT_EQ(targets, (std::vector{directory.PathOf("next/a.txt"), directory.PathOf("next/deep/c.txt")}));
    EXPECT_THROW(FIO::CopyDirectory(directory.PathOf("missing"), directory.PathOf("next")), IOError);
}

TEST(Files, ClearingAndDeletingTouchOnlyWhatTheyName) {
    const Testing::TempDirectory directory;
    const std::string kept = directory.Write("kept", "");
    directory.Write("full/deep/file", "");
    // The first folder has nested content to remove; the second does not exist yet and is created
    // together with its parent.
    for (const char* name : {"full", "new/folder"}) {
        FIO::ClearDirectory(directory.PathOf(name));
        EXPECT_TRUE(std::filesystem::is_empty(directory.PathOf(name)));
    }
    EXPECT_THROW(FIO::CreateDirectory(kept), IOError);
    // The folder is empty by now, and std::filesystem::remove would delete an empty folder. This
    // function must refuse it.
    EXPECT_FALSE(FIO::TryDeleteFile(directory.PathOf("full")));
    EXPECT_TRUE(FIO::TryDeleteFile(kept));
    EXPECT_FALSE(FIO::TryDeleteFile(kept));
}

TEST(Files, ComparingSeesTheLastByteAndTheLength) {
    const Testing::TempDirectory directory;
    // The files differ in nothing but the byte behind these 32768, so a comparison that stops
    // early would call them equal.
    const std::string body(32768, 'x');
    const std::string path = directory.Write("one", body + "a");
    EXPECT_TRUE(FIO::Compare(path, directory.Write("same", body + "a")));
    EXPECT_FALSE(FIO::Compare(path, directory.Write("other", body + "b")));
    // The shorter file is an exact beginning of the other, so only the length tells them apart. A
    // missing file counts as different and does not throw.
    EXPECT_FALSE(FIO::Compare(directory.Write("shorter", body), path));
    EXPECT_FALSE(FIO::Compare(path, directory.PathOf("missing")));
}

} // namespace
} // namespace Quarn
