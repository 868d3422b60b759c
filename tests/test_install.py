"""Installing: `cmake --install`, system-wide and under a prefix, puts every
module, and no stand-in, into the folder the README names (Installing and
running) for the build's interpreter, and a fresh interpreter imports them
from there: from the system-wide folder and a virtual environment's without
PYTHONPATH. The build folder's install_manifest.txt is left as it was: it is
what a user's own install wrote, and what the README's uninstall recipe
reads. Reconfigured after its interpreter changed version at the same path,
a build folder follows it (install folder, modules' suffix and headers) and
keeps no modules of the old version, but a prefix or folder the user set
stays."""
import json
import os
import re
import subprocess
import sys
import sysconfig
from types import SimpleNamespace

import pytest

from loading import PYTHON, fresh_import, run_paths
from paths import BUILD, CURRENT_BUILDS, EARLIER_BUILDS, ROOT

MANIFEST = BUILD / "install_manifest.txt"
# Every install rule of the build is in CMake's default component. Installing
# that component by name runs the same rules, but its list goes to a manifest
# named after the component: install_manifest.txt is never opened, so even a
# run killed halfway leaves it as it was.
COMPONENT = "Unspecified"
COMPONENT_MANIFEST = BUILD / f"install_manifest_{COMPONENT}.txt"
VERSION = f"{sys.version_info[0]}.{sys.version_info[1]}"


def read_bytes(path):
    """A file's bytes, or None when there is none."""
    try:
        return path.read_bytes()
    except FileNotFoundError:
        return None


def readme_folder(command):
    """The folder the README's install lines name for `command` (`command  #
    ... into FOLDER`), 3.X being the running interpreter's version."""
    text = (ROOT / "README.md").read_text()
    found = re.search(rf"^    {re.escape(command)} +# (?:as root: )?into (\S+)$", text, re.M)
    assert found, f"the README names no folder for {command!r}"
    return found[1].replace("3.X", VERSION)


def cached(build, name):
    """A variable of a build folder's CMake cache."""
    return re.search(rf"^{name}:\w+=(.*)$", (build / "CMakeCache.txt").read_text(), re.M)[1]


def search_path(python):
    """The module search path of a fresh interpreter, without PYTHONPATH."""
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    run = subprocess.run([str(python), "-c", "import sys; print('\\n'.join(sys.path))"], capture_output=True,
                         text=True, env=env, check=True, timeout=60)
    return run.stdout.splitlines()


@pytest.fixture(scope="module")
def installed(tmp_path_factory):
    """The build installed under a prefix and, system-wide, under DESTDIR
    (the system's own folders, moved into it): the files each wrote, by its
    component manifest."""
    manifest_before = read_bytes(MANIFEST)
    component_before = read_bytes(COMPONENT_MANIFEST)
    prefix, destdir = tmp_path_factory.mktemp("prefix"), tmp_path_factory.mktemp("destdir")
    install = ["cmake", "--install", str(BUILD), "--component", COMPONENT]
    try:
        subprocess.run([*install, "--prefix", str(prefix)], capture_output=True, text=True, check=True)
        manifest = COMPONENT_MANIFEST.read_text()
        subprocess.run(install, capture_output=True, text=True, check=True, env=dict(os.environ, DESTDIR=str(destdir)))
        system_manifest = COMPONENT_MANIFEST.read_text()
    finally:
        # the component's list goes back to what it was too
        if component_before is None:
            COMPONENT_MANIFEST.unlink(missing_ok=True)
        else:
            COMPONENT_MANIFEST.write_bytes(component_before)
    return SimpleNamespace(prefix=prefix, manifest=manifest, destdir=destdir, system_manifest=system_manifest,
                           build_manifest=manifest_before)


def files_under(folder):
    return sorted(p for p in folder.rglob("*") if p.is_file())


@pytest.mark.parametrize("way", ["prefix", "system"])
def test_modules_alone_land_in_one_folder(installed, way):
    root, manifest = (installed.prefix, installed.manifest) if way == "prefix" else \
        (installed.destdir, installed.system_manifest)
    files = files_under(root)
    assert sorted(f.name.split(".")[0] for f in files) == sorted([*CURRENT_BUILDS, *EARLIER_BUILDS, "_pytlvutl"])
    assert len({f.parent for f in files}) == 1
    assert {f.name: run_paths(f) for f in files} == {f.name: [] for f in files}
    # the install's own manifest lists exactly what it wrote (under DESTDIR,
    # the system's path that DESTDIR moved)
    listed = [str(installed.destdir) + line if way == "system" else line for line in manifest.splitlines()]
    assert sorted(listed) == [str(f) for f in files]
    # ... and the user's own list is left as it was, absent or byte for byte
    assert read_bytes(MANIFEST) == installed.build_manifest


