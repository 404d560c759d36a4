#pragma once
// The lines of an index that list its pages: one line per page, its link
// and its source's size in columns, and the names the page anchors folded
// under it; with sections, the pages under a heading per folder and a list
// of the folders at the top. An index whose pages sit in more than one
// folder has sections; one of a single folder keeps the plain list.
//
// One index.htm per tree holds all the sections rather than an index per
// folder: the pages link back to the one index they always had, a run
// writes and checks one index per tree, and a section is one link away.

#include "convert/indexpage.h"
#include "convert/pagetext.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna {

// The folder of a page relative to its index ("rtl/unix"); empty for a
// page beside the index.
std::string FolderOfPage(std::string_view page);

// Whether an index of pages in `folders` (FolderOfPage of each) lists them
// under a section per folder: when there is more than one.
bool ListsByFolder(const std::set<std::string>& folders);
bool ListsByFolder(const std::vector<IndexItem>& items);

// The id of a folder's section, and the fragment that links to it: the
// folder escaped for a URL, which also leaves nothing to escape in an
// attribute.
std::string SectionId(std::string_view folder);

// `items` in byte order of their pages, as PlanIndexes gives them. With
// `sections`, the pages beside the index come first, then a section per
// folder in byte order of its path; a page's line there shows its file name.
void PutIndexRows(OutputBuffer& out, const std::vector<IndexItem>& items, bool sections);

} // namespace lanterna
