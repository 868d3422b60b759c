"""Installing: `cmake --install` under a prefix puts every module, and no
stand-in, into one site-packages folder, from which a fresh interpreter imports
them as it would from the interpreter's own. The build folder is left as it
was: its install_manifest.txt is what a user's own install wrote, and what the
README's uninstall recipe reads."""
import re
import subprocess
from types import SimpleNamespace

import pytest

from loading import fresh_import, run_paths
from paths import BUILD, CURRENT_BUILDS, EARLIER_BUILDS, ROOT

MANIFEST = BUILD / "install_manifest.txt"


def read_manifest():
    """The build's manifest as bytes, or None when there is none."""
    try:
        return MANIFEST.read_bytes()
    except FileNotFoundError:
        return None


def install(prefix, work):
    """What `cmake --install BUILD --prefix prefix` does, run from a copy of
    the build's install rules in `work` that writes its manifest there.
    `cmake --install` itself rewrites BUILD/install_manifest.txt, at a path
    fixed when the build was configured; the copy never writes into the
    build, so even a run killed halfway leaves the manifest as it was."""
    rules, found = re.subn(r'^file\(WRITE "[^"\n]*/(\$\{CMAKE_INSTALL_MANIFEST\})"',
                           lambda m: f'file(WRITE "{work}/{m.group(1)}"',
                           (BUILD / "cmake_install.cmake").read_text(), flags=re.M)
    assert found == 1, "the build's install rules no longer write their manifest as expected"
    script = work / "cmake_install.cmake"
    script.write_text(rules)
    subprocess.run(["cmake", f"-DCMAKE_INSTALL_PREFIX={prefix}", "-P", str(script)],
                   capture_output=True, text=True, check=True)


@pytest.fixture(scope="module")
def installed(tmp_path_factory):
    manifest_before = read_manifest()
    prefix = tmp_path_factory.mktemp("prefix")
    work = tmp_path_factory.mktemp("install")
    install(prefix, work)
    return SimpleNamespace(prefix=prefix, manifest=work / "install_manifest.txt", build_manifest=manifest_before)


def test_modules_alone_land_in_site_packages(installed):
    files = sorted(p for p in installed.prefix.rglob("*") if p.is_file())
    assert sorted(f.name.split(".")[0] for f in files) == sorted([*CURRENT_BUILDS, *EARLIER_BUILDS, "_pytlvutl"])
    (folder,) = {f.parent for f in files}
    assert folder.name in ("site-packages", "dist-packages")
    assert {f.name: run_paths(f) for f in files} == {f.name: [] for f in files}
    # the install's own manifest lists exactly what it wrote
    assert sorted(installed.manifest.read_text().splitlines()) == [str(f) for f in files]


def test_build_manifest_is_left_as_it_was(installed):
    # absent stays absent, present stays byte for byte what it was
    assert read_manifest() == installed.build_manifest


def test_installed_modules_import(installed):
    (folder,) = {f.parent for f in installed.prefix.rglob("_pytlvutl*.so")}
    out, _ = fresh_import("_pytlvutl", folder)
    assert out["ok"] and out["file"].startswith(str(folder))
    # no engine on the loader path: the import names the library it lacks
    out, _ = fresh_import("_pytlvsim", folder)
    assert not out["ok"] and out["type"] == "ImportError"
    assert "libTalvena_SIM.so: cannot open shared object file" in out["message"]


# ------------------------------------------------------------------ configuring without numpy

def no_numpy_interpreter(kind, folder):
    """An interpreter without numpy that Debian's python3-numpy would not
    reach: a virtual environment made without the system's packages, or one
    that searches none of Debian's package folders, as a version manager's."""
    if kind == "walled venv":
        subprocess.run(["/usr/bin/python3", "-m", "venv", "--without-pip", str(folder)], check=True)
        return folder / "bin" / "python"
    folder.mkdir()
    wrapper = folder / "python3"
    wrapper.write_text('#!/bin/sh\nexec /usr/bin/python3 -S "$@"\n')
    wrapper.chmod(0o755)
    return wrapper


@pytest.mark.parametrize("kind, advice", [
    ("walled venv", "make it with /usr/bin/python3 -m venv --system-site-packages"),
    ("no Debian packages", "install numpy for that interpreter, or build for Debian's with "
                           "-DPython3_EXECUTABLE=/usr/bin/python3"),
], ids=["walled-venv", "no-debian-packages"])
def test_configure_without_numpy_says_what_reaches_that_interpreter(tmp_path, kind, advice):
    python = no_numpy_interpreter(kind, tmp_path / "python")
    run = subprocess.run(["cmake", "-S", str(ROOT), "-B", str(tmp_path / "build"), f"-DPython3_EXECUTABLE={python}"],
                         capture_output=True, text=True, timeout=300)
    message = " ".join(run.stderr.split())
    assert run.returncode != 0 and f"numpy is missing for {python}" in message and advice in message, run.stderr
    assert "apt-get" not in message
