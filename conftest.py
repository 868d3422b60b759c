"""Every suite from the project root.

The two stand-in sets share their library names (libOrvWin32.so,
libTalvena_SIM.so), so a process can hold one set only. The older engines'
suite therefore runs in a pytest process of its own, as one item of any run
that takes in more than that suite; run alone, it runs in place.
"""
import pathlib
import re
import subprocess
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parent
OLDER = ROOT / "tests" / "older"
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
