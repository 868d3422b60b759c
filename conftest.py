"""Every suite from the project root.

The two stand-in sets share their library names (libOrvWin32.so,
libTalvena_SIM.so), so a process can hold one set only. The older engines'
suite therefore runs in a pytest process of its own, as one item of any run
that takes in more than that suite; run alone, it runs in place.
"""
import os
import pathlib
import re
import subprocess
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parent
OLDER = ROOT / "tests" / "older"

sys.path.insert(0, str(ROOT / "tests"))
from paths import BUILD, missing_build  # noqa: E402


def _shown(path):
    try:
        return str(pathlib.Path(path).resolve().relative_to(pathlib.Path.cwd()))
    except ValueError:
        return str(path)


# Checked as this file is imported, before any conftest below it loads a
# stand-in: without a build the run stops on one line instead of a traceback
# from the loader. SystemExit passes through pytest's start-up untouched.
_absent = missing_build()
if _absent is not None:
    if "PYTLV_BUILD" in os.environ:
        _how = (f"build it first with ./scripts/setup {_shown(BUILD)} [CMake options], "
                "or run ./scripts/sanitize, which builds build-asan and tests it")
    else:
        _how = "build first with ./scripts/setup, or run ./scripts/test, which builds and then runs every test"
    raise SystemExit(f"nothing to test in {_shown(BUILD)}/ ({_shown(_absent)} is missing): {_how}")

_DIVERTED = pytest.StashKey[bool]()
_SUMMARY = pytest.StashKey[str]()
_PROGRESS = re.compile(r"[.FEsxX]+ *\[ *\d+%\]$")


def _within_older(path):
    return path == OLDER or OLDER in path.parents


def _older_only(config):
    base = config.invocation_params.dir
    return all(_within_older((base / arg.split("::")[0]).resolve()) for arg in config.args)


def pytest_ignore_collect(collection_path, config):
    if not _within_older(collection_path) or _older_only(config):
        return None
    config.stash[_DIVERTED] = True
    return True


class OlderSuiteFailed(Exception):
    pass


class OlderSuite(pytest.Item):
    def runtest(self):
        run = subprocess.run([sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider", str(OLDER)],
                             cwd=ROOT, capture_output=True, text=True)
        lines = [line for line in run.stdout.splitlines() if line.strip()]
        self.config.stash[_SUMMARY] = lines[-1] if lines else f"exit status {run.returncode}"
        # pytest's 5 (no test ran) fails here like any other status
        if run.returncode != 0:
            report = "".join(line + "\n" for line in run.stdout.splitlines() if not _PROGRESS.match(line))
            raise OlderSuiteFailed(f"exit status {run.returncode}\n{report}{run.stderr}")

    def repr_failure(self, excinfo):
        if isinstance(excinfo.value, OlderSuiteFailed):
            return str(excinfo.value)
        return super().repr_failure(excinfo)

    def reportinfo(self):
        return OLDER, None, "tests/older, in a process of its own"


def pytest_collection_modifyitems(session, config, items):
    if config.stash.get(_DIVERTED, False):
        # placed at the root so that running it loads no conftest of the older suite
        items.append(OlderSuite.from_parent(session, name="older", nodeid="tests/older"))


def pytest_terminal_summary(terminalreporter, config):
    if _SUMMARY in config.stash:
        terminalreporter.write_line(f"tests/older (own process): {config.stash[_SUMMARY]}")
