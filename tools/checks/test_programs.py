#!/usr/bin/env python3
"""Every program and module library a target runs by name is stated by the build.

A test program that runs another program of the build (mkinstall, datdump, winnr-drive, a program
of its own such as HRB940), or loads a module library by name ("HRB280.DLL", a script's
"open HRB280 HRB280"), finds it in the program folder: the build must make it before the test,
or a partial build (`cmake --build build --target X_tests`, then ctest of X) passes or fails by
what happened to be built before.  So every target states what its own sources run: a test in its
DEPENDS, a module library, a library or a program in its RUNS (cmake/hrb.cmake; another target in
its HRB_RUNS property), or it links, or depends on, a target that states it.  The build then makes
each test wait for what it runs and what that runs in turn (hrb_wait_for_what_tests_run).

What a target runs, read from its source files and the headers of their own folder they include:
  - a module library by its file: a string "NAME.DLL", or a scenario line "open NAME SCREEN" in a
    string (the script another program is given);
  - a library of functions called by name: a constant `kLibrary... = "NAME"` (common/tq.h's support
    libraries);
  - a file of the program folder: `kProgramDir / "NAME"`, `HRB_PROGRAM_DIR) / "NAME"`,
    `program_folder() / "NAME"`, `HRB_PROGRAM_DIR) + "/NAME"` (a program, "NAME.so" a library);
  - a program started beside the test: testing::LiveProgram (winnr-drive), testing::ProgramStopped
    with the program's name in a string.
A module library is known by its file name (OUTPUT_NAME); where two builds write one file name
(the older edition's into its folder), either stated is enough, and a module library names its
own file freely.  A file that puts a screen of its own in the place of a library's
(`add_screen("NAME.DLL", ...)`, `add_module(h, "NAME.DLL", ...)`) runs no such library; a string
that only names one (a table of names a parser is tested on) says so in a comment beginning
"not run:" on its line or the line before.

Run from anywhere: the tree is the git checkout this script lives in.  Exits 1 and lists, for each
test, what it runs that the build does not make before it.
"""
import os
import re
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


# ---- the CMake files, read as far as the targets go

def tokens(text):
    """The commands of a CMake file: (name, [arguments]) in order, comments dropped."""
    out = []
    i, n = 0, len(text)
    ident = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
    while i < n:
        c = text[i]
        if c == "#":
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        m = ident.match(text, i)
        if not m:
            i += 1
            continue
        name = m.group(0)
        j = m.end()
        while j < n and text[j] in " \t":
            j += 1
        if j >= n or text[j] != "(":
            i = m.end()
            continue
        args, depth, k, word = [], 1, j + 1, None
        while k < n and depth:
            ch = text[k]
            if ch == '"':
                end = k + 1
                while end < n and text[end] != '"':
                    end += 2 if text[end] == "\\" else 1
                args.append(text[k + 1:end])
                k = end + 1
                continue
            if ch == "#":
                nl = text.find("\n", k)
                k = n if nl < 0 else nl
                continue
            if ch == "(":
                depth += 1
            elif ch == ")":
                depth -= 1
                if depth == 0:
                    break
            if ch.isspace() or ch in "()":
                k += 1
                continue
            end = k
            while end < n and not text[end].isspace() and text[end] not in '()"#':
                end += 1
            args.append(text[k:end])
            k = end
        out.append((name.lower(), args))
        i = k + 1
    return out


def expand(word, scope):
    return re.sub(r"\$\{([A-Za-z0-9_]+)\}", lambda m: scope.get(m.group(1), ""), word)


def split_list(values):
    out = []
    for v in values:
        out.extend(x for x in v.split(";") if x)
    return out


class Target:
    def __init__(self, name, kind, folder):
        self.name, self.kind, self.folder = name, kind, folder
        self.sources, self.links, self.depends = [], [], []
        self.output = name


def keyword_lists(args, keywords):
    """cmake_parse_arguments' multi-value lists: {keyword: [values]}, the words before any keyword
    under None."""
    out, at = {None: []}, None
    for a in args:
        if a in keywords:
            at = a
            out.setdefault(a, [])
        else:
            out.setdefault(at, []).append(a)
    return out


def run_commands(commands, folder, scope, targets):
    i = 0
    while i < len(commands):
        name, raw = commands[i]
        if name == "foreach":
            depth, j = 1, i + 1
            while j < len(commands) and depth:
                if commands[j][0] == "foreach":
                    depth += 1
                elif commands[j][0] == "endforeach":
                    depth -= 1
                j += 1
            body = commands[i + 1:j - 1]
            args = [expand(a, scope) for a in raw]
            if args:
                var, items = args[0], split_list(args[1:])
                if items and items[0] in ("IN", "RANGE"):
                    items = []
                for item in items:
                    inner = dict(scope)
                    inner[var] = item
                    run_commands(body, folder, inner, targets)
                    for k, v in inner.items():
                        if k != var:
                            scope[k] = v
            i = j
            continue
        args = [expand(a, scope) for a in raw]
        command(name, args, folder, scope, targets)
        i += 1


