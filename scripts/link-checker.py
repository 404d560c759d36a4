#!/usr/bin/env python3
"""Counts the links of a published site and checks each one leads somewhere.

  link-checker.py SITE SOURCE_ROOT EXTENSIONS NAMING

SITE holds the pages of the sources below SOURCE_ROOT whose extensions are
EXTENSIONS (comma-separated, letter case ignored); NAMING is "keep" when the
pages are named after the whole file name (--keep-extension), else
"replace". Prints the figures, one "name: number" a line, and exits 1 when
a link is broken, a page links to itself, a source has no page of its own
although pages keep the extension, or there is nothing to check.
"""
import os
import re
import sys
import urllib.parse

HREF = re.compile(rb'<a\s+href="([^"]*)"', re.IGNORECASE)
# An include directive's name is linked inside the comment, right after it.
INCLUDE = re.compile(rb'(\{|\(\*)\$(i|include)[ \t]+\'?<a\s+href="', re.IGNORECASE)


def unescaped(href):
    text = href.decode('latin-1').replace('&quot;', '"').replace('&amp;', '&')
    return urllib.parse.unquote(text, encoding='latin-1')


def page_of(source, root, site, naming):
    below = os.path.relpath(source, root)
    if naming == 'keep':
        return os.path.join(site, below + '.htm')
    return os.path.join(site, os.path.splitext(below)[0] + '.htm')


def main():
    site, root, extensions, naming = sys.argv[1:5]
    wanted = {'.' + e.lower() for e in extensions.split(',')}
    sources = []
    for folder, _, files in os.walk(root):
        sources += [os.path.join(folder, f) for f in files
                    if os.path.splitext(f)[1].lower() in wanted]
    pages = []
    for folder, _, files in os.walk(site):
        pages += [os.path.join(folder, f) for f in files if f.endswith('.htm')]
    counts = {'sources': len(sources), 'pages': len(pages), 'links': 0, 'broken': 0,
              'self': 0, 'include': 0}
    # Of sources that share a page, only the one kept has it.
    expected = {page_of(s, root, site, naming) for s in sources}
    counts['sources with a page'] = sum(1 for page in expected if os.path.isfile(page))
    for page in pages:
        with open(page, 'rb') as f:
            text = f.read()
        counts['include'] += len(INCLUDE.findall(text))
        for match in HREF.finditer(text):
            counts['links'] += 1
            target = unescaped(match.group(1)).split('#', 1)[0]
            if not target:
                continue  # a place on the same page
            path = os.path.normpath(os.path.join(os.path.dirname(page), target))
            if not os.path.isfile(path):
                counts['broken'] += 1
                print('broken: %s -> %s' % (page, target), file=sys.stderr)
            elif os.path.samefile(path, page):
                counts['self'] += 1
                print('self: %s' % page, file=sys.stderr)
    for name in ('sources', 'sources with a page', 'pages', 'links', 'include', 'broken',
                 'self'):
        print('%s: %d' % (name, counts[name]))
    if counts['sources'] == 0 or counts['links'] == 0 or counts['include'] == 0:
        print('FAILED: nothing to check', file=sys.stderr)
        return 1
    # Named after the whole file name, no two sources share a page.
    if naming == 'keep' and counts['sources with a page'] != counts['sources']:
        print('FAILED: a source has no page of its own', file=sys.stderr)
        return 1
    return 1 if counts['broken'] or counts['self'] else 0


if __name__ == '__main__':
    sys.exit(main())
