import pytest

from checks import ENGINE_DATE
from standin import load, preload

preload("current")  # before any test imports a build


@pytest.fixture
def sim():
    """The reference build and its stand-in engine, with a clean log and
    `vers_tlvdll` back at 0."""
    mod, engine = load("_pytlvsim2021")
    mod.pytlvsim.vers_tlvdll = 0
    yield mod, engine
    engine.reset()


@pytest.fixture
def opened(sim):
    """The reference build with every gate open."""
    mod, engine = sim
    mod.pytlvsim.vers_tlvdll = ENGINE_DATE
    return mod, engine