def command(name, args, folder, scope, targets):
    if not args:
        return
    if name == "set":
        scope[args[0]] = ";".join(a for a in args[1:] if a not in ("PARENT_SCOPE", "CACHE"))
    elif name == "list" and len(args) > 2 and args[0] == "APPEND":
        scope[args[1]] = ";".join(x for x in [scope.get(args[1], "")] + args[2:] if x)
    elif name in ("hrb_add_module", "hrb_add_library", "hrb_add_program", "hrb_add_test"):
        kind = {"hrb_add_module": "module", "hrb_add_library": "library", "hrb_add_program": "program",
                "hrb_add_test": "test"}[name]
        t = Target(args[0], kind, folder)
        lists = keyword_lists(args[1:], {"SOURCES", "LIBS", "PRIVATE_LIBS", "DEPENDS", "SCREENS", "LABELS",
                                         "OUTPUT_NAME", "FOLDER", "RUNS"})
        t.sources = split_list(lists.get("SOURCES", []))
        t.links = split_list(lists.get("LIBS", []) + lists.get("PRIVATE_LIBS", []))
        t.depends = split_list(lists.get("DEPENDS", []) + lists.get("RUNS", []))

        if lists.get("OUTPUT_NAME"):
            t.output = lists["OUTPUT_NAME"][0]
        if kind == "library":
            t.output = "lib" + t.name
        targets[t.name] = t
    elif name in ("add_library", "add_executable"):
        kinds = {"MODULE": "module", "SHARED": "library", "STATIC": "library", "OBJECT": "library"}
        rest = args[1:]
        kind = "program" if name == "add_executable" else "library"
        if rest and rest[0] in kinds:
            kind = kinds[rest[0]]
            rest = rest[1:]
        t = Target(args[0], kind, folder)
        t.sources = [s for s in split_list(rest) if s not in ("EXCLUDE_FROM_ALL", "IMPORTED", "GLOBAL")]
        if kind == "library":
            t.output = "lib" + t.name
        targets[t.name] = t
    elif name == "set_target_properties" and "PROPERTIES" in args:
        props = args[args.index("PROPERTIES") + 1:]
        for t in args[:args.index("PROPERTIES")]:
            if t in targets and "OUTPUT_NAME" in props:
                at = props.index("OUTPUT_NAME")
                if at + 1 < len(props):
                    targets[t].output = props[at + 1]
    elif name == "target_link_libraries" and args[0] in targets:
        targets[args[0]].links += [a for a in args[1:] if a not in ("PRIVATE", "PUBLIC", "INTERFACE")]
    elif name == "target_sources" and args[0] in targets:
        targets[args[0]].sources += [a for a in args[1:] if a not in ("PRIVATE", "PUBLIC", "INTERFACE")]
    elif name == "add_dependencies" and args[0] in targets:
        targets[args[0]].depends += args[1:]
    elif name == "set_property" and len(args) > 3 and args[0] == "TARGET" and "PROPERTY" in args:
        at = args.index("PROPERTY")
        if at + 1 < len(args) and args[at + 1] == "HRB_RUNS":
            for t in args[1:at]:
                if t not in ("APPEND", "APPEND_STRING") and t in targets:
                    targets[t].depends += split_list(args[at + 2:])
    elif name == "get_property" and args[1:4] == ["GLOBAL", "PROPERTY", "HRB_MODULES"]:
        scope[args[0]] = ";".join(n for n, t in targets.items() if t.kind == "module")


def read_targets():
    lists = subprocess.run(["git", "-C", TOP, "ls-files", "--cached", "--others", "--exclude-standard",
                            "CMakeLists.txt", "*/CMakeLists.txt"], check=True, capture_output=True,
                           text=True).stdout.split()
    targets = {}
    for path in sorted(lists, key=lambda p: (p.count("/"), p)):
        full = os.path.join(TOP, path)
        if not os.path.exists(full):
            continue
        folder = os.path.dirname(path)
        with open(full, encoding="utf-8", errors="replace") as f:
            commands = tokens(f.read())
        scope = {"CMAKE_CURRENT_SOURCE_DIR": os.path.join(TOP, folder), "CMAKE_SOURCE_DIR": TOP}
        run_commands(commands, folder, scope, targets)
    return targets


# ---- what a source file runs

STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
DLL = re.compile(r"^([A-Za-z0-9_]+)\.DLL$", re.IGNORECASE)
OPEN_LINE = re.compile(r"(?:^|\\n)(?:open|start) ([A-Z][A-Za-z0-9_]*)(?:\.DLL)? ")
IN_FOLDER = re.compile(r'(?:kProgramDir|HRB_PROGRAM_DIR\)|program_folder\(\))\s*/\s*"([^"]+)"'
                       r'|HRB_PROGRAM_DIR\)\s*\+\s*"/([^" ]+)')
