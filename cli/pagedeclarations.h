#pragma once
// The names each page of a run anchors, heard from the jobs that write the
// pages and handed to the index once the pages are written.

#include "convert/declarations.h"

#include <memory>
#include <string>
#include <vector>

namespace lanterna::cli {

class PageDeclarations {
public:
    PageDeclarations();
    ~PageDeclarations();

    // What the pages tell; it refers to this object, which must outlive the
    // run.
    DeclarationSink sink();

    // The names the page of `sourcePath` anchored, in its order, and gone
    // from here; none for a page that told nothing.
    std::vector<std::string> take(const std::string& sourcePath);

private:
    struct Store;
    std::unique_ptr<Store> store_;
};

} // namespace lanterna::cli
