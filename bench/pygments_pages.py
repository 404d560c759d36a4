#!/usr/bin/env python3
"""Pygments the fastest way a user runs it on a tree: one Python process, the
library called per file, each page written beside its source as FILE.html.
Reads the list of sources, one path a line, from standard input."""
import sys

from pygments import highlight
from pygments.formatters import HtmlFormatter
from pygments.lexers import DelphiLexer


def main():
    lexer = DelphiLexer()
    formatter = HtmlFormatter(full=True)
    for path in sys.stdin.read().splitlines():
        with open(path, "rb") as source:
            # Pascal sources are 8-bit text of no declared code page.
            text = source.read().decode("latin-1")
        with open(path + ".html", "w", encoding="utf-8") as page:
            page.write(highlight(text, lexer, formatter))


if __name__ == "__main__":
    main()
