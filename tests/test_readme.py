"""The README's scripts (the first script, the argument rules) run as the
README says to run them, against the stand-in, and print what the README
shows: what it teaches cannot drift from what the modules do."""
import os
import re
import subprocess
import sys

import pytest

from paths import MODULES, ROOT, STANDIN


def fenced_blocks(heading):
    """The fenced blocks of one README section, as {language: text}."""
    text = (ROOT / "README.md").read_text()
    assert f"\n{heading}\n" in text, f"README has no section {heading!r}"
    section = text.split(f"\n{heading}\n", 1)[1].split("\n## ", 1)[0]
    return {lang: body for lang, body in re.findall(r"^```(\w+)\n(.*?)^```$", section, re.M | re.S)}


@pytest.mark.parametrize("heading", ["## A first script", "## Arguments"])
def test_script_prints_what_the_readme_shows(tmp_path, heading):
    blocks = fenced_blocks(heading)
    script = tmp_path / "script.py"
    script.write_text(blocks["python"])
    # the loader and module paths of the README's command line; the rest of
    # the environment (the sanitizer runtime under the sanitizers) is kept
    env = dict(os.environ, LD_LIBRARY_PATH=str(STANDIN / "current"), PYTHONPATH=str(MODULES))
    run = subprocess.run([sys.executable, str(script)], capture_output=True, text=True, env=env,
                         cwd=tmp_path, timeout=60)
    assert run.returncode == 0, run.stderr
    assert run.stdout == blocks["text"]
