# SPDX-License-Identifier: GPL-3.0-or-later
"""The house as its includes draw it: every arrow runs down, none back up.

  engine/      numbers and the core's messages: the standard library only
  report/      words, layout and the rules the faces share: engine/, no Qt
  panel/       the calculator panel's behaviour: report/, engine/, no Qt
  ui/base/ < ui/derivation/ < ui/print/ < ui/ (the windows): panel/, report/, engine/
  web/         the page's face and binding: panel/, report/, engine/, no Qt, nothing of ui/
  app/         the programs: ui/, panel/, report/, engine/

Every include form is read: quoted or angled, plain ("report.h"), relative
("../ui/panel_names.h") or prefixed ("ui/base/look.h"). A header is found
as the compiler would find it: beside the file, then in the include folders
of the file's own target and those it links. The ui rooms' libraries in
ui/CMakeLists.txt are read too: each stands on the floor of its sources,
holds no file of another floor and links only libraries of the floors it
may include. A test that finds an arrow up names the file, the line and the
header or the two targets, and exits with 1.

    house_check.py ROOT
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)

# What each floor may include, by the floors of the headers.
ALLOWED = {
    "engine": {"engine"},
    "report": {"engine", "report"},
    "panel": {"engine", "report", "panel"},
    "ui/base": {"engine", "report", "panel", "ui/base"},
    "ui/derivation": {"engine", "report", "panel", "ui/base", "ui/derivation"},
    "ui/print": {"engine", "report", "panel", "ui/base", "ui/derivation", "ui/print"},
    "ui": {"engine", "report", "panel", "ui/base", "ui/derivation", "ui/print", "ui"},
    "web": {"engine", "report", "panel", "web"},
    "app": {"engine", "report", "panel", "ui/base", "ui/derivation", "ui/print", "ui", "app"},
}
# Where a target finds its headers besides a file's own folder: its own
# folder and those of the libraries below it (each library makes its
# folder public); ui's rooms are named from ui/ ("base/look.h").
SEARCH = {
    "engine": ["engine"],
    "report": ["report", "engine"],
    "panel": ["panel", "report", "engine"],
    "ui": ["ui", "panel", "report", "engine"],
    "web": ["web", "panel", "report", "engine"],
    "app": ["app", "ui", "panel", "report", "engine"],
}
QT_FREE = {"engine", "report", "panel", "web"}


def floor(root, path):
    """The floor a file of the tree stands on, or None outside the house."""
    rel = os.path.relpath(path, root).replace(os.sep, "/")
    top = rel.split("/")[0]
    if top == "ui":
        parts = rel.split("/")
        if len(parts) > 2 and parts[1] in ("base", "derivation", "print"):
            return "ui/" + parts[1]
        return "ui"
    return top if top in ALLOWED else None


def resolve(root, source, header):
    """The file an include names, as the compiler would find it."""
    top = os.path.relpath(source, root).split(os.sep)[0]
    candidates = [os.path.join(os.path.dirname(source), header)]
    candidates += [os.path.join(root, folder, header) for folder in SEARCH.get(top, [])]
    candidates.append(os.path.join(root, header))  # a prefixed form from the top
    for candidate in candidates:
        if os.path.isfile(candidate):
            return os.path.normpath(candidate)
    return None


def elsewhere(root, header):
    """A header of that name in any folder of the house."""
    for folder in ("engine", "report", "panel", "ui", "ui/base", "ui/derivation", "ui/print", "web",
                   "app"):
        candidate = os.path.join(root, folder, header)
        if os.path.isfile(candidate):
            return os.path.normpath(candidate)
    return None


def check(root):
    up = []
    for top in ALLOWED:
        if "/" in top:
            continue
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                source = os.path.join(folder, name)
                here = floor(root, source)
                with open(source, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for match in INCLUDE.finditer(text):
                    bracket, header = match.groups()
                    line = text.count("\n", 0, match.start()) + 1
                    where = f"{os.path.relpath(source, root)}:{line}: {header}"
                    if bracket == "<" and header.startswith("Q") and here in QT_FREE:
                        up.append(f"{where} (Qt in {here}/)")
                        continue
                    found = resolve(root, source, header)
                    if found is None:
                        # Not to be found from here: a system or library
                        # header, unless a floor of the house has it.
                        found = elsewhere(root, header)
                        if found is None:
                            continue
                    there = floor(root, found)
                    if there is None:
                        up.append(f"{where} (outside the product folders)")
                    elif there not in ALLOWED[here]:
                        up.append(f"{where} ({there}/ is not below {here}/)")
    return up


def commands(text, names):
    """Each call of one of the named CMake commands in text, as (line,
    name, arguments); comments are dropped and arguments split on white
    space, a generator expression ($<...>) kept whole."""
    text = re.sub(r"#[^\n]*", "", text)
    calls = []
    for match in re.finditer(r"\b(%s)\s*\(" % "|".join(names), text):
        depth, end = 1, match.end()
        while end < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[end], 0)
            end += 1
        line = text.count("\n", 0, match.start()) + 1
        args = re.findall(r"\$<[^\s]*>|[^\s]+", text[match.end():end - 1])
        calls.append((line, match.group(1), args))
    return calls


def libraries(root, folder, strays=None):
    """The libraries that folder/CMakeLists.txt declares, each with the
    floor of its first source (with none, the folder's). A source of
    another floor is added to strays, when given, with its line."""
    path = os.path.join(root, folder, "CMakeLists.txt")
    if not os.path.isfile(path):
        return {}
    with open(path, encoding="utf-8") as f:
        calls = commands(f.read(), ["add_library", "target_sources"])
    found = {}
    for line, command, args in calls:
        if not args or (command == "target_sources" and args[0] not in found):
            continue
        name = args[0]
        for arg in args[1:]:
            source = os.path.join(root, folder, arg)
            if not (arg.endswith((".cpp", ".h")) and os.path.isfile(source)):
                continue
            its = floor(root, source)
            found.setdefault(name, its)
            if its != found[name] and strays is not None:
                strays.append(f"{folder}/CMakeLists.txt:{line}: {name} holds {arg} "
                              f"({its}/, where its other files are in {found[name]}/)")
        found.setdefault(name, folder)
    return found


def links_up(root):
    """What ui/CMakeLists.txt builds that runs up: a room that links a
    library above it, or holds a file of another floor."""
    path = os.path.join(root, "ui", "CMakeLists.txt")
    if not os.path.isfile(path):
        return []
    up = []
    ui = libraries(root, "ui", up)
    floors = dict(ui)
    for top in ALLOWED:
        if "/" not in top and top != "ui":
            floors.update(libraries(root, top))
    with open(path, encoding="utf-8") as f:
        calls = commands(f.read(), ["target_link_libraries"])
    for line, _, args in calls:
        if not args or args[0] not in ui:
            continue
        target, here = args[0], ui[args[0]]
        for arg in args[1:]:
            # A library may stand inside a generator expression
            # ($<LINK_ONLY:talvo_ui>); Qt's and the system's are not ours.
            for name in re.findall(r"[A-Za-z0-9_.+-]+", arg):
                there = floors.get(name)
                if there is not None and there not in ALLOWED[here]:
                    up.append(f"ui/CMakeLists.txt:{line}: {target} links {name} "
                              f"({there}/ is not below {here}/)")
    return up


def main():
    up = check(sys.argv[1]) + links_up(sys.argv[1])
    if up:
        print("an include or a link runs back up:", *up, sep="\n  ", file=sys.stderr)
        sys.exit(1)
    print("every include and every link of the ui rooms runs down")


if __name__ == "__main__":
    main()
