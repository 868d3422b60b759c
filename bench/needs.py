"""What a benchmark needs before it starts. Each missing piece stops it on
one line that says what to install or build, instead of a traceback."""
import importlib
import pathlib
import site
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def _stop(text):
    sys.exit(f"{pathlib.Path(sys.argv[0]).name}: {text}")


def _walled_venv():
    """Whether the interpreter is a virtual environment made without
    --system-site-packages: no Debian package reaches it."""
    return sys.prefix != sys.base_prefix and not set(site.getsitepackages([sys.base_prefix])) & set(sys.path)


def module(name, package):
    """Imports `name`, or stops naming the Debian package that provides it."""
    try:
        return importlib.import_module(name)
    except ImportError:
        missing = f"{name.partition('.')[0]} is missing for {sys.executable}"
        if _walled_venv():
            _stop(f"{missing}, a virtual environment that does not see the system's packages: "
                  f"make it with /usr/bin/python3 -m venv --system-site-packages to use Debian's {package}")
        if "/usr/lib/python3/dist-packages" not in sys.path:
            _stop(f"{missing}, which does not see Debian's packages ({package} would not reach it): "
                  f"install {name.partition('.')[0]} for that interpreter, or run with /usr/bin/python3")
        _stop(f"{missing}: install Debian's {package} (apt-get install {package})")


def built(build, *patterns):
    """Stops unless the build folder holds a file for every pattern (relative
    to it, globs allowed); names the first one missing."""
    for pattern in patterns:
        if not any(build.glob(pattern)):
            folder = "" if build.resolve() == ROOT / "build" else f" {build}"
            _stop(f"nothing built in {build} ({pattern} is missing): build first with ./scripts/setup{folder}")
