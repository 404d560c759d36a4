/*
 * Writes the page lines of an index in aligned columns. PutIndexRows turns the items into rows,
 * either flat or grouped by PutSections, and both ways end in PutRows, which measures the columns
 * before it writes a line. The rows only point at the caller's items, so they must not outlive
 * that list. FolderOfPage and SectionId also serve the trails that link into an index, which keeps
 * those links and the headings here in step.
 */
#include "convert/indexrows.h"

#include "convert/escape.h"
#include "convert/page.h"
#include "convert/publish.h"

#include <algorithm>
#include <map>

namespace lanterna {

namespace {

// One page's line as shown: `indent` and `name` before its size.
struct Row {
    const IndexItem* item;
    std::string indent;
    std::string name;
};

std::string RowLine(const Row& row, std::size_t nameWidth, std::size_t sizeWidth)
{
    const IndexItem& item = *row.item;
    const std::string size = std::to_string(item.sourceSize);
    // Counted before escaping, since an escaped character can be longer in the file than on
    // screen. nameWidth must be at least this, or the unsigned subtraction below wraps; PutRows
    // passes the maximum. With nameWidth 10 and 7 shown, 5 spaces follow the link.
    const std::size_t shown = row.indent.size() + row.name.size();
    return row.indent + "<A HREF=\"" + UrlEscaped(item.page) + "\">" + EscapeHtmlInLine(row.name)
           + "</A>" + std::string(nameWidth - shown + 2, ' ')
           + std::string(sizeWidth - size.size(), ' ') + size + " bytes";
}

// The names the page anchors, folded under its line: each a link to its
// anchor, one to a line. Inside PRE a line end after the block would show
// as an empty line, so the line that follows goes on straight after it.
void PutDeclarations(OutputBuffer& out, const Row& row)
{
    const IndexItem& item = *row.item;
    if (item.declarations.empty())
        return;
    const std::string page = UrlEscaped(item.page);
    const std::size_t count = item.declarations.size();
    std::string line = "<DETAILS><SUMMARY>" + row.indent + std::to_string(count)
                       + (count == 1 ? " declaration" : " declarations") + "</SUMMARY>";
    for (std::size_t i = 0; i < count; ++i) {
        // Declared names are Pascal identifiers: nothing to escape.
        const std::string& name = item.declarations[i];
        line += row.indent + "  <A HREF=\"" + page + "#" + name + "\">" + name + "</A>";
        // Of three names, the first two end a line each and the third stays in `line` to leave
        // with the closing tag.
        if (i + 1 < count) {
            PutLine(out, line);
            line.clear();
        }
    }
    out.put(line + "</DETAILS>");
}

void PutRows(OutputBuffer& out, const std::vector<Row>& rows,
             const std::map<std::size_t, std::string>& headings)
{
    std::size_t nameWidth = 0;
    std::size_t sizeWidth = 0;
    for (const auto& row : rows) {
        nameWidth = std::max(nameWidth, row.indent.size() + row.name.size());
        sizeWidth = std::max(sizeWidth, std::to_string(row.item->sourceSize).size());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (const auto heading = headings.find(i); heading != headings.end())
            PutLine(out, heading->second);
        PutLine(out, RowLine(rows[i], nameWidth, sizeWidth));
        PutDeclarations(out, rows[i]);
    }
}

std::string_view FileNameOf(std::string_view name)
{
    const auto slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

void PutSections(OutputBuffer& out, const std::vector<IndexItem>& items)
{
    // Stable: the pages of a folder keep their byte order.
    std::map<std::string, std::vector<const IndexItem*>> byFolder;
    // Byte order of pages can split a folder: rtl/a.htm, rtl/unix/b.htm, rtl/z.htm. Grouping by
    // map brings both rtl pages under one heading.
    for (const auto& item : items)
        byFolder[FolderOfPage(item.page)].push_back(&item);
    // One list across the folders, so that the columns line up from section to section.
    std::vector<Row> rows;
    std::map<std::size_t, std::string> headings;
    for (const auto& [folder, pages] : byFolder) {
        // The empty folder sorts first in the map, so the pages beside the index lead, without
        // heading or indent.
        if (!folder.empty()) {
            const std::string id = SectionId(folder);
            PutLine(out, "<A HREF=\"#" + id + "\">" + EscapeHtmlInLine(folder) + "/</A>");
            // rows.size() is the index this folder's first page is about to take: after two pages
            // beside the index, the heading is stored at 2.
            headings[rows.size()] = "<B ID=\"" + id + "\">" + EscapeHtmlInLine(folder) + "/</B>";
        }
        for (const IndexItem* item : pages)
            rows.push_back({item, folder.empty() ? "" : "  ", std::string(FileNameOf(item->name))});
    }
    // Sets the folder list off from the rows, so it is left out when no list was written. Reading
    // begin() needs at least one item, which PutIndexRows checks.
    if (byFolder.size() > 1 || !byFolder.begin()->first.empty())
        PutLine(out, "");
    PutRows(out, rows, headings);
}

} // namespace

std::string FolderOfPage(std::string_view page)
{
    const auto slash = page.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(page.substr(0, slash));
}

bool ListsByFolder(const std::set<std::string>& folders)
{
    // The empty folder counts too: pages beside the index and in rtl make two folders, pages in
    // rtl alone make one.
    return folders.size() > 1;
}

bool ListsByFolder(const std::vector<IndexItem>& items)
{
    std::set<std::string> folders;
    for (const auto& item : items)
        folders.insert(FolderOfPage(item.page));
    return ListsByFolder(folders);
}

std::string SectionId(std::string_view folder)
{
    return UrlEscaped(folder);
}

void PutIndexRows(OutputBuffer& out, const std::vector<IndexItem>& items, bool sections)
{
    if (sections && !items.empty()) {
        PutSections(out, items);
        return;
    }
    std::vector<Row> rows;
    for (const auto& item : items)
        rows.push_back({&item, "", item.name});
    PutRows(out, rows, {});
}

} // namespace lanterna
