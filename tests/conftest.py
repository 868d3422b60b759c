"""Shared test set-up: the built modules and the test helpers on sys.path."""
import pathlib
import sys

import pytest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
# the shared checks assert on behalf of the tests: show their values on failure
pytest.register_assert_rewrite("checks")

from paths import MODULES  # noqa: E402

sys.path.insert(0, str(MODULES))
