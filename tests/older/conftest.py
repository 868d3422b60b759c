import pytest

from paths import EARLIER_BUILDS
from standin import fresh, preload

preload("older")  # before any test imports a build


@pytest.fixture(params=sorted(EARLIER_BUILDS))
def build(request):
    """Each build for the older engines with its stand-in, clean log and
    `vers_tlvdll` back at 0."""
    mod, engine = fresh(request.param)
    yield mod, engine
    engine.reset()


@pytest.fixture
def b2016b():
    mod, engine = fresh("_pytlvsim2016b")
    yield mod, engine
    engine.reset()


@pytest.fixture
def b2014():
    mod, engine = fresh("_pytlvsim2014")
    yield mod, engine
    engine.reset()
