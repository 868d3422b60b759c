"""Checks what one build imports from its engine on 32-bit Windows.

The build's engine-facing objects (imports.cpp, compiled for the build) are
linked into a DLL against the engine's import library. Its import table must
name exactly the entries of the build's routines, from the build's engine
library alone; the objects must reference each of those entries with the
decoration of its calling convention (binding/def) and no other entry.

The build's routines come from its table (the host program table_names), the
entries of each routine from tests/entries.py, as the ELF builds' checks
take them.
"""
import argparse
import pathlib
import subprocess
import sys

TESTS = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(TESTS))
from entries import entries_of  # noqa: E402
from paths import EARLIER_BUILDS  # noqa: E402

ENGINE_LIBRARIES = {"orvwin32.dll", "talvena_sim.dll"}


def run(*cmd):
    return subprocess.run(cmd, capture_output=True, text=True, check=True).stdout


def decorated_names(def_file):
    """Entry name -> its name with decoration (Name@N for stdcall)."""
    names = {}
    for line in pathlib.Path(def_file).read_text().splitlines():
        line = line.split(";")[0].strip()
        if not line or line.startswith(("LIBRARY", "EXPORTS")):
            continue
        name = line.split()[0]
        names[name.split("@")[0]] = name
    return names


def import_table(objdump, dll):
    """DLL name (lower case) -> the names imported from it."""
    table, current = {}, None
    for line in run(objdump, "-p", dll).splitlines():
        line = line.strip()
        if line.startswith("DLL Name:"):
            current = table.setdefault(line.split(":", 1)[1].strip().lower(), set())
        elif not line:
            current = None
        elif current is not None and not line.startswith("vma:"):
            parts = line.split()
            if len(parts) >= 3:
                current.add(parts[2])
    return table


def referenced(nm, objects, entries):
    """The engine entries the objects reference, as their symbols name them."""
    found = set()
    for obj in objects:
        for line in run(nm, "--undefined-only", obj).splitlines():
            symbol = line.split()[-1]
            symbol = symbol.removeprefix("__imp_").removeprefix("_")
            if symbol.split("@")[0] in entries:
                found.add(symbol)
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--library", required=True)
    ap.add_argument("--def", dest="def_file", required=True)
    ap.add_argument("--names", required=True, help="the host program that lists each build's routines")
    ap.add_argument("--dll", required=True)
    ap.add_argument("--objdump", required=True)
    ap.add_argument("--nm", required=True)
    ap.add_argument("objects", nargs="+")
    args = ap.parse_args()

    tables = {line.split()[0]: line.split()[1:] for line in run(args.names).splitlines()}
    routines = tables[args.build]
    release = EARLIER_BUILDS.get(args.build)
    expected = set().union(*(entries_of(release, r) for r in routines))
    decoration = decorated_names(args.def_file)
    unknown = expected - decoration.keys()
    failures = [f"entries missing from {args.def_file}: {sorted(unknown)}"] if unknown else []

    table = import_table(args.objdump, args.dll)
    own = args.library.lower() + ".dll"
    for lib in sorted((ENGINE_LIBRARIES & table.keys()) - {own}):
        failures.append(f"imports from {lib}: {sorted(table[lib])}")
    imported = table.get(own, set())
    if imported != expected:
        failures.append(f"import table of {own}: extra {sorted(imported - expected)}, "
                        f"missing {sorted(expected - imported)}")

    want = {decoration[e] for e in expected if e in decoration}
    got = referenced(args.nm, args.objects, decoration.keys())
    if got != want:
        failures.append(f"entries the objects reference: extra {sorted(got - want)}, missing {sorted(want - got)}")

    for f in failures:
        print(f"FAIL {args.build}: {f}")
    if not failures:
        print(f"{args.build}: {len(imported)} entries from {own}, as its {len(routines)} routines call")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
