/*
 * Finds a folder for the start page, builds its lines and writes them. StartPageFolder gathers
 * what the disk says and leaves the decision to ChooseStartPageFolder, which touches no files.
 * EnsureStartPage works in whatever folder it is given.
 */
#include "convert/startpage.h"

#include "convert/pagefile.h"
#include "convert/stamp.h"
#include "support/paths.h"

namespace lanterna {

namespace {
constexpr std::string_view StartPageName = "default.htm";
constexpr std::string_view StartFontLine = R"(<FONT FACE="Tahoma" SIZE="3 " COLOR="#FFFFFF">)";
} // namespace

// `separators` must hold at least one character, since front() needs one.
std::string StartPagePathIn(std::string_view folder, std::string_view separators)
{
    // The first separator of the platform's list is the one paths are built with.
    const char separator = separators.front();
    // An empty folder gets a separator too: with "/", both "" and "/" give "/default.htm".
    std::string path(folder);
    if (path.empty() || path.back() != separator)
        path += separator;
    return path + std::string(StartPageName);
}

std::vector<std::string> StartPageLines(std::string_view stamp)
{
    return {
        "<HTML>",
        "<HEAD>",
        "<TITLE>DEFAULT.HTM</TITLE>",
        GeneratorLine(stamp),
        "</HEAD>",
        "<BODY BGCOLOR=\"#000000\">",
        std::string(StartFontLine),
        "<A NAME=DEFAULT><CENTER><H3>LANTERNA by VESTRAND</H3></CENTER></A>",
        "</FONT>",
        "<HR>",
        "<PRE>",
        std::string(StartFontLine),
        "<CENTER>Lanterna &copy; 2026 Vestrand<BR><BR><BR>",
        "</FONT>",
        "</PRE>",
        "</BODY>",
        "</HTML>",
    };
}

std::string EnsureStartPage(std::string_view folder)
{
    std::string path = StartPagePathIn(folder, NativePathSeparators);
    // A page already there is left untouched, so it keeps its earlier stamp.
    if (!IsExistingFile(path))
        WritePageFile(path, PageText(JoinPageLines(StartPageLines(CurrentGeneratorStamp()))));
    return path;
}

std::string ChooseStartPageFolder(const std::string& executableFolder,
                                  const std::string& userDataFolder, bool pageIsFileThere,
                                  bool executableFolderWritable)
{
    // Without a data folder the executable's folder is the answer even when it cannot be written.
    if (pageIsFileThere || executableFolderWritable || userDataFolder.empty())
        return executableFolder;
    return userDataFolder;
}

std::string StartPageFolder()
{
    const std::string executable = ExecutablePath();
    const std::string executableFolder(FolderPart(executable, NativePathSeparators));
    const std::string dataFolder = UserDataFolder();
    const std::string chosen = ChooseStartPageFolder(
        executableFolder, dataFolder,
        IsExistingFile(StartPagePathIn(executableFolder, NativePathSeparators)),
        IsWritableFolder(executableFolder));
    // The choice comes back as a bare path, so comparing it tells which folder was picked; the
    // executable's own folder needs no creating.
    if (chosen == dataFolder)
        MakeFolders(dataFolder);
    return chosen;
}

} // namespace lanterna
