#!/usr/bin/env python3
"""Fails on an include that goes against the layering.

The libraries and what each links come from the kt_subsystem(...) lines of the top CMakeLists.txt
(and the extra target_link_libraries(kt_<name>_tests ...) lines for test programs). A source file
belongs to the library whose folder is the longest prefix of its path; it may include headers of
its own library and of the libraries it links, directly or through others. Anything else (a
header of a library above it, or of one beside it that it does not link) is reported, unless the
edge is listed in scripts/include_allowlist.txt ("<including file> <included header>" per line).

Programs outside the libraries (bench/, */tools/, */fuzz/) may include anything they link and
are not checked. Usage: check_layers.py [source root] | check_layers.py --self-test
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
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and d != "build"]
        for fn in filenames:
            if not fn.endswith((".h", ".cpp")):
                continue
            rel = os.path.normpath(os.path.join(rel_dir, fn))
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
    if problems:
        print("Includes against the layering:")
        for p in sorted(problems):
            print("  " + p)
        return 1
    print(f"layering: {len(folders)} libraries, no include against the layering "
          f"({len(used_edges)} allowed edges still to remove)")
    return 0


def self_test():
    """The check on a small tree: it must catch an upward and a sideways include, let a test
    file use what its test program links, and accept an allowlisted edge."""
    global root
    files = {
        "CMakeLists.txt": "kt_subsystem(low low)\nkt_subsystem(side side low)\n"
                          "kt_subsystem(high high low)\n"
                          "target_link_libraries(kt_low_tests PRIVATE kt_side)\n",
        "low/a.h": "",
        "side/s.h": '#include "low/a.h"\n',
        "high/h.h": '#include "low/a.h"\n',
        "low/tests/t.cpp": '#include "side/s.h"\n',
        "high/tests/t.cpp": '#include "high/h.h"\n',
        "low/up.cpp": '#include "high/h.h"\n',
        "high/beside.cpp": '#include "side/s.h"\n',
    }
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        for rel, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(tmp, rel)), exist_ok=True)
            with open(os.path.join(tmp, rel), "w") as f:
                f.write(text)
        root = tmp
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            caught = main()
        if caught != 1 or "low/up.cpp" not in out.getvalue() or "high/beside.cpp" not in out.getvalue():
            failures.append("an upward and a sideways include passed")
        os.makedirs(os.path.join(tmp, "scripts"))
        with open(os.path.join(tmp, "scripts", "include_allowlist.txt"), "w") as f:
            f.write("low/up.cpp high/h.h  # being removed\nhigh/beside.cpp side/s.h\n")
        with contextlib.redirect_stdout(io.StringIO()):
            allowed = main()
        if allowed != 0:
            failures.append("allowlisted edges failed")
    print("self-test: " + ("; ".join(failures) if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--self-test":
        sys.exit(self_test())
    if len(sys.argv) > 1:
        root = os.path.abspath(sys.argv[1])
    sys.exit(main())
