"""The README's scripts (the first script, the argument rules, the geometry
routines) run as the README says to run them, against the stand-in, and
print what the README shows; its lists of routines name every routine of the
modules, and its signatures are the routines' own: what it teaches cannot
drift from what the modules do."""
import json
import os
import re
import subprocess
import sys

import pytest

from paths import MODULES, ROOT, STANDIN


def section(heading):
    """The text of one README section, up to the next heading of its level or
    above (a `#` line inside a fenced block is no heading)."""
    text = (ROOT / "README.md").read_text()
    assert f"\n{heading}\n" in text, f"README has no section {heading!r}"
    level = len(heading.split(" ", 1)[0])
    lines, fenced = [], False
    for line in text.split(f"\n{heading}\n", 1)[1].splitlines(keepends=True):
        fenced ^= line.startswith("```")
        if not fenced and re.match(rf"#{{1,{level}}} ", line):
            break
        lines.append(line)
    return "".join(lines)


def fenced_blocks(heading):
    """The fenced blocks of one README section, as {language: text}."""
    return {lang: body for lang, body in re.findall(r"^```(\w+)\n(.*?)^```$", section(heading), re.M | re.S)}


def readme_env():
    # the loader and module paths of the README's command line; the rest of
    # the environment (the sanitizer runtime under the sanitizers) is kept
    return dict(os.environ, LD_LIBRARY_PATH=str(STANDIN / "current"), PYTHONPATH=str(MODULES))


@pytest.mark.parametrize("heading", ["## A first script", "## Routines", "## Arguments"])
def test_script_prints_what_the_readme_shows(tmp_path, heading):
    blocks = fenced_blocks(heading)
    script = tmp_path / "script.py"
    script.write_text(blocks["python"])
    run = subprocess.run([sys.executable, str(script)], capture_output=True, text=True, env=readme_env(),
                         cwd=tmp_path, timeout=60)
    assert run.returncode == 0, run.stderr
    assert run.stdout == blocks["text"]


@pytest.fixture(scope="module")
def docstrings():
    """{module: {routine: docstring}} of the reference build and the
    geometry module, as a script sees them."""
    script = ("import json, _pytlvsim2021, _pytlvutl\n"
              "print(json.dumps({m.__name__: {k: v.__doc__ for k, v in vars(m).items()\n"
              "                               if callable(v) and not k.startswith('_')}\n"
              "                  for m in (_pytlvsim2021, _pytlvutl)}))\n")
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, env=readme_env(),
                         timeout=60)
    assert run.returncode == 0, run.stderr
    return json.loads(run.stdout)


def test_the_reference_builds_groups_name_each_routine_once_in_module_order(docstrings):
    """A routine added to the module and left out of the groups, or a name
    there that is no routine, fails here."""
    part = section("### The routines of `_pytlvsim2021`, by what they do")
    groups = [re.findall(r"`([^`]+)`", group) for group in part.split("\n- ")[1:]]
    routines = list(docstrings["_pytlvsim2021"])  # in the module docstring's order
    assert sorted(sum(groups, [])) == sorted(routines)
    for group in groups:
        assert group == sorted(group, key=routines.index)


def test_the_geometry_signatures_are_the_docstrings_own(docstrings):
    # the indented block, before the example script
    part = section("### The routines of `_pytlvutl`").split("```", 1)[0]
    shown = re.findall(r"^    (\S.*)$", part, re.M)
    assert sorted(shown) == sorted(doc.split("\n", 1)[0] for doc in docstrings["_pytlvutl"].values())
