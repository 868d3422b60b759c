"""Installing: `cmake --install` under a prefix puts every module, and no
stand-in, into one site-packages folder, from which a fresh interpreter imports
them as it would from the interpreter's own."""
import subprocess

import pytest

from loading import fresh_import, run_paths
from paths import BUILD, CURRENT_BUILDS, EARLIER_BUILDS


@pytest.fixture(scope="module")
def installed(tmp_path_factory):
    prefix = tmp_path_factory.mktemp("prefix")
    subprocess.run(["cmake", "--install", str(BUILD), "--prefix", str(prefix)],
                   capture_output=True, text=True, check=True)
    return prefix


def test_modules_alone_land_in_site_packages(installed):
    files = sorted(p for p in installed.rglob("*") if p.is_file())
    assert sorted(f.name.split(".")[0] for f in files) == sorted([*CURRENT_BUILDS, *EARLIER_BUILDS, "_pytlvutl"])
    (folder,) = {f.parent for f in files}
    assert folder.name in ("site-packages", "dist-packages")
    assert {f.name: run_paths(f) for f in files} == {f.name: [] for f in files}


def test_installed_modules_import(installed):
    (folder,) = {f.parent for f in installed.rglob("_pytlvutl*.so")}
    out, _ = fresh_import("_pytlvutl", folder)
    assert out["ok"] and out["file"].startswith(str(folder))
    # no engine on the loader path: the import names the library it lacks
    out, _ = fresh_import("_pytlvsim", folder)
    assert not out["ok"] and out["type"] == "ImportError"
    assert "libTalvena_SIM.so: cannot open shared object file" in out["message"]
