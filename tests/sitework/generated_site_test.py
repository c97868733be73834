#!/usr/bin/env python3
"""The site work against an independent count, on a generated site.

A few hundred pages in UTF-8, Windows-1250 and ISO-8859-2 with style sheets, pictures, good and
broken links, fragments, <base> and percent-encoded Polish names. Python decodes every file by its
declared encoding and counts the matches itself; the tool (build/tools/site-tool) must report the
same places. A replace must leave every byte outside the matches as it was; the link check must
find exactly the planted broken links; a rename must give exactly the site generated with the new
name.

    generated_site_test.py --tool build/tools/site-tool
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ENCODINGS = [("utf-8", "utf-8"), ("windows-1250", "cp1250"), ("iso-8859-2", "iso-8859-2")]
WORDS = ["żółw", "Żółw", "ŻÓŁW", "żółwie", "gęśla", "jaźń", "Łódź", "kot", "pies", "zażółć",
         "dom", "źdźbło", "ćma", "żółwik_", "x.żółw"]
FOLDERS = ["strony", "galeria", "o firmie", "źródła"]
PAGES_PER_FOLDER = 75


def link_text(path, percent, css=False):
    """A path as a link holds it: blanks, controls and the characters that end or change a link
    percent-encoded (in CSS also parentheses and the apostrophe), and when the link is a
    percent-encoded one every character beyond ASCII too."""
    out = ""
    for ch in path:
        raw = ch.encode("utf-8")
        special = len(raw) == 1 and (raw[0] < 0x21 or raw[0] == 0x7F or ch in '%#?"<>\\'
                                     or (css and ch in "()'"))
        out += "".join("%%%02X" % b for b in raw) if special or (percent and len(raw) > 1) else ch
    return out


def relative(target, folder):
    return os.path.relpath(target, folder) if folder else target


class Site:
    """The site generated for one name of the picture that the rename test moves."""

    def __init__(self, root, turtle="żółw.png"):
        self.root = root
        self.turtle = turtle
        self.broken = set()  # (page, line, url)
        self.pages = []  # (relative path, codec)

    def write(self):
        rnd = random.Random(33)
        os.makedirs(os.path.join(self.root, "img"), exist_ok=True)
        os.makedirs(os.path.join(self.root, "css"), exist_ok=True)
        for name in ["logo.png", self.turtle, "zdjęcie 1.jpg"]:
            with open(os.path.join(self.root, "img", name), "wb") as f:
                f.write(b"\x89PNG\r\n\x1a\n" + b"\0" * 16)
        css_lines = [
            "/* styl witryny: żółw */",
            "body { background: url(../img/logo.png) }",
            "h1 { background: url('../img/%s') }" % link_text(self.turtle, False, css=True),
            "h2 { background: url(../img/brak-tła.png) }",
        ]
        self.broken.add(("css/styl.css", 4, "../img/brak-tła.png"))
        self.put("css/styl.css", "\n".join(css_lines) + "\n", "utf-8")
        for f in FOLDERS:
            os.makedirs(os.path.join(self.root, f), exist_ok=True)
        names = [(f, "strona-%03d.html" % i if i % 7 else "żółta strona %d.htm" % i)
                 for f in FOLDERS for i in range(PAGES_PER_FOLDER)]
        for index, (folder, name) in enumerate(names):
            label, codec = ENCODINGS[index % 3]
            page = folder + "/" + name
            lines = ["<!-- " + " ".join(rnd.choice(WORDS) for _ in range(3)) + " -->",
                     '<html><head><meta charset="%s">' % label]
            base = folder == "źródła" and index % 2 == 0
            if base:
                lines.append('<base href="../img/">')
            lines.append('<link rel="stylesheet" href="%s">' % ("/css/styl.css" if base else "../css/styl.css"))
            lines.append("</head><body>")
            for s in range(3):
                lines.append('<h2 id="sekcja-%d">%s</h2>' % (s, " ".join(rnd.choice(WORDS) for _ in range(6))))
                lines.append("<p>" + " ".join(rnd.choice(WORDS) for _ in range(rnd.randint(5, 30))) + "</p>")
            other_folder, other = names[(index * 7 + 3) % len(names)]
            target = other_folder + "/" + other
            percent = index % 2 == 0
            # Links relative to the page (or, with a base, from the site's root).
            href = ("/" + link_text(target, percent)) if base else link_text(relative(target, folder), percent)
            lines.append('<a href="%s#sekcja-%d">dalej</a>' % (href, index % 3))
            if base:
                lines.append('<img src="%s" alt="żółw">' % link_text(self.turtle, percent))
            else:
                lines.append('<img src="%s" srcset="%s 1x, ../img/logo.png 2x">'
                             % (link_text("../img/" + self.turtle, percent), link_text("../img/zdjęcie 1.jpg", percent)))
            lines.append('<div style="background: url(/img/%s)"></div>' % link_text(self.turtle, False, css=True))
            lines.append('<a href="https://example.com/%d">zewnętrzny</a> <a href="mailto:jan@example.com">list</a>' % index)
            if index % 10 == 1:
                url = (link_text(relative(target, folder), percent) if not base else "/" + link_text(target, percent)) + "#brak"
                lines.append('<a href="%s">zła kotwica</a>' % url)
                self.broken.add((page, len(lines), url))
            if index % 10 == 2:
                url = "../img/ŻÓŁW.png" if not base else "ŻÓŁW.png"
                lines.append('<img src="%s">' % url)
                self.broken.add((page, len(lines), url))
            if index % 10 == 3:
                url = "nie-ma-%d.html" % index if not base else "../strony/nie-ma-%d.html" % index
                lines.append('<a href="%s">brak</a>' % url)
                self.broken.add((page, len(lines), url))
            lines.append('<form action="%s"></form>' % ("../strony/strona-001.html" if not base else "/strony/strona-001.html"))
            lines.append("<script>var a = '<a href=\"nie-istnieje.html\">';</script>")
            lines.append("</body></html>")
            breaks = "\r\n" if index % 4 == 0 else "\n"
            self.put(page, breaks.join(lines) + breaks, codec)
        return self

    def put(self, page, text, codec):
        with open(os.path.join(self.root, page), "wb") as f:
            f.write(text.encode(codec))
        self.pages.append((page, codec))


def run(tool, *args):
    result = subprocess.run([tool, *args], capture_output=True, check=False)
    if result.returncode != 0:
        sys.exit("%s %s failed: %s" % (tool, " ".join(args), result.stderr.decode()))
    return result.stdout.decode().splitlines()


def expected_matches(site, pattern, flags, patterns=(".html", ".htm", ".css")):
    out = []
    for page, codec in site.pages:
        if not page.lower().endswith(patterns):
            continue
        text = open(os.path.join(site.root, page), "rb").read().decode(codec)
        for m in re.finditer(pattern, text, flags):
            before = text[:m.start()]
            line = before.count("\n") + 1
            column = m.start() - (before.rfind("\n") + 1) + 1
            out.append("%s\t%d\t%d\t%d\t%d" % (os.path.join(site.root, page), line, column,
                                               len(before.encode("utf-8")), len(m.group(0).encode("utf-8"))))
    return sorted(out)


def check(name, ok, detail=""):
    print(("ok    " if ok else "FAIL  ") + name + ("" if ok else ": " + detail))
    return ok


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    args = parser.parse_args()
    tool = os.path.abspath(args.tool)
    good = True
    with tempfile.TemporaryDirectory() as work:
        site = Site(os.path.join(work, "witryna")).write()

        searches = [
            ("literal, case folded", "żółw", [], re.escape("żółw"), re.IGNORECASE),
            ("literal, case kept", "Żółw", ["--case"], re.escape("Żółw"), 0),
            ("whole words", "żółw", ["--words"], r"(?<!\w)żółw(?!\w)", re.IGNORECASE),
            ("regular expression", r"ja\w{2}ń|g[ęe]\w+a", ["--regex"], r"ja\w{2}ń|g[ęe]\w+a", re.IGNORECASE),
            ("literal with a dot", "x.żółw", ["--case"], re.escape("x.żółw"), 0),
        ]
        for name, text, options, pattern, flags in searches:
            found = sorted(run(tool, "search", site.root, text, "--patterns", "*.html;*.htm;*.css", *options))
            expected = expected_matches(site, pattern, flags)
            good &= check("search: " + name + " (%d places)" % len(expected), found == expected and expected != [],
                          "%d found, %d expected; first difference %s" % (
                              len(found), len(expected),
                              next((a, b) for a, b in zip(found + [""] * len(expected), expected + [""] * len(found)) if a != b)
                              if found != expected else ""))

        # Replace: every file as Python makes it, byte for byte (untouched files included).
        copy = os.path.join(work, "kopia")
        shutil.copytree(site.root, copy, symlinks=True)
        run(tool, "replace", copy, "żółw", "ŻÓŁWIK", "--patterns", "*.html;*.htm;*.css")
        differing = []
        for page, codec in site.pages:
            original = open(os.path.join(site.root, page), "rb").read()
            text = original.decode(codec)
            want = re.sub(re.escape("żółw"), "ŻÓŁWIK", text, flags=re.IGNORECASE).encode(codec)
            if open(os.path.join(copy, page), "rb").read() != want:
                differing.append(page)
        good &= check("replace changes only the matched bytes", not differing, ", ".join(differing[:5]))

        # Link check: exactly the planted broken links.
        broken = set()
        externals = 0
        for line in run(tool, "links", site.root):
            parts = line.split("\t")
            if parts[0] == "broken":
                broken.add((os.path.relpath(parts[1], site.root), int(parts[2]), parts[4]))
            else:
                externals += 1
        good &= check("link check finds exactly the planted broken links (%d)" % len(site.broken),
                      broken == site.broken,
                      "missed %s; extra %s" % (sorted(site.broken - broken)[:3], sorted(broken - site.broken)[:3]))
        good &= check("external links listed apart", externals == 2 * len(FOLDERS) * PAGES_PER_FOLDER,
                      "%d" % externals)

        # Rename: the site afterwards is the one generated with the new name.
        run(tool, "move", site.root, os.path.join(site.root, "img", "żółw.png"),
            os.path.join(site.root, "img", "żółw morski.png"))
        renamed = Site(os.path.join(work, "oczekiwana"), "żółw morski.png").write()
        differing = [page for page, _ in renamed.pages
                     if open(os.path.join(site.root, page), "rb").read() != open(os.path.join(renamed.root, page), "rb").read()]
        good &= check("rename mends exactly the links to the file", not differing, ", ".join(differing[:5]))
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
