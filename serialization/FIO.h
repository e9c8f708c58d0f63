#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace Quarn {

/// Files, folders and the text of their paths. Both '/' and '\' separate. What the file system refuses is an `IOError`.
class FIO {
public:
    using CopyFilter = std::function<bool(const std::string& path, bool isDirectory)>;
    using CopyHandler = std::function<void(const std::string& source, const std::string& target)>;

    /// The folder of the running program.
    static std::string CurrentBaseDirectory();
    static std::string CurrentWorkDirectory();

    /// With the folders on its way; nothing happens when it is there.
    static void CreateDirectory(std::string_view path);

    /// Leaves an empty folder, whether there was one or not.
    static void ClearDirectory(std::string_view path);

    /// False when there was no file, or it could not be deleted.
    static bool TryDeleteFile(std::string_view path);

    /// Copies a tree, overwriting. The pattern (with * and ?) picks files by name; the filter may turn down files and
    /// whole folders; the handler, when given, does the copying of each file.
    static void CopyDirectory(std::string_view source, std::string_view destination,
                              std::string_view searchPattern = "*", const CopyFilter& filter = {},
                              const CopyHandler& copyHandler = {});

    /// "a/b/c/d" without 2 components is "a/b/". The first component always stays.
    static std::string PathTrimRightDirectory(std::string_view path, int32_t count);

    /// "/a/b/c" without 1 component is "b/c". The last component always stays.
    static std::string PathTrimLeftDirectory(std::string_view path, int32_t count);

    /// The component at a position counted from 1, or else the last one.
    static std::string PathTrimToDirectionName(std::string_view path, int32_t leftCount);

    /// "1.5KB", in steps of 1024 from "Byte" to "TB".
    static std::string FormatSize(double size);

    /// The path if no such file (or folder) exists, else the first free one of "name_1.ext", "name_2.ext" and so on.
    static std::string SafePath(bool isFilePath, std::string_view path);

    /// The path with `newName` in place of its name, or appended to it. No file is touched.
    static std::string PathRename(std::string_view path, std::string_view newName, bool isAppendNewName,
                                  bool isKeepExtension);

    static std::string RemoveExtension(std::string_view path);

    /// The root of the file system that an existing file lies in; any other text comes back as it is.
    static std::string GetFileDirectory(std::string_view filePath);

    /// Whether both files exist and hold the same bytes.
    static bool Compare(std::string_view path1, std::string_view path2);

    /// Whether the same bytes follow in both streams.
    static bool Compare(std::istream& a, std::istream& b);
};

} // namespace Quarn
