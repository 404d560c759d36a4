/*
 * Holds the whole expected output of --help as one compile-time string, which options_test.cpp
 * compares with what UsageText() returns. Because the text stands here in full and takes nothing
 * from the option table, the two sides of that comparison are independent. A row added, reworded
 * or realigned in the table makes the comparison fail until the same edit is made here. The other
 * checks on the usage text, its line width and its examples, read UsageText() itself and not this
 * copy, so they reach this string only through that one equality.
 */
#pragma once
// What lanterna-convert --help prints, written out in full: any change to the
// help, an option's row included, shows here for a reviewer to read.

#include <string_view>

namespace lanterna::test {

// The text is a raw literal, so its quotes, backslashes and braces stand as printed, and it ends
// only at a closing parenthesis followed by help and a quote. It begins right after the opening
// parenthesis, with no newline before "Usage:", while the newline before the closing delimiter
// belongs to the text and is the help's last byte. Spaces count too: the comparison is exact, so a
// shifted column or a trailing blank fails it. Being inline, the constant can be included by
// several sources without a clash, and the view stays valid throughout the run because it points
// at a literal.
inline constexpr std::string_view HelpText =
    R"help(Usage: lanterna-convert [OPTION]... FILE|FOLDER...
       lanterna-convert --list-styles
       lanterna-convert --export-style N|NAME > FILE
       lanterna-convert --import-style FILE [--replace]
       lanterna-convert --print-css [--style N|NAME]
Converts Pascal source files to HTML pages with syntax colouring. Each page
is written beside its source, with the extension changed to .htm; an
existing page is replaced. A FOLDER is searched with its subfolders for
*.pas, *.dpr, *.pp, *.lpr and *.dpk, in byte order of the full paths. All
FILEs form one run, in the order given; where two sources share a page
(A.pas and A.dpr), the later one's page is kept.

  --style N|NAME  colour with stored style number N, or the first style
                  called NAME (default: the style last chosen in the main
                  window, else style 0)      e.g. --style 2, --style Default
  --plain         no colouring: Tahoma, size 3, black on white; the settings
                  store is neither read nor written
  --list-styles   print "number<TAB>name" for every stored style and stop
  --export-style N|NAME
                  print stored style N, or the first one called NAME, as a
                  style file and stop          e.g. --export-style 2 > my.style
  --import-style FILE
                  store a style file's style as a new style, under the next
                  number, unless a style of its name is stored
                                               e.g. --import-style my.style
  --replace       with --import-style: overwrite the style of that name
  --ext LIST      what a FOLDER is searched for: extensions, comma-separated,
                  letter case ignored          e.g. --ext pas,inc
  --jobs N        convert N files at a time (default: one per core)
                                               e.g. --jobs 1
  -q, --quiet     print neither page paths nor progress, only failures
  --stdout        write each FILE's result on standard output, in order,
                  not in a page file; a FILE - reads standard input and
                  does the same                e.g. --stdout - < unit.pas
  --to FORMAT     html (default), rtf (a rich-text document; files get
                  .rtf), or terminal colours: ansi (24-bit) or ansi256;
                  files get .ans               e.g. --to ansi256
  --color[=WHEN]  with --to ansi or ansi256: always (as --color alone), never
                  (the plain source), or auto (default): always for files,
                  on standard output only when it is a terminal
  --syntax NAME   classic (default): the rules every page was made by; or
                  modern: today's numbers, &names, ''' strings, reserved
                  words and {$...} directives  e.g. --syntax modern
  --background    with --to ansi or ansi256: the style's background behind
                  every line, to the terminal's edge, and its text colour
                  on the plain text; reset at each line end
  -h, --help      show this text
      --version   print the program's name and version and stop
  --              every argument after this one is a FILE

Publishing (none of these changes a page unless given):
  --output-dir DIR
                  write the pages under DIR, mirroring each source's path
                  below the FOLDER it was found in (a FILE goes straight to
                  DIR); missing folders are made  e.g. --output-dir site
  --index         also write index.htm at the top of each tree of pages:
                  a link to every page, with its source's size, under a
                  section per folder when they sit in several; each page
                  links back to it under its heading
  --index-title TEXT
                  with --index: the index's title and heading (default: its
                  folder's)                    e.g. --index-title "My units"
  --anchors       an anchor for each type, procedure and function a unit
                  declares, as Unit.htm#TShape; with --index, the index
                  lists them under each page
  --line-numbers  number every line of a page, each with an anchor L<n>
  --links         link the units in uses clauses, and the files include
                  directives name ({$I x.inc}), to their pages, when they
                  are converted in the same run
  --keep-extension
                  name each page after the whole file name, so that x.inc
                  and x.pp get pages of their own: x.inc.htm, x.pp.htm
  --title name|path
                  name: the title from the file name alone and the heading
                  as the name is written; path: the title from the whole
                  path, the heading in capitals (default)  e.g. --title name
  --charset NAME  declare the pages' character set  e.g. --charset utf-8
  --css           colour through a style sheet in each page, not FONT tags
  --site          the look for the web, in pages and indexes: a monospace
                  fallback after the style's font, and link colours from the
                  style that reach 4.5:1 contrast; with --css also an HTML5
                  head and line numbers that copying leaves out
  --fragment      write only the coloured block, the page's PRE element,
                  for a page of one's own: no head, heading or rule
  --print-css     print the style sheet --css pages and fragments need, for
                  the chosen style, and stop   e.g. --print-css > site.css

Example: lanterna-convert --style Default --jobs 4 src/ extra/Main.dpr
         lanterna-convert --output-dir site --index --links --line-numbers
             --css --title name --charset utf-8 src/
         lanterna-convert --fragment --stdout - < unit.pas
         lanterna-convert --to ansi --color=always --stdout unit.pas | less -R
         lanterna-convert --to ansi --background --color - < unit.pas | less -R
         lanterna-convert --fragment --css --stdout - < ex.pas > docs/ex.html

Prints the path of each page written on standard output, and PATH: reason
on standard error for each FILE or FOLDER that got no page. On a terminal,
a run that lasts more than a second shows its progress on standard error.
With --stdout or a FILE -, standard output carries the results instead,
each whole or not at all, and no progress is shown.
Exit status: 0 when every page was written, 1 when any FILE or FOLDER
failed or the style could not be read, 2 for a command line that cannot
be run.
)help";

} // namespace lanterna::test