LIBRARY_CONSTANT = re.compile(r'\bk?[Ll]ibrary\w*\s*=\s*"([A-Za-z0-9_]+)"')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
STOPPED = re.compile(r"\bProgramStopped\b")
STOPPED_NAMED = re.compile(r'\bProgramStopped\s+\w+\(\s*"([^"]+)"|\{\s*"([^"]+)"')
STAND_IN = re.compile(r'\b(?:add_screen|add_module)\([^"]*"([A-Za-z0-9_]+)\.DLL"', re.IGNORECASE)
NOT_RUN = "not run:"
LIVE = re.compile(r"\bLiveProgram\b")
# The files that start the programs their callers name: each run is counted at its caller.
RUNNERS = {"runtime/testing/programs.cpp", "runtime/testing/programs.h"}


def runs(path, program_names):
    """What the file at `path` (in the tree) runs: [(kind, name)], kind "module" (a file name of a
    module library), "file" (a file of the program folder) or "program"."""
    full = os.path.join(TOP, path)
    if not os.path.isfile(full):
        return []
    with open(full, encoding="utf-8", errors="replace") as f:
        text = f.read()
    # Comments say what code does; they run nothing.  A line marked "not run:" (or the line after
    # the mark) names a library without running it.
    lines = text.split("\n")
    kept = []
    for i, line in enumerate(lines):
        marked = NOT_RUN in line or (i > 0 and NOT_RUN in lines[i - 1] and lines[i - 1].strip().startswith("//"))
        kept.append("" if marked else re.sub(r"//[^\n]*", "", line))
    code = "\n".join(kept)
    stand_ins = {m.group(1).upper() for m in STAND_IN.finditer(code)}
    out = []
    for m in STRING.finditer(code):
        s = m.group(1)
        d = DLL.match(s)
        if d and d.group(1).upper() not in stand_ins:
            out.append(("module", d.group(1).upper()))
        for o in OPEN_LINE.finditer(s):
            if o.group(1).upper() not in stand_ins:
                out.append(("module", o.group(1).upper()))
    for m in LIBRARY_CONSTANT.finditer(code):
        out.append(("module", m.group(1).upper()))
    for m in IN_FOLDER.finditer(code):
        out.append(("file", m.group(1) or m.group(2)))
    if LIVE.search(code):
        out.append(("program", "winnr-drive"))
    if STOPPED.search(code):
        # Its program named as the first argument, or first in a braced table's row.
        for m in STOPPED_NAMED.finditer(code):
            name = m.group(1) or m.group(2)
            if name in program_names:
                out.append(("program", name))
    return out


def main():
    targets = read_targets()
    programs = {t.name for t in targets.values() if t.kind == "program"}
    by_file = {}
    for t in targets.values():
        if t.kind == "module":
            by_file.setdefault(t.output.upper(), []).append(t.name)
            by_file.setdefault((t.output + ".so").upper(), []).append(t.name)
        if t.kind == "library":
            by_file.setdefault((t.output + ".so").upper(), []).append(t.name)

    def own_runs(t):
        """[(targets that make it, why)]: what the target's own sources run."""
        out = []
        paths = []
        for s in t.sources:
            path = os.path.normpath(os.path.relpath(os.path.join(TOP, t.folder, s), TOP))
            paths.append(path)
            # The headers of the source's own folder that it includes (a constant it is built on).
            full = os.path.join(TOP, path)
            if os.path.isfile(full):
                with open(full, encoding="utf-8", errors="replace") as f:
                    for inc in INCLUDE.findall(f.read()):
                        header = os.path.normpath(inc)
                        if os.path.dirname(header) == os.path.dirname(path) and header not in paths:
                            paths.append(header)
        for path in paths:
            if path in RUNNERS:
                continue
            for kind, name in runs(path, programs):
                if kind == "module":
                    made = by_file.get(name, [])
                elif kind == "program":
                    made = [name] if name in targets else []
                else:
                    made = [name] if name in programs else by_file.get(name.upper(), [])
                if made:
                    out.append((made, f"{path}: {name}"))
        return out

    def closure(start):
        seen, todo = set(), list(start)
        while todo:
            n = todo.pop()
            if n in seen or n not in targets:
                continue
            seen.add(n)
            todo.extend(targets[n].links + targets[n].depends)
        return seen

    faults = []
    for t in sorted(targets.values(), key=lambda t: (t.folder, t.name)):
        made = closure(t.links + t.depends) | {t.name}
        # A module library names its own file (its screens open each other by it).
        own = {n for n, x in targets.items() if x.kind == t.kind == "module" and x.output.upper() == t.output.upper()}
        missing = {}
        for made_by, why in own_runs(t):
            if set(made_by) & (made | own):
                continue
            missing.setdefault(sorted(made_by)[0], why)
        for name, why in sorted(missing.items()):
            faults.append(f"{t.folder}/CMakeLists.txt: {t.name} runs {name} ({why}) but does not depend on it")
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} programs or module libraries a target runs that the build does not make before it",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