@pytest.mark.skipif(cached(BUILD, "Python3_EXECUTABLE") != "/usr/bin/python3",
                    reason="the README's folders are those of a build for Debian's /usr/bin/python3")
def test_installs_land_in_the_folders_the_readme_names(installed):
    (under_prefix,) = {f.parent for f in files_under(installed.prefix)}
    assert under_prefix == installed.prefix / readme_folder("cmake --install build --prefix P").removeprefix("P/")
    (system,) = {f.parent for f in files_under(installed.destdir)}
    folder = readme_folder("cmake --install build")
    assert str(system) == str(installed.destdir) + folder
    # searched without PYTHONPATH
    assert folder in search_path(cached(BUILD, "Python3_EXECUTABLE"))


def test_installed_modules_import(installed):
    (folder,) = {f.parent for f in installed.prefix.rglob("_pytlvutl*.so")}
    out, _ = fresh_import("_pytlvutl", folder)
    assert out["ok"] and out["file"].startswith(str(folder))
    # no engine on the loader path: the import names the library it lacks
    out, _ = fresh_import("_pytlvsim", folder)
    assert not out["ok"] and out["type"] == "ImportError"
    assert "libTalvena_SIM.so: cannot open shared object file" in out["message"]


def test_virtual_environment_installs_into_its_own_folder(tmp_path):
    # the README's route, configured only: the environment is the prefix,
    # and its interpreter searches the folder without PYTHONPATH
    study = tmp_path / "study"
    subprocess.run([PYTHON, "-m", "venv", "--system-site-packages", "--without-pip", str(study)], check=True)
    build = tmp_path / "build-study"
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), f"-DPython3_EXECUTABLE={study}/bin/python"],
                   capture_output=True, text=True, check=True, timeout=300)
    folder = f"{cached(build, 'CMAKE_INSTALL_PREFIX')}/{cached(build, 'PYTLV_PYTHON_DIR')}"
    assert folder == readme_folder("cmake --install build-study").replace("~/study", str(study))
    assert folder in search_path(study / "bin" / "python")


# ------------------------------------------------------------------ configuring without numpy

def no_numpy_interpreter(kind, folder):
    """An interpreter without numpy that Debian's python3-numpy would not
    reach: a virtual environment made without the system's packages, or one
    that searches none of Debian's package folders, as a version manager's."""
    if kind == "walled venv":
        subprocess.run([PYTHON, "-m", "venv", "--without-pip", str(folder)], check=True)
        return folder / "bin" / "python"
    folder.mkdir()
    wrapper = folder / "python3"
    wrapper.write_text(f'#!/bin/sh\nexec {PYTHON} -S "$@"\n')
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
    assert "apt-get" not in message and "Traceback" not in run.stderr


# ------------------------------------------------------------------ the interpreter upgraded in place

# An upgrade seen from the other side: a build folder configured for the
# interpreter at the same path when it was another version (Debian 12's
# /usr/bin/python3 was 3.11, 13's is 3.13), with that version's modules left
# in it.
MAJOR, MINOR = sys.version_info[:2]
OTHER = (3, 10) if (MAJOR, MINOR) == (3, 9) else (3, 9)
SUFFIX = sysconfig.get_config_var("EXT_SUFFIX")
OTHER_SUFFIX = SUFFIX.replace(f"-{MAJOR}{MINOR}", f"-{OTHER[0]}{OTHER[1]}", 1)


def configure(build, *options):
    # the plan of the build, by CMake's file API: asked for before configuring
    query = build / ".cmake" / "api" / "v1" / "query" / "codemodel-v2"
    query.parent.mkdir(parents=True, exist_ok=True)
    query.touch()
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), f"-DPython3_EXECUTABLE={PYTHON}", *options],
                   capture_output=True, text=True, check=True, timeout=300)


