#!/usr/bin/env python3
"""Fails on an include that goes against the layering.

The libraries and what each links come from the kt_subsystem(...) lines of the top CMakeLists.txt
(and the extra target_link_libraries(kt_<name>_tests ...) lines for test programs). A source file
belongs to the library whose folder is the longest prefix of its path; it may include headers of
its own library and of the libraries it links, directly or through others. Anything else (a
header of a library above it, or of one beside it that it does not link) is reported, unless the
edge is listed in scripts/include_allowlist.txt ("<including file> <included header>" per line).

Programs outside the libraries (bench/, */tools/, */fuzz/) may include anything they link and
are not checked by that rule. Two more rules hold for every source file and build file:
- no include runs back up between the top folders: two folders whose files include each other,
  directly or around a ring of folders, are reported with the includes that close the ring (the
  fewest first); tools and benchmarks count, tests do not (they may include what they link), nor
  does an allowlisted edge;
- no target of app/ or ui/ (library, test program or tool) links a library of debug/, directly
  or through others, and the shipped programs (SHIPPED) link no test or debug library at all;
- no file of app/ or ui/ (sources, QML and tools; tests aside, which play the real sets) names a
  card set: what the screens show of a set comes from its descriptor. The sets are those whose
  modules (expansions/<set>/*_module.cpp) give a descriptor's command-line name; the files still
  naming one are listed in scripts/set_name_allowlist.txt, one path a line, until they are mended.
And two of the card questions' shape: the UI seam (UI_SEAM) has no more Run...Dialog operations
than RUN_DIALOG_CEILING (a question is presented as a prompt value instead; the ceiling comes
down as the families move over), and the decision action of a family asked through Ask
(ASKED_ACTIONS) is built only in the sets' folders, by the asking ability.
Usage: check_layers.py [source root] | check_layers.py --self-test
"""

import contextlib
import io
import os
import re
import sys
import tempfile

root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))

SUBSYSTEM = re.compile(r"^\s*kt_subsystem\(([^)]*)\)", re.M)
TEST_LINK = re.compile(r"^\s*target_link_libraries\(kt_(\w+)_tests\s+PRIVATE\s+([^)#]*)\)", re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SKIPPED = ("/tools/", "/fuzz/", "/bench/")
# The programs a player or a server operator is given: no test, debug or benchmark library in them.
SHIPPED = ("kessa-tarn", "kt-room-server")
# The folders whose targets must not link a library of debug/.
NO_DEBUG_FOLDERS = ("app", "ui")
# The folders whose files name no card set, and the kinds of file read there.
NO_SET_NAME_FOLDERS = ("app", "ui")
SET_NAME_FILES = (".h", ".cpp", ".qml", ".js")
SET_MODULE_NAME = re.compile(r'\.Name\s*=\s*"([A-Za-z][\w-]*)"')
TARGET_COMMAND = re.compile(r"\b(add_executable|add_library|target_link_libraries)\(([^)]*)\)", re.S)
UI_SEAM = "rules/contracts/ui_delegate.h"
RUN_DIALOG = re.compile(r"^\s*virtual\b[^;{]*?\b(Run\w*Dialog)\s*\(", re.M)
RUN_DIALOG_CEILING = 11
# The decision actions of the families asked through Ask, and where their abilities live.
ASKED_ACTIONS = ("DecisionBurrowWyrmAction",)
ACTION_BUILT = re.compile(r"make_shared<\s*(\w+)\s*>")
ABILITY_FOLDERS = ("expansions/",)
LINK_KEYWORDS = {"PRIVATE", "PUBLIC", "INTERFACE", "STATIC", "SHARED", "OBJECT", "MODULE", "WIN32",
                 "EXCLUDE_FROM_ALL", "IMPORTED", "ALIAS", "GLOBAL"}


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def strip_comments(cmake):
    return "\n".join(line.split("#", 1)[0] for line in cmake.splitlines())


def libraries():
    text = strip_comments(read(os.path.join(root, "CMakeLists.txt")))
    folders, uses = {}, {}
    for m in SUBSYSTEM.finditer(text):
        words = m.group(1).split()
        name, folder, rest = words[0], words[1].rstrip("/"), words[2:]
        if "EXCLUDE" in rest:
            rest = rest[: rest.index("EXCLUDE")]
        folders[folder] = name
        uses[name] = set(rest)
    test_uses = {}
    for m in TEST_LINK.finditer(text):
        test_uses.setdefault(m.group(1), set()).update(
            w[3:] for w in m.group(2).split() if w.startswith("kt_"))
    return folders, uses, test_uses


def closure(name, uses):
    seen, todo = set(), [name]
    while todo:
        n = todo.pop()
        if n in seen:
            continue
        seen.add(n)
        todo.extend(uses.get(n, ()))
    return seen


def owner(path, folders):
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return folders[best] if best else None


def source_files():
    """Every .h and .cpp of the tree, as paths relative to the root."""
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and d != "build"]
        for fn in filenames:
            if fn.endswith((".h", ".cpp")):
                yield os.path.normpath(os.path.join(rel_dir, fn))


