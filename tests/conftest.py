"""Shared test set-up: the built modules and the test helpers on sys.path."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from paths import MODULES  # noqa: E402

sys.path.insert(0, str(MODULES))
