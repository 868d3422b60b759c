"""The routines of the older engines stay out of the current builds."""
import importlib

import pytest

from paths import CURRENT_BUILDS

ONLY_OLDER = ["setbatchmode", "solveh", "selectlen", "select", "getcodedemand", "getcodedemandall"]


@pytest.mark.parametrize("build", CURRENT_BUILDS)
def test_current_builds_lack_the_older_routines(build):
    mod = importlib.import_module(build)
    assert [r for r in ONLY_OLDER if hasattr(mod, r) or f" {r}(" in mod.__doc__] == []
    # their current counterparts are there instead
    assert all(hasattr(mod, r) for r in ("batchmode", "simulh", "getselectlen", "getselect", "nextcodedemand"))