def top_folder(path):
    parts = path.split("/")
    return parts[0] if len(parts) > 1 else None


def rings(edges):
    """The strongly connected groups of more than one node of a graph given as {(a, b): ...}."""
    adj = {}
    for a, b in edges:
        adj.setdefault(a, set()).add(b)
        adj.setdefault(b, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(adj[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.add(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(group)

    for v in sorted(adj):
        if v not in index:
            visit(v)
    return groups


def folder_rings(allowed_edges):
    """Includes between top folders that run back up: those of folders that include each other."""
    tops = {f for f in os.listdir(root) if os.path.isdir(os.path.join(root, f))}
    edges = {}
    for rel in source_files():
        here = top_folder(rel)
        if here is None or "/tests/" in "/" + rel:
            continue
        for inc in INCLUDE.findall(read(os.path.join(root, rel))):
            there = top_folder(inc)
            if there is None or there == here or there not in tops or (rel, inc) in allowed_edges:
                continue
            edges.setdefault((here, there), []).append(f"{rel} -> {inc}")
    problems = []
    for group in rings(edges):
        inside = sorted(((a, b), files) for (a, b), files in edges.items() if a in group and b in group)
        inside.sort(key=lambda e: len(e[1]))
        names = ", ".join(f"{g}/" for g in sorted(group))
        lines = [f"the folders {names} include each other (an include runs back up):"]
        for (a, b), files in inside:
            shown = "; ".join(sorted(files)[:5]) + ("; ..." if len(files) > 5 else "")
            lines.append(f"    {a}/ -> {b}/ ({len(files)}): {shown}")
        problems.append("\n".join(lines))
    return problems


def cmake_targets(folders):
    """Each target of the build files: its folder and what it links (kt_subsystem's uses too)."""
    where, links = {}, {}
    text = strip_comments(read(os.path.join(root, "CMakeLists.txt")))
    for m in SUBSYSTEM.finditer(text):
        words = m.group(1).split()
        rest = words[2:]
        if "EXCLUDE" in rest:
            rest = rest[: rest.index("EXCLUDE")]
        name, folder = "kt_" + words[0], words[1].rstrip("/")
        where[name] = where[name + "_tests"] = folder
        links.setdefault(name, set()).update("kt_" + u for u in rest if u != "QT")
        links.setdefault(name + "_tests", set()).add(name)
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and d != "build"]
        if "CMakeLists.txt" not in filenames:
            continue
        rel_dir = os.path.relpath(dirpath, root)
        text = strip_comments(read(os.path.join(dirpath, "CMakeLists.txt")))
        for command, args in TARGET_COMMAND.findall(text):
            words = args.split()
            if not words:
                continue
            target, rest = words[0], [w for w in words[1:] if w not in LINK_KEYWORDS]
            if command == "target_link_libraries":
                links.setdefault(target, set()).update(rest)
            elif target not in where:
                source = next((w for w in rest if not w.startswith("$")), "")
                path = os.path.normpath(os.path.join(rel_dir, os.path.dirname(source)))
                where[target] = "" if path == "." else path
    return where, links


def in_folder(path, folders):
    return any(path == f or path.startswith(f + "/") for f in folders)


def is_test_or_debug(target, where):
    folder = where.get(target, "")
    return (target.endswith("_tests") or "testing" in target or target.startswith(("GTest::", "benchmark::"))
            or target == "Qt6::Test" or in_folder(folder, ("debug",)) or folder.split("/")[-1] == "debug")


def link_problems():
    folders, _, _ = libraries()
    where, links = cmake_targets(folders)
    problems = []
    for target in sorted(where):
        folder = where[target]
        shipped = target in SHIPPED
        if not shipped and not in_folder(folder, NO_DEBUG_FOLDERS):
            continue
        for linked in sorted(closure(target, links) - {target}):
            bad = is_test_or_debug(linked, where) if shipped else in_folder(where.get(linked, ""), ("debug",))
            if not bad:
                continue
            of = f" ({where[linked]}/)" if where.get(linked) else ""
            if shipped:
                problems.append(f"the shipped program {target} links {linked}{of}")
            else:
                problems.append(f"{target} ({folder}/) links {linked}{of}")
    return problems


def set_names():
    """The command-line names the set modules of expansions/ give their descriptors."""
    names = set()
    base = os.path.join(root, "expansions")
    if not os.path.isdir(base):
        return names
    for dirpath, dirnames, filenames in os.walk(base):
        dirnames[:] = [d for d in dirnames if d != "tests"]
        for fn in filenames:
            if fn.endswith("_module.cpp"):
                names.update(n.lower() for n in SET_MODULE_NAME.findall(read(os.path.join(dirpath, fn))))
    return names


def set_name_problems():
    """Files of app/ and ui/ that name a set, less the allowlisted ones; and allowlisted files
    that name none any more."""
    names = sorted(set_names())
    path = os.path.join(root, "scripts", "set_name_allowlist.txt")
    allowed = set()
    if os.path.exists(path):
        for line in read(path).splitlines():
            line = line.split("#", 1)[0].strip()
            if line:
                allowed.add(os.path.normpath(line))
    problems, still = [], set()
    if not names:
        return problems, [], 0
    pattern = re.compile("|".join(re.escape(n) for n in names), re.I)
    for folder in NO_SET_NAME_FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames[:] = [d for d in dirnames if not d.startswith(".") and d not in ("build", "tests")]
            for fn in filenames:
                if not fn.endswith(SET_NAME_FILES):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, fn), root)
                found = sorted({m.group(0).lower() for m in pattern.finditer(read(os.path.join(dirpath, fn)))})
                if not found:
                    continue
                if rel in allowed:
                    still.add(rel)
                    continue
                problems.append(f"{rel} names the set{'s' if len(found) > 1 else ''} {', '.join(found)}")
    gone = sorted(allowed - still)
    return problems, gone, len(still)


def allowlist():
    path = os.path.join(root, "scripts", "include_allowlist.txt")
    edges = set()
    if os.path.exists(path):
        for line in read(path).splitlines():
            line = line.split("#", 1)[0].split()
            if len(line) == 2:
                edges.add(tuple(line))
    return edges


def main():
    folders, uses, test_uses = libraries()
    allowed_edges = allowlist()
    used_edges = set()
    problems = []
    for rel in source_files():
        if any(s in "/" + rel for s in SKIPPED):
            continue
        lib = owner(rel, folders)
        if lib is None:
            continue
        may = closure(lib, uses)
        if "/tests/" in "/" + rel:
            for extra in test_uses.get(lib, ()):
                may |= closure(extra, uses)
        for inc in INCLUDE.findall(read(os.path.join(root, rel))):
            target = owner(inc, folders)
            if target is None or target in may:
                continue
            if (rel, inc) in allowed_edges:
                used_edges.add((rel, inc))
                continue
            problems.append(f"{rel}: includes {inc} (kt_{target}), which kt_{lib} does not link")
    for rel, inc in sorted(allowed_edges - used_edges):
        print(f"note: the allowed edge {rel} -> {inc} is gone; remove it from the allowlist")
    back_up = folder_rings(allowed_edges)
    linked = link_problems()
    questions = question_problems()
    named, unnamed, still_named = set_name_problems()
    for rel in unnamed:
        print(f"note: {rel} names no set any more; remove it from scripts/set_name_allowlist.txt")
    if problems:
        print("Includes against the layering:")
        for p in sorted(problems):
            print("  " + p)
    if back_up:
        print("Includes that run back up between folders:")
        for p in back_up:
            print("  " + p)
    if linked:
        print("Links against the layering:")
        for p in linked:
            print("  " + p)
    if questions:
        print("Card questions against their shape:")
        for p in questions:
            print("  " + p)
    if named:
        print("Card sets named in app/ or ui/ (a set's name, colours and options come from its descriptor):")
        for p in named:
            print("  " + p)
    if problems or back_up or linked or questions or named:
        return 1
    print(f"layering: {len(folders)} libraries, no include against the layering "
          f"({len(used_edges)} allowed edges still to remove), no include back up between folders, "
          f"no debug library in app/ or ui/, no test or debug library in {', '.join(SHIPPED)}, "
          f"no more than {RUN_DIALOG_CEILING} Run...Dialog operations on the UI seam, "
          f"the asked families' actions built by their abilities only, "
          f"no set named in app/ or ui/ ({still_named} allowed files still to mend)")
    return 0


def question_problems():
    """The UI seam's Run...Dialog operations above the ceiling, and an asked family's decision
    action built outside the sets' folders (tests and tools aside)."""
    out = []
    seam = os.path.join(root, UI_SEAM)
    if os.path.exists(seam):
        runs = RUN_DIALOG.findall(read(seam))
        if len(runs) > RUN_DIALOG_CEILING:
            out.append(f"{UI_SEAM}: {len(runs)} Run...Dialog operations, more than {RUN_DIALOG_CEILING}: "
                       "present a prompt instead")
        elif len(runs) < RUN_DIALOG_CEILING:
            print(f"note: {UI_SEAM} has {len(runs)} Run...Dialog operations; lower RUN_DIALOG_CEILING to it")
    for rel in source_files():
        if any(s in "/" + rel for s in SKIPPED) or "/tests/" in "/" + rel or "/testing/" in "/" + rel:
            continue
        if rel.startswith(ABILITY_FOLDERS):
            continue
        for built in ACTION_BUILT.findall(read(os.path.join(root, rel))):
            if built in ASKED_ACTIONS:
                out.append(f"{rel}: builds {built}, the answer of a question asked through Ask "
                           "(its ability turns the answer into it)")
    return out


def self_test():
    """The check on a small tree: a clean tree passes (a test file may use what its test program
    links; an allowlisted edge is accepted); each fault of the table, added to it, fails and is
    named."""
    global root
    clean = {
        "CMakeLists.txt": "kt_subsystem(low low)\nkt_subsystem(side side low)\n"
                          "kt_subsystem(high high low)\nkt_subsystem(debug debug high)\n"
                          "kt_subsystem(ui ui high)\n"
                          "target_link_libraries(kt_low_tests PRIVATE kt_side)\n"
                          "add_executable(kessa-tarn app/main.cpp)\ntarget_link_libraries(kessa-tarn PRIVATE kt_ui)\n"
                          "add_subdirectory(ui/tools)\n",
        "ui/tools/CMakeLists.txt": "add_executable(kt-gallery gallery.cpp)\n"
                                   "target_link_libraries(kt-gallery PRIVATE kt_ui Qt6::Test)\n",
        "low/a.h": "",
        "side/s.h": '#include "low/a.h"\n',
        "high/h.h": '#include "low/a.h"\n',
        "debug/d.h": '#include "high/h.h"\n',
        "ui/u.h": '#include "high/h.h"\n',
        "ui/tools/gallery.cpp": '#include "ui/u.h"\n',
        "app/main.cpp": '#include "ui/u.h"\n',
        "low/tests/t.cpp": '#include "side/s.h"\n',
        "high/tests/t.cpp": '#include "high/h.h"\n',
        "low/allowed.cpp": '#include "high/h.h"\n',
        "scripts/include_allowlist.txt": "low/allowed.cpp high/h.h  # being removed\n",
        UI_SEAM: "".join(f"    virtual Routine Run{i}Dialog(int) = 0;\n" for i in range(RUN_DIALOG_CEILING)),
        "expansions/wyrm.cpp": "auto a = std::make_shared<DecisionBurrowWyrmAction>(0);\n",
        "expansions/fen/fen_module.cpp": '{.Flag = Expansions::Fen, .Name = "fen", .BundleName = "fen"}\n',
        "expansions/fen/tests/fen_test.cpp": '{.Name = "notaset"}\n',
        "ui/tests/sets_test.cpp": 'const char* played = "fen";\n',
        "ui/old.qml": 'Switch { text: "Fen" }\n',
        "scripts/set_name_allowlist.txt": "ui/old.qml  # being mended\n",
    }
    # (what is wrong, the files added or replaced, what the report must name)
    faults = [
        ("an upward include", {"low/up.cpp": '#include "high/h.h"\n'}, ["low/up.cpp"]),
        ("a sideways include", {"high/beside.cpp": '#include "side/s.h"\n'}, ["high/beside.cpp"]),
        ("a tool's include back up between folders",
         {"high/tools/g.h": '#include "debug/d.h"\n'}, ["high/ -> debug/ (1): high/tools/g.h -> debug/d.h"]),
        ("a ring of three folders",
         {"low/tools/g.h": '#include "ui/u.h"\n'}, ["the folders high/, low/, ui/", "low/ -> ui/ (1)"]),
        ("a ui test program linking a debug library",
         {"CMakeLists.txt": clean["CMakeLists.txt"] + "target_link_libraries(kt_ui_tests PRIVATE kt_debug)\n"},
         ["kt_ui_tests (ui/) links kt_debug (debug/)"]),
        ("a ui tool linking a debug library through another library",
         {"ui/tools/CMakeLists.txt": clean["ui/tools/CMakeLists.txt"] + "add_library(kt_shots STATIC shots.cpp)\n"
                                     "target_link_libraries(kt_shots PUBLIC kt_debug)\n"
                                     "target_link_libraries(kt-gallery PRIVATE kt_shots)\n"},
         ["kt-gallery (ui/tools/) links kt_debug (debug/)"]),
        ("an app library using a debug library",
         {"CMakeLists.txt": clean["CMakeLists.txt"] + "kt_subsystem(app app ui debug)\n"},
         ["kt_app (app/) links kt_debug (debug/)"]),
        ("a new Run...Dialog operation on the UI seam",
         {UI_SEAM: clean[UI_SEAM] + "    virtual Routine RunNewDialog(int) = 0;\n"},
         [f"{UI_SEAM}: {RUN_DIALOG_CEILING + 1} Run...Dialog operations"]),
        ("an asked family's action built by the board",
         {"ui/flows.cpp": "auto a = std::make_shared<DecisionBurrowWyrmAction>(0);\n"},
         ["ui/flows.cpp: builds DecisionBurrowWyrmAction"]),
        ("the shipped program linking the test library",
         {"CMakeLists.txt": clean["CMakeLists.txt"].replace("PRIVATE kt_ui)", "PRIVATE kt_ui Qt6::Test)")},
         ["the shipped program kessa-tarn links Qt6::Test"]),
        ("a set's name in a ui source", {"ui/panel.cpp": 'toggle("Fen");\n'}, ["ui/panel.cpp names the set fen"]),
        ("a set's name in an app QML file", {"app/qml/Setup.qml": 'Text { text: "FEN" }\n'},
         ["app/qml/Setup.qml names the set fen"]),
        ("a set's name in an app tool", {"app/tools/walk.cpp": 'TurnOn(Expansions::Fen);\n'},
         ["app/tools/walk.cpp names the set fen"]),
    ]

    def check(files):
        global root
        with tempfile.TemporaryDirectory() as tmp:
            for rel, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(tmp, rel)), exist_ok=True)
                with open(os.path.join(tmp, rel), "w") as f:
                    f.write(text)
            root = tmp
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                status = main()
        return status, out.getvalue()

    failures = []
    status, out = check(clean)
    if status != 0:
        failures.append("the clean tree failed:\n" + out)
    for what, changed, named in faults:
        status, out = check({**clean, **changed})
        if status != 1 or not all(n in out for n in named):
            failures.append(f"{what} passed or was not named:\n{out}")
    print("self-test: " + ("; ".join(failures) if failures else f"ok ({len(faults)} faults caught)"))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--self-test":
        sys.exit(self_test())
    if len(sys.argv) > 1:
        root = os.path.abspath(sys.argv[1])
    sys.exit(main())
