"""Shared test set-up: the built modules and the test helpers on sys.path."""
import pathlib
import sys

import pytest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
# the shared checks assert on behalf of the tests: show their values on failure
pytest.register_assert_rewrite("checks")

from paths import MODULES, SANITIZED  # noqa: E402

sys.path.insert(0, str(MODULES))


def pytest_configure(config):
    config.addinivalue_line(
        "markers", "uninstrumented(why): the test measures what the sanitizers change, and skips under them")


def pytest_collection_modifyitems(config, items):
    if not SANITIZED:
        return
    for item in items:
        mark = item.get_closest_marker("uninstrumented")
        if mark:
            item.add_marker(pytest.mark.skip(reason="under the sanitizers: " + mark.args[0]))