def plan(build):
    """What the folder's last configure has the build make of the modules:
    their file names, the Python headers they are compiled with, and the
    folder their install goes to."""
    reply = build / ".cmake" / "api" / "v1" / "reply"
    index = json.loads(max(reply.glob("index-*.json")).read_text())
    model = json.loads((reply / index["reply"]["codemodel-v2"]["jsonFile"]).read_text())
    targets = [json.loads((reply / t["jsonFile"]).read_text()) for t in model["configurations"][0]["targets"]]
    modules = [t for t in targets if t["type"] == "MODULE_LIBRARY"]
    (install,) = {f"{t['install']['prefix']['path']}/{d['path']}"
                  for t in modules if "install" in t for d in t["install"]["destinations"]}
    return SimpleNamespace(files={a["path"].rpartition("/")[2] for t in modules for a in t["artifacts"]},
                           includes={i["path"] for t in modules for g in t["compileGroups"] for i in g["includes"]},
                           install=install)


def as_configured_for_the_other_version(build):
    """Rewrites the cache as the configure for the interpreter at the same
    path would have left it when that was the other version."""
    cache = build / "CMakeCache.txt"
    text = re.sub(rf"(?<!\d){MAJOR}\.{MINOR}(?!\d)", f"{OTHER[0]}.{OTHER[1]}", cache.read_text())
    text = text.replace(f"cpython-{MAJOR}{MINOR}", f"cpython-{OTHER[0]}{OTHER[1]}")
    text = text.replace(f";{MAJOR};{MINOR};", f";{OTHER[0]};{OTHER[1]};")  # FindPython's record of it
    assert f"python{OTHER[0]}.{OTHER[1]}" in text and f"cpython-{OTHER[0]}{OTHER[1]}" in text
    cache.write_text(text)


def edit_cache(build, name, value):
    cache = build / "CMakeCache.txt"
    cache.write_text(re.sub(rf"^({name}:\w+=).*$", lambda m: m[1] + value, cache.read_text(), count=1, flags=re.M))


USER = {"CMAKE_INSTALL_PREFIX": "/opt/pytlv", "PYTLV_PYTHON_DIR": "lib/pytlv"}


@pytest.mark.parametrize("how, users", [
    ("derived", ()),
    # given with the configure that meets the new version
    ("set-with-D", ("CMAKE_INSTALL_PREFIX", "PYTLV_PYTHON_DIR")),
    ("set-in-cache", ("CMAKE_INSTALL_PREFIX", "PYTLV_PYTHON_DIR")),
    # configured before the configure recorded what it derived: the folder of
    # the other version follows, a prefix of the user's stays
    ("unrecorded", ("CMAKE_INSTALL_PREFIX",)),
])
def test_reconfigure_follows_an_interpreter_upgraded_in_place(tmp_path, how, users):
    build = tmp_path / "build"
    configure(build)
    first = plan(build)
    assert first.files and all(name.endswith(SUFFIX) for name in first.files)
    derived = {name: cached(build, name) for name in USER}
    if how != "set-with-D":
        for name in users:
            edit_cache(build, name, USER[name])
    if how == "unrecorded":
        cache = build / "CMakeCache.txt"
        cache.write_text(re.sub(r"^PYTLV_\w+:INTERNAL=.*\n", "", cache.read_text(), flags=re.M))
    as_configured_for_the_other_version(build)
    # modules of this project for another interpreter go; this one's, and
    # files not of this project, stay
    stale = [build / "modules" / f"_pytlvsim2021{OTHER_SUFFIX}", build / "modules" / f"_pytlvutl{OTHER_SUFFIX}",
             build / "modules" / "_pytlvutl.so", build / "bench" / f"_pytlvfloor{OTHER_SUFFIX}"]
    kept = [build / "modules" / f"_pytlvutl{SUFFIX}", build / "modules" / f"mine{OTHER_SUFFIX}",
            build / "modules" / "_pytlvutl.txt"]
    for path in stale + kept:
        path.parent.mkdir(exist_ok=True)
        path.write_bytes(b"")

    configure(build, *(f"-D{name}:PATH={USER[name]}" for name in users if how == "set-with-D"))
    again = plan(build)
    assert again.files == first.files
    assert sysconfig.get_path("include") in again.includes
    assert not any(f"python{OTHER[0]}.{OTHER[1]}" in path for path in again.includes)
    assert [p.name for p in stale if p.exists()] == [] and [p.name for p in kept if not p.exists()] == []
    want = {name: USER[name] if name in users else derived[name] for name in USER}
    assert again.install == f"{want['CMAKE_INSTALL_PREFIX']}/{want['PYTLV_PYTHON_DIR']}"
