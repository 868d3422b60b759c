"""The README's first script runs as the README says to run it, against the
stand-in, and prints what the README shows: the conventions it teaches
cannot drift from what the modules do."""
import os
import re
import subprocess

from paths import MODULES, ROOT, STANDIN

SECTION = "## A first script"


def fenced_blocks(heading):
    """The fenced blocks of one README section, as {language: text}."""
    text = (ROOT / "README.md").read_text()
    assert f"\n{heading}\n" in text, f"README has no section {heading!r}"
    section = text.split(f"\n{heading}\n", 1)[1].split("\n## ", 1)[0]
    return {lang: body for lang, body in re.findall(r"^```(\w+)\n(.*?)^```$", section, re.M | re.S)}


def test_first_script_prints_what_the_readme_shows(tmp_path):
    blocks = fenced_blocks(SECTION)
    script = tmp_path / "first.py"
    script.write_text(blocks["python"])
    # the loader and module paths of the README's command line; the rest of
    # the environment (the sanitizer runtime under the sanitizers) is kept
    env = dict(os.environ, LD_LIBRARY_PATH=str(STANDIN / "current"), PYTHONPATH=str(MODULES))
    run = subprocess.run(["/usr/bin/python3", str(script)], capture_output=True, text=True, env=env,
                         cwd=tmp_path, timeout=60)
    assert run.returncode == 0, run.stderr
    assert run.stdout == blocks["text"]
